#pragma once
// The nine layouts as drawn: each row a UTF-8 string of the code page 437 glyphs, "." for a void
// cell inside a layout.

#include <span>
#include <string_view>

struct AreaLayout {
    double area;
    int width;
    int height;
    std::span<const std::string_view> rows;
};

// The nine layouts, in the order of the area numbers.
std::span<const AreaLayout> area_layouts();

// The code page 437 byte of one drawn glyph (a Unicode code point); "." is TILE_VOID. Returns -1
// for a code point that no tile uses.
int tile_byte_of_glyph(char32_t glyph);

// Decodes one drawn row into at most `capacity` tile bytes; returns the number of cells, or -1
// for malformed UTF-8, a glyph that no tile uses, or a row longer than `capacity`.
int decode_layout_row(std::string_view utf8, unsigned char* out, int capacity);
