#include "platform/input/typed_line.h"

#include <charconv>
#include <cmath>

namespace {

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

}  // namespace

std::string_view first_word(std::string_view line) {
    const std::string_view rest = trim(line);
    return rest.substr(0, rest.find_first_of(" \t"));
}

std::optional<double> parse_typed_number(std::string_view line) {
    const std::string_view text = trim(line);
    if (text.empty()) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}
