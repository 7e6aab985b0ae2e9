#pragma once
// The terminal backend's output buffer: code page 437 text in, the terminal's encoding out.
// Colours are emitted lazily, just before the next text that shows them.

#include <string_view>

#include "platform/posix/terminal_output.h"

void writer_configure(int fd, TerminalEncoding encoding);
// Hands every flushed frame to `sink` instead of a file descriptor (a console that is written
// through its own calls).
using WriterSink = void (*)(std::string_view bytes);
void writer_configure_sink(WriterSink sink, TerminalEncoding encoding);
const TerminalEncoding& writer_encoding();

// Sets the attribute for the text written from now on.
void writer_set_colour(int attribute);
// Appends code page 437 text (tab, line end and carriage return stay controls).
void writer_text(std::string_view text);
// Brings the terminal's colour up to the current attribute now (before echoed input).
void writer_apply_colour();
// Clears the screen in the current attribute's background and homes the cursor.
void writer_clear();
// Appends a control sequence as it stands; dropped when the encoding has no escapes.
void writer_control(std::string_view sequence);
// Sets the window title (code page 437; control bytes dropped).
void writer_title(std::string_view title);
void writer_flush();
// Counts a frame the screen sent itself, for terminal_output_counters.
void writer_count_frame(std::size_t bytes, int write_calls);
