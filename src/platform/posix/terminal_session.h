#pragma once
// The terminal as the game finds it and as it leaves it. On first use the session takes over
// the terminal (keys unechoed, alternate screen, title saved) and arranges that every way out of
// the program (return from main, exit, end of input, a terminating or fatal signal) gives it
// back as it was. A stop (SIGTSTP) gives it back too and takes it over again on continue; a
// resize or a continue is reported as a redraw. Stops, resizes and continues are taken only while
// the session waits (for a byte or in a sleep), never in the middle of a read or a write. It also
// reads the input, byte by byte.

#include <string_view>

#include "platform/input/terminal_keys.h"

// Takes over the terminal once; later calls do nothing.
void session_start();

// Output goes to a terminal that understands control sequences: the screen is drawn from the
// screen model. Otherwise the game's text goes out as a plain stream.
bool session_output_is_screen();
// Glyphs as UTF-8 (a UTF-8 locale), colours wanted (escapes and no NO_COLOR).
bool session_output_is_utf8();
bool session_colours();

// Standard input is a terminal, in key mode from the start (no echo, no line editing).
bool session_input_is_terminal();
// Typed characters arrive as UTF-8 (a terminal in a UTF-8 locale).
bool session_input_is_utf8();

// What must reach the terminal before it is given back at exit or at end of input (the last
// frame, the rest of the stream). Called at most once, from the main thread.
void session_on_exit(void (*show_pending)());

// The terminal's size in cells (24 by 80 when it cannot tell, 25 by 80 when output goes
// elsewhere).
struct SessionSize {
    int rows;
    int columns;
};
SessionSize session_size();

// One byte of input, waiting at most `timeout_ms` (-1: as long as it takes, no CPU while idle):
// a byte, BYTE_TIMEOUT, BYTE_END (for good), or, when `redraw_ends_wait`, BYTE_REDRAW as soon as
// a resize or a continue is due (the redraw stays due until session_take_redraw). Keys typed
// before a stop are kept and come first after it.
int session_read_byte(int timeout_ms, bool redraw_ends_wait);

// A redraw was due; it is no longer.
bool session_take_redraw();

// Sleeps, keys left queued. Returns 0, or the milliseconds still left when a redraw fell due.
int session_sleep(int milliseconds);

// Names the window with an already encoded title; named again after every continue.
void session_set_title(std::string_view title);

// Writes a whole buffer to the output, retrying short writes; a terminal that has gone takes it.
// Returns the write calls it took.
int session_write(std::string_view bytes);

// Ends the run cleanly at end of input: output shown, terminal restored, status 0.
[[noreturn]] void session_end_of_input();

// Where output goes when a benchmark or a test redirects it (terminal_output_to): no take-over,
// no handlers, no modes.
void session_redirect(int fd, bool screen, bool utf8, bool colours);
