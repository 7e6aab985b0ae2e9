#pragma once
// Printing for every screen: the console seam plus pacing and the formatting of values.

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

// Writes the text one byte at a time, sleeping `milliseconds` after each byte.
void type_out(std::string_view text, int milliseconds);

// Writes each line in turn, sleeping `milliseconds` after each.
void print_paced(const std::vector<std::string>& lines, int milliseconds);

// Formats a real number as a text stream does by default (six significant digits, no trailing
// zeros): 80 for 80.0, 2.21 for 2.21.
std::string format_real(double value);

namespace console_detail {
inline void append(std::string& out, std::string_view s) {
    out.append(s);
}
inline void append(std::string& out, const char* s) {
    out.append(s);
}
inline void append(std::string& out, const std::string& s) {
    out.append(s);
}
inline void append(std::string& out, char c) {
    out.push_back(c);
}
template <std::integral T>
requires(!std::same_as<T, char> && !std::same_as<T, bool>) void append(std::string& out, T value) {
    out.append(std::to_string(value));
}
template <std::floating_point T>
void append(std::string& out, T value) {
    out.append(format_real(static_cast<double>(value)));
}
}  // namespace console_detail

// Writes its arguments one after another: texts as they stand, integers in decimal, reals as
// format_real gives them.
template <typename... Args>
void print(const Args&... args) {
    std::string out;
    (console_detail::append(out, args), ...);
    write_text(out);
}
