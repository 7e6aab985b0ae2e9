#pragma once
// The terminal as the game finds it and as it leaves it. On first use the session takes over
// the terminal (keys unechoed, alternate screen, title saved) and arranges that every way out of
// the program (return from main, exit, end of input, a terminating or fatal signal) gives it
// back as it was.

// Takes over the terminal once; later calls do nothing.
void session_start();

// Standard input is a terminal whose modes the session switches.
bool session_input_is_terminal();

// Typed characters arrive as UTF-8 (a terminal in a UTF-8 locale).
bool session_input_is_utf8();

// Keys one at a time, without echo (the mode the game runs in).
void session_key_mode();

// Typed lines with echo and the terminal's line editing.
void session_line_mode();

// Ends the run cleanly at end of input: output shown, terminal restored, status 0.
[[noreturn]] void session_end_of_input();
