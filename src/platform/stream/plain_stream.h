#pragma once
// The plain stream: the game's text as it comes, where output is no screen (a pipe, a file, a
// terminal without control sequences such as TERM=dumb). Code page 437 text in; UTF-8, or the
// closest ASCII characters, out. Tab, line end and carriage return stay what they are; nothing
// else is sent: no colour, no clearing, no title. Every backend's stream is this one.

#include <string_view>

// Where the stream's bytes go, a whole buffer at a time (never an empty one).
using StreamSink = void (*)(std::string_view bytes);

// From now on text goes to `sink`, glyphs as UTF-8 or as ASCII; what was buffered is dropped.
void plain_stream_to(StreamSink sink, bool utf8);

// Appends code page 437 text; a large backlog is handed on at once.
void plain_stream_text(std::string_view text);

// Takes back glyphs just echoed on a terminal: back, blank, back for each.
void plain_stream_erase(int glyphs);

// Hands what is buffered to the sink.
void plain_stream_flush();
