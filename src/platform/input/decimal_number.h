#pragma once
// The one reader of decimal numbers with a fraction, for typed lines and save files alike, on
// every build (some C++ libraries have no floating-point std::from_chars).

#include <optional>
#include <string_view>

// The whole text as a finite decimal number: an optional '-', digits with an optional point and
// fraction, an optional exponent. Nothing else is allowed around or inside it (no blanks, no '+'
// in front, no hexadecimal, no "inf" or "nan"); a value too large for a double, or so small that
// it would read as 0, is refused too.
std::optional<double> parse_decimal(std::string_view text);
