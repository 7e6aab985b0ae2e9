#include "platform/screen/console_core.h"

#include <cstdlib>
#include <string>

#include "platform/input/terminal_keys.h"
#include "platform/input/typed_line.h"
#include "platform/screen/cp437.h"

namespace {

constexpr int KEY_LINE_FEED = 10;
constexpr int KEY_RETURN = 13;

bool fits(const TerminalSize& size) {
    return size.rows >= SCREEN_MIN_ROWS && size.columns >= SCREEN_COLUMNS;
}

// The notice's words broken into lines that fit `columns`, a word longer than a line cut.
std::string wrapped(std::string_view text, int columns) {
    const auto width = static_cast<std::size_t>(columns < 1 ? 1 : columns);
    std::string out;
    std::size_t line = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t end = std::min(text.find(' ', i), text.size());
        std::string_view word = text.substr(i, end - i);
        i = end + 1;
        while (!word.empty()) {
            const std::size_t gap = line == 0 ? 0 : 1;
            if (line + gap + word.size() <= width) {
                if (gap != 0) {
                    out += ' ';
                }
                out += word;
                line += gap + word.size();
                break;
            }
            if (line > 0) {
                out += "\r\n";
                line = 0;
                continue;
            }
            out += word.substr(0, width);
            word.remove_prefix(width);
            out += "\r\n";
        }
    }
    return out;
}

}  // namespace

ConsoleCore::ConsoleCore(ConsolePort& port, RenderEncoding encoding)
    : port_(port), model_(port.size().rows), renderer_(encoding) {}

void ConsoleCore::pause_screen() {
    model_.write("Press any key to continue . . . ");
    next_key();
    model_.write("\n");
}

int ConsoleCore::read_key() {
    const PortKey key = next_key();
    return key.kind == PortKey::ARROW ? arrow_key_code(key.code) : key.code;
}

std::string ConsoleCore::read_word() {
    std::string line;
    while (read_line(line)) {
        if (const std::string_view word = first_word(line); !word.empty()) {
            return std::string(word);
        }
    }
    end_of_input();
}

std::optional<double> ConsoleCore::read_number() {
    std::string line;
    if (!read_line(line)) {
        return std::nullopt;
    }
    return parse_typed_number(line);
}

void ConsoleCore::sleep_ms(int milliseconds) {
    present();
    int left = milliseconds;
    while (left > 0) {
        left = port_.sleep_ms(left);
        if (left > 0) {
            renderer_.forget();
            present();
        }
    }
}

void ConsoleCore::set_window_title(std::string_view title) {
    port_.set_title(cp437_printable(title, renderer_.encoding().utf8));
}

void ConsoleCore::show() {
    if (fits(port_.size())) {
        present();
    }
}

// The next key, the screen shown first unless keys are already waiting (keys typed ahead answer
// their prompts without a frame for each). End of input comes back; nothing else but keys.
PortKey ConsoleCore::wait_key() {
    for (;;) {
        if (ended_) {
            return {PortKey::END, 0};
        }
        PortKey key = port_.read_key(0);
        if (key.kind == PortKey::TIMEOUT) {
            present();
            key = port_.read_key(-1);
        }
        if (key.kind == PortKey::REDRAW) {
            renderer_.forget();
            continue;
        }
        if (key.kind == PortKey::TIMEOUT) {
            continue;
        }
        const bool pair_of_return =
            line_ended_by_return_ && key.kind == PortKey::KEY && key.code == KEY_LINE_FEED;
        line_ended_by_return_ = false;
        if (!pair_of_return) {
            return key;
        }
    }
}

PortKey ConsoleCore::next_key() {
    const PortKey key = wait_key();
    if (key.kind == PortKey::END) {
        end_of_input();
    }
    return key;
}

// One typed line, echoed into the screen and edited here: printable keys, Backspace, Ctrl-U;
// Enter ends it. False at end of input with nothing typed (Ctrl-D on an empty line counts).
bool ConsoleCore::read_line(std::string& line) {
    line.clear();
    for (;;) {
        const PortKey key = wait_key();
        if (key.kind == PortKey::END) {
            return !line.empty();
        }
        if (key.kind != PortKey::KEY) {
            continue;
        }
        const LineEdit edit = edit_typed_line(line, key.code);
        switch (edit.kind) {
            case LineEdit::ENDED:
                line_ended_by_return_ = key.code == KEY_RETURN;
                model_.write("\n");
                return true;
            case LineEdit::TYPED:
                model_.write(std::string_view(&line.back(), 1));
                break;
            case LineEdit::ERASED:
                for (int i = edit.erased; i > 0; --i) {
                    model_.erase_back();
                }
                break;
            case LineEdit::INPUT_ENDED:
                ended_ = true;
                return false;
            case LineEdit::NOTHING:
                break;
        }
    }
}

// Sends the frame that brings the terminal up to the model; while the terminal is too small,
// shows the notice instead and waits, dropping the keys typed meanwhile (the player could not
// see what they answer).
void ConsoleCore::present() {
    for (;;) {
        const TerminalSize size = port_.size();
        if (fits(size)) {
            model_.resize(size.rows);
            frame_.clear();
            renderer_.render(model_, frame_);
            if (!frame_.empty()) {
                port_.write_frame(frame_);
            }
            return;
        }
        show_notice(size);
        renderer_.forget();
        for (bool waiting = true; waiting;) {
            switch (port_.read_key(-1).kind) {
                case PortKey::END:
                    end_of_input();
                case PortKey::REDRAW:
                    waiting = false;
                    break;
                default:
                    break;
            }
        }
    }
}

void ConsoleCore::show_notice(const TerminalSize& size) {
    const bool utf8 = renderer_.encoding().utf8;
    const std::string text = "Sarnwick needs a terminal of at least " +
                             std::to_string(SCREEN_COLUMNS) + " columns and " +
                             std::to_string(SCREEN_MIN_ROWS) + " rows; this one is " +
                             std::to_string(size.columns) + (utf8 ? "\u00D7" : "x") +
                             std::to_string(size.rows) + ". Please enlarge the window.";
    frame_ = "\x1b[0m\x1b[H\x1b[2J";
    frame_ += wrapped(text, size.columns);
    port_.write_frame(frame_);
}

[[noreturn]] void ConsoleCore::end_of_input() {
    show();
    port_.end_of_input();
    std::abort();  // a port's end_of_input never returns
}
