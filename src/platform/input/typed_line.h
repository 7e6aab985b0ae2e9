#pragma once
// What a typed line means, the same for every console backend.

#include <optional>
#include <string>
#include <string_view>

// The first word of a typed line (blanks and tabs separate words); empty when it holds none.
std::string_view first_word(std::string_view line);

// The line read whole as a finite decimal number, blanks around it allowed; nullopt for an empty
// line, a word, a number with anything after it, "nan" or "inf".
std::optional<double> parse_typed_number(std::string_view line);

// What one key does to a line the console edits itself (keys read one at a time, no terminal
// line mode): a glyph is typed, Backspace (8 or 127) takes one back, Ctrl-U all, Enter (13 or
// 10) ends the line, Ctrl-D on an empty line ends the input; other control keys do nothing.
struct LineEdit {
    enum Kind { NOTHING, TYPED, ERASED, ENDED, INPUT_ENDED };
    Kind kind = NOTHING;
    int erased = 0;  // ERASED: how many glyphs were taken back
};
LineEdit edit_typed_line(std::string& line, int key);
