#pragma once
// The Windows console as the game finds it and as it leaves it. On first use the session takes
// the console over (a screen buffer of its own, virtual-terminal output where the console reads
// it, UTF-8 output code page, raw key events) and arranges that every way out (return from main,
// exit, end of input, Ctrl-C, Ctrl-Break, the console window closed, a fatal error) gives back
// the screen, the modes, the code page and the title as they were.

#include <string_view>

#include "platform/input/terminal_keys.h"

// Takes the console over once; later calls do nothing.
void console_session_start();

enum class ConsoleOutput {
    STREAM,             // a pipe or a file: the game's text as it stands
    CONTROL_SEQUENCES,  // a console that reads control sequences (Windows 10 and later)
    CELLS,              // a console drawn through its own calls (older consoles, wine's)
};

ConsoleOutput console_session_output();

// Instead of console_session_start: takes over `input` (a console's input, a HANDLE) and draws
// on `screen` (a HANDLE) as `kind` says, whatever the console could read. For tests of a way of
// drawing that the console at hand does not take.
void console_session_start_drawing(void* input, void* screen, ConsoleOutput kind);

// The game's screen buffer (a HANDLE), for drawing through the console's own calls.
void* console_session_screen();

// Standard input is a console window (key events), not a pipe or a file (bytes).
bool console_session_input_is_console();

// The console's input (a HANDLE) for reading its events; valid when the input is a console.
void* console_session_input();

// Writes bytes as they stand, all of them, unless the console has been given back.
void console_session_write(std::string_view bytes);

// One byte of input that is a pipe or a file, waiting at most `timeout_ms` (-1: as long as it
// takes): a byte 0 to 255, BYTE_TIMEOUT or BYTE_END (which stays).
int console_session_read_byte(int timeout_ms);

// Makes the game's screen buffer as large as its window, shown from its top: no scroll bar, and
// nothing for the mouse wheel to scroll away. The session does so at its start; the port after
// every resize.
void console_session_fit_buffer();

// The console's visible size in cells; 0 × 0 when output is no console.
void console_session_size(int& columns, int& rows);

// Names the window (UTF-8); the old name comes back when the session ends.
void console_session_title(std::string_view title);

// Ends the run cleanly at end of input: output shown, console restored, status 0.
[[noreturn]] void console_session_end_of_input();
