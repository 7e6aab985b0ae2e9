#pragma once
// The console seam (console.h) for a backend that draws through a console core on a screen and
// writes a plain stream elsewhere (a pipe, a file, a terminal without control sequences). This
// file defines the seam's functions; the backend defines console_front_start(), which takes the
// terminal over on first use and hands over the core or the stream's operations.

#include <string>
#include <string_view>

#include "platform/input/terminal_keys.h"
#include "platform/screen/console_core.h"

// What the plain stream is made of: the backend's output buffer and its input.
struct StreamOps {
    void (*set_colour)(int attribute);
    void (*text)(std::string_view text);  // code page 437
    void (*clear)();
    void (*title)(std::string_view title);  // code page 437
    void (*flush)();
    // One byte of input, waiting at most `timeout_ms` (-1: as long as it takes): a byte 0 to 255,
    // BYTE_TIMEOUT or BYTE_END (which stays).
    int (*read_byte)(int timeout_ms);
    // Waits, the output already flushed.
    void (*sleep)(int milliseconds);
    // Ends the run at end of input; never returns.
    void (*end_of_input)();
    bool input_is_terminal = false;  // typed lines are edited and echoed here, not by the system
    bool utf8_input = false;         // typed characters arrive as UTF-8
};

// Colours are wanted unless NO_COLOR is set to something (set but empty counts as unset).
bool colours_wanted_by_environment();

// Run before every seam operation; does nothing after the first call.
void console_front_start();

void console_front_use_core(ConsoleCore& core);
void console_front_use_stream(const StreamOps& ops);

// Sends out what is waiting: a frame of the core, or the stream's buffer.
void console_front_flush();
