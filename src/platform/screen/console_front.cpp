#include "platform/screen/console_front.h"

#include <cstdlib>

#include "platform/console.h"
#include "platform/input/terminal_keys.h"
#include "platform/input/typed_line.h"

namespace {

ConsoleCore* core = nullptr;  // on a screen; the plain stream otherwise
bool started = false;

// Every seam call starts the backend first; after the first, a flag spares the call.
void start() {
    if (!started) {
        console_front_start();
        started = true;
    }
}

struct Stream {
    ConsolePort* input = nullptr;
    bool echo = false;
    LineEditor editor;
};

Stream stream;

[[noreturn]] void end_of_input() {
    plain_stream_flush();
    stream.input->end_of_input();
    std::abort();  // a port's end of input never returns
}

// The next key of the stream's input, the output shown first; END at end of input.
PortKey stream_key() {
    plain_stream_flush();
    if (stream.editor.input_ended()) {
        return {PortKey::END, 0};
    }
    for (;;) {
        const PortKey key = stream.input->read_key(-1);
        if (key.kind == PortKey::TIMEOUT || key.kind == PortKey::REDRAW) {
            continue;
        }
        if (!stream.editor.pairs_with_last_enter(as_line_key(key))) {
            return key;
        }
    }
}

// One key of the stream; an arrow key is reported whole. Never returns at end of input.
PortKey next_stream_key() {
    const PortKey key = stream_key();
    if (key.kind == PortKey::END) {
        end_of_input();
    }
    return key;
}

class StreamEcho : public LineEcho {
  public:
    void typed(char glyph) override {
        if (stream.echo) {
            plain_stream_text(std::string_view(&glyph, 1));
        }
    }
    void erased(int glyphs) override {
        if (stream.echo) {
            plain_stream_erase(glyphs);
        }
    }
    void ended() override {
        if (stream.echo) {
            plain_stream_text("\n");
        }
    }
};

// One typed line without its line end; false at end of input with nothing typed.
bool stream_line(std::string& line) {
    StreamEcho echo;
    return stream.editor.read_line(
        line, [] { return as_line_key(stream_key()); }, echo);
}

}  // namespace

bool colours_wanted_by_environment() {
    const char* no_color = std::getenv("NO_COLOR");
    return no_color == nullptr || *no_color == '\0';
}

void console_front_use_core(ConsoleCore& chosen) {
    core = &chosen;
}

void console_front_use_stream(ConsolePort& input, StreamSink sink, bool utf8, bool echo) {
    core = nullptr;
    stream.input = &input;
    stream.echo = echo;
    plain_stream_to(sink, utf8);
}

void console_front_flush() {
    if (core != nullptr) {
        core->show();
    } else {
        plain_stream_flush();
    }
}

void set_text_color(int attribute) {
    start();
    if (core != nullptr) {
        core->set_text_color(attribute);
    }
}

void write_text(std::string_view text) {
    start();
    if (core != nullptr) {
        core->write_text(text);
    } else {
        plain_stream_text(text);
    }
}

void clear_screen() {
    start();
    if (core != nullptr) {
        core->clear_screen();
    }
}

// A stream has no screen for the words to stand for.
void describe_screen(std::string_view words) {
    start();
    if (core != nullptr) {
        core->describe_screen(words);
    }
}

void pause_screen() {
    start();
    if (core != nullptr) {
        core->pause_screen();
        return;
    }
    plain_stream_text("Press any key to continue . . . ");
    next_stream_key();
    plain_stream_text("\n");
}

int read_key() {
    start();
    if (core != nullptr) {
        return core->read_key();
    }
    const PortKey key = next_stream_key();
    return key.kind == PortKey::ARROW ? arrow_key_code(key.code) : key.code;
}

std::string read_word() {
    start();
    if (core != nullptr) {
        return core->read_word();
    }
    std::string line;
    while (stream_line(line)) {
        if (const std::string_view word = first_word(line); !word.empty()) {
            return std::string(word);
        }
    }
    end_of_input();
}

std::optional<double> read_number() {
    start();
    if (core != nullptr) {
        return core->read_number();
    }
    std::string line;
    if (!stream_line(line)) {
        return std::nullopt;
    }
    return parse_typed_number(line);
}

void sleep_ms(int milliseconds) {
    start();
    if (core != nullptr) {
        core->sleep_ms(milliseconds);
        return;
    }
    plain_stream_flush();
    for (int left = milliseconds; left > 0;) {
        left = stream.input->sleep_ms(left);
    }
}

void set_window_title(std::string_view title) {
    start();
    if (core != nullptr) {
        core->set_window_title(title);
    }
}
