#pragma once
// Code page 437, the byte set the game writes and reads, against Unicode and plain ASCII.

#include <string>
#include <string_view>

// The UTF-8 form of the glyph byte `b` shows on the console. Every byte has one (0x00 shows as
// a blank); callers keep tab, line end and carriage return as controls themselves.
std::string_view cp437_utf8(unsigned char b);

// The printable ASCII character closest to the glyph of `b`, for terminals without UTF-8.
char cp437_ascii(unsigned char b);

// Code page 437 text as printable characters in a terminal's encoding (UTF-8, or the closest
// ASCII), with every control byte left out: for a window title, where a control has no place.
std::string cp437_printable(std::string_view text, bool utf8);

// The byte 128 to 255 whose glyph is `code_point`, the ASCII byte for code points below 128, or
// -1 when code page 437 has no such glyph.
int cp437_from_code_point(char32_t code_point);

// Turns typed UTF-8 text into code page 437 bytes; malformed or unknown characters become '?'.
std::string utf8_to_cp437(std::string_view text);
