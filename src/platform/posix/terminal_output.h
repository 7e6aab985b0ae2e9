#pragma once
// Measurement hook of the terminal console backend: lets a benchmark send the backend's encoded
// output to any file descriptor and count what it costs. The game never calls these.

#include <cstdint>

class ScreenModel;

// How the backend encodes the game's output.
struct TerminalEncoding {
    bool colours = true;  // colour sequences (a screen only; NO_COLOR turns them off)
    bool utf8 = true;     // glyphs as UTF-8; otherwise as their closest ASCII character
};

// How the output is made: drawn from the screen model, frame by frame (a terminal), or the plain
// stream (TERM=dumb, output that is no terminal).
enum class TerminalOutputKind { SCREEN, STREAM };

// From now on everything the console writes goes to `fd` in `encoding`, and the backend does not
// take over the terminal (no mode change, no alternate screen, no title stack, no handlers). A
// screen there is 80 columns by 25 rows. Call it before the first console operation; called
// again, it starts afresh (an empty screen, nothing shown). The descriptor stays the caller's.
void terminal_output_to(int fd, TerminalEncoding encoding = {},
                        TerminalOutputKind kind = TerminalOutputKind::SCREEN);

struct TerminalOutputCounters {
    std::uint64_t bytes = 0;        // bytes that write() took
    std::uint64_t write_calls = 0;  // write() system calls made
};

TerminalOutputCounters terminal_output_counters();
void reset_terminal_output_counters();

// Writes out what is buffered (the backend itself does so before every key read, typed line and
// sleep, and at exit).
void terminal_output_flush();

// The screen model the console draws from; null for the plain stream.
const ScreenModel* terminal_screen_model();

// As after a resize: the next frame redraws the whole screen.
void terminal_output_redraw();
