/*
 * Builds typed lines, words, numbers and single keys from a console's stream of keys. LineEditor
 * edits one line and echoes each change, while ConsoleReading feeds it from the console and ends
 * the run when a key or word is needed and input is over. Single keys and lines both pass through
 * ConsoleReading::key, so the editor's two memories, a line ended by '\r' and a Ctrl-D, hold for
 * whichever read comes next.
 */
#include "platform/input/typed_line.h"

#include <algorithm>
#include <cstdlib>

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

// The result is a view into `line` and lasts only as long as that text. With no blank after the
// word, find_first_of gives npos and substr takes all the rest.
std::string_view first_word(std::string_view line) {
    const std::string_view rest = trim(line);
    return rest.substr(0, rest.find_first_of(" \t"));
}

std::optional<std::string> first_word_of_lines(const std::function<bool(std::string&)>& next_line) {
    std::string line;
    while (next_line(line)) {
        if (const std::string_view word = first_word(line); !word.empty()) {
            // The word is copied because it points into the local line.
            return std::string(word);
        }
    }
    return std::nullopt;
}

std::optional<double> parse_typed_number(std::string_view line) {
    // parse_decimal refuses blanks, so they are trimmed first: " 12\r" reads as 12.
    return parse_decimal(trim(line));
}

bool LineEditor::read_line(std::string& line, const std::function<Key()>& next_key,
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
        const Key next = next_key();
        if (next.kind == Key::END) {
            // Text typed before the end of input still counts as a line; false is returned only
            // when there is none.
            return !line.empty();
        }
        if (next.kind != Key::GLYPH) {
            continue;
        }
        const int key = next.glyph;
        if (key == '\r' || key == '\n') {
            // Some terminals send "\r\n" for Enter. The '\r' already ends the line, so it is
            // remembered for pairs_with_last_enter to drop the '\n'.
            ended_by_return_ = key == '\r';
            echo.ended();
            return true;
        }
        if (key == BACKSPACE || key == DELETE || key == KILL_LINE) {
            // One byte is one character, so Backspace removes one byte, or none from an empty
            // line, and then nothing is echoed.
            const auto erased =
                key == KILL_LINE ? line.size() : std::min<std::size_t>(line.size(), 1);
            if (erased > 0) {
                line.resize(line.size() - erased);
                echo.erased(static_cast<int>(erased));
            }
        } else if (key == END_OF_FILE && line.empty()) {
            // The end is remembered, and later reads do not wait for keys. After text, Ctrl-D
            // falls through all the branches and is ignored.
            input_ended_ = true;
            return false;
        } else if (key >= 0x20 && key <= 0xFF) {
            line += static_cast<char>(key);
            echo.typed(line.back());
        }
    }
}

// The flag is cleared by whatever key comes, so only a '\n' directly after the '\r' is dropped:
// "\r\n\n" counts as two Enters.
bool LineEditor::pairs_with_last_enter(Key key) {
    const bool pair = ended_by_return_ && key.is_glyph('\n');
    ended_by_return_ = false;
    return pair;
}

Key ConsoleReading::key() {
    for (;;) {
        if (editor_.input_ended()) {
            return {Key::END};
        }
        const Key key = console_.wait_key();
        if (!editor_.pairs_with_last_enter(key)) {
            return key;
        }
    }
}

Key ConsoleReading::next_key() {
    const Key got = key();
    if (got.kind == Key::END) {
        end_run();
    }
    return got;
}

bool ConsoleReading::read_line(std::string& line) {
    // Uses key and not next_key, which would end the run at once and lose a line already begun.
    return editor_.read_line(
        line, [this] { return key(); }, console_);
}

void ConsoleReading::pause() {
    console_.write(PAUSE_PROMPT);
    next_key();
    console_.write("\n");
}

int ConsoleReading::read_key() {
    return game_key_code(next_key());
}

std::string ConsoleReading::read_word() {
    if (auto word = first_word_of_lines([this](std::string& line) { return read_line(line); })) {
        return *word;
    }
    // end_run does not come back, so no word is returned on this path.
    end_run();
}

void ConsoleReading::end_run() {
    console_.end_of_input();
    std::abort();  // a console's end of input never returns
}

std::optional<double> ConsoleReading::read_number() {
    std::string line;
    if (!read_line(line)) {
        return std::nullopt;
    }
    return parse_typed_number(line);
}
