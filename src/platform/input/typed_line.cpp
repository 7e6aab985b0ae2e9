/*
 * Reads meaning from a typed line and edits one key by key. The parsing functions work on views of
 * the caller's text, so that text must outlive a word returned from it. The editor carries two
 * flags between calls: how the last line ended, and whether Ctrl-D closed the input.
 */
#include "platform/input/typed_line.h"

#include <algorithm>

#include "platform/input/decimal_number.h"

namespace {

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    // Some non-blank character exists here, so this search cannot fail; " 12 " gives first 1, last
    // 2 and a length of 2.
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

bool LineEditor::read_line(std::string& line, const std::function<int()>& next_key,
                           LineEcho& echo) {
    constexpr int BACKSPACE = 8;
    constexpr int DELETE = 127;
    constexpr int KILL_LINE = 21;   // Ctrl-U
    constexpr int END_OF_FILE = 4;  // Ctrl-D
    line.clear();
    if (input_ended_) {
        return false;
    }
    for (;;) {
        const int key = next_key();
        // Unlike Ctrl-D this leaves input_ended_ unset, so a later call asks next_key again.
        if (key == LINE_INPUT_END) {
            return !line.empty();
        }
        if (key == '\r' || key == '\n') {
            ended_by_return_ = key == '\r';
            echo.ended();
            return true;
        }
        if (key == BACKSPACE || key == DELETE || key == KILL_LINE) {
            // On an empty line this is 0, and the echo is not told to erase anything.
            const auto erased =
                key == KILL_LINE ? line.size() : std::min<std::size_t>(line.size(), 1);
            if (erased > 0) {
                line.resize(line.size() - erased);
                echo.erased(static_cast<int>(erased));
            }
        } else if (key == END_OF_FILE && line.empty()) {
            input_ended_ = true;
            return false;
        } else if (key >= 0x20 && key <= 0xFF) {
            line += static_cast<char>(key);
            echo.typed(line.back());
        }
    }
}

bool LineEditor::pairs_with_last_enter(int key) {
    const bool pair = ended_by_return_ && key == '\n';
    // Cleared whatever the key was, so a second line feed counts as an Enter of its own.
    ended_by_return_ = false;
    return pair;
}
