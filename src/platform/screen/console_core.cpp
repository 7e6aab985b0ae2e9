#include "platform/screen/console_core.h"

#include <cstdlib>
#include <string>

#include "platform/input/typed_line.h"
#include "platform/screen/cp437.h"

namespace {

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

ConsoleCore::ConsoleCore(ConsolePort& port) : port_(port), model_(port.size().rows) {}

void ConsoleCore::sleep_ms(int milliseconds) {
    present();
    int left = milliseconds;
    while (left > 0) {
        left = port_.sleep_ms(left);
        if (left > 0) {
            port_.forget_screen();
            present();
        }
    }
}

void ConsoleCore::set_window_title(std::string_view title) {
    port_.set_title(cp437_printable(title, port_.utf8()));
}

void ConsoleCore::show() {
    if (fits(port_.size())) {
        present();
    }
}

// The next key, the screen shown first unless keys are already waiting (keys typed ahead answer
// their prompts without a frame for each): a glyph, an arrow or END.
Key ConsoleCore::wait_key() {
    for (;;) {
        Key key = port_.read_key(0);
        if (key.kind == Key::TIMEOUT) {
            present();
            key = port_.read_key(-1);
        }
        if (key.kind == Key::REDRAW) {
            port_.forget_screen();
            continue;
        }
        if (key.kind != Key::TIMEOUT) {
            return key;
        }
    }
}

void ConsoleCore::erased(int glyphs) {
    for (int i = 0; i < glyphs; ++i) {
        model_.erase_back();
    }
}

// Has the port bring the terminal up to the model; while the terminal is too small,
// shows the notice instead and waits, dropping the keys typed meanwhile (the player could not
// see what they answer).
void ConsoleCore::present() {
    for (;;) {
        const TerminalSize size = port_.size();
        if (fits(size)) {
            model_.resize(size.rows);
            port_.present(model_);
            return;
        }
        show_notice(size);
        for (bool waiting = true; waiting;) {
            switch (port_.read_key(-1).kind) {
                case Key::END:
                    end_run();
                case Key::REDRAW:
                    waiting = false;
                    break;
                default:
                    break;
            }
        }
    }
}

void ConsoleCore::show_notice(const TerminalSize& size) {
    const bool utf8 = port_.utf8();
    const std::string text = std::string("Sarnwick needs a ") + port_.screen_name() +
                             " of at least " + std::to_string(SCREEN_COLUMNS) + " columns and " +
                             std::to_string(SCREEN_MIN_ROWS) + " rows; this one is " +
                             std::to_string(size.columns) + (utf8 ? "\u00D7" : "x") +
                             std::to_string(size.rows) + ". Please enlarge the window.";
    port_.show_notice(wrapped(text, size.columns));
}

void ConsoleCore::end_run() {
    show();
    port_.end_of_input();
    std::abort();  // a port's end_of_input never returns
}
