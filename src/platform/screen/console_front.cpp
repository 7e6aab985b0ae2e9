#include "platform/screen/console_front.h"

#include <cstdlib>

#include "platform/console.h"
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

// The console of a plain stream: its keys from the port, its echo (when wanted) and its
// prompts in the stream.
class StreamConsole : public ConsoleReading::Console {
  public:
    ConsolePort* input = nullptr;
    bool echo = false;

    Key wait_key() override {
        plain_stream_flush();
        for (;;) {
            const Key key = input->read_key(-1);
            if (key.kind != Key::TIMEOUT && key.kind != Key::REDRAW) {
                return key;
            }
        }
    }
    void write(std::string_view text) override { plain_stream_text(text); }
    void typed(char glyph) override {
        if (echo) {
            plain_stream_text(std::string_view(&glyph, 1));
        }
    }
    void erased(int glyphs) override {
        if (echo) {
            plain_stream_erase(glyphs);
        }
    }
    void ended() override {
        if (echo) {
            plain_stream_text("\n");
        }
    }
    [[noreturn]] void end_of_input() override {
        plain_stream_flush();
        input->end_of_input();
        std::abort();  // a port's end of input never returns
    }
};

StreamConsole stream;
ConsoleReading stream_reading(stream);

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

void pause_screen() {
    start();
    if (core != nullptr) {
        core->pause_screen();
    } else {
        stream_reading.pause();
    }
}

int read_key() {
    start();
    return core != nullptr ? core->read_key() : stream_reading.read_key();
}

std::string read_word() {
    start();
    return core != nullptr ? core->read_word() : stream_reading.read_word();
}

std::optional<double> read_number() {
    start();
    return core != nullptr ? core->read_number() : stream_reading.read_number();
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
