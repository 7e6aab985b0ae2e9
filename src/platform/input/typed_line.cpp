#include "platform/input/typed_line.h"

#include "platform/input/decimal_number.h"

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
    return parse_decimal(trim(line));
}
