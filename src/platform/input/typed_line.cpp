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

LineEdit edit_typed_line(std::string& line, int key) {
    constexpr int BACKSPACE = 8;
    constexpr int DELETE = 127;
    constexpr int KILL_LINE = 21;   // Ctrl-U
    constexpr int END_OF_FILE = 4;  // Ctrl-D
    if (key == '\r' || key == '\n') {
        return {LineEdit::ENDED, 0};
    }
    if (key == BACKSPACE || key == DELETE) {
        if (line.empty()) {
            return {};
        }
        line.pop_back();
        return {LineEdit::ERASED, 1};
    }
    if (key == KILL_LINE) {
        const auto erased = static_cast<int>(line.size());
        line.clear();
        return {erased > 0 ? LineEdit::ERASED : LineEdit::NOTHING, erased};
    }
    if (key == END_OF_FILE && line.empty()) {
        return {LineEdit::INPUT_ENDED, 0};
    }
    if (key < 0x20 || key > 0xFF || key == DELETE) {
        return {};
    }
    line += static_cast<char>(key);
    return {LineEdit::TYPED, 0};
}
