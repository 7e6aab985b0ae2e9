#pragma once
// What a typed line means, the same for every console backend.

#include <optional>
#include <string_view>

// The first word of a typed line (blanks and tabs separate words); empty when it holds none.
std::string_view first_word(std::string_view line);

// The line read whole as a finite decimal number, blanks around it allowed; nullopt for an empty
// line, a word, a number with anything after it, "nan" or "inf".
std::optional<double> parse_typed_number(std::string_view line);
