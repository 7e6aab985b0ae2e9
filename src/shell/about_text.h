#pragma once
// The author's words on the about screen.

#include <array>
#include <string_view>

// The author's note in four pieces that run together on screen; the console wraps nothing, the
// pieces carry their own line ends, and the last one stops mid-line.
extern const std::array<std::string_view, 4> about_note_pieces;

// One line, without line ends.
extern const std::string_view about_dedication;
