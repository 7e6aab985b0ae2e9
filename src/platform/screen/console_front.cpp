/*
 * Routes each seam call to one of two places: the ConsoleCore that `core` points to, or the plain
 * text stream when that pointer is null. Seam functions call start() first, so the backend can
 * choose between the two through console_front_use_core or console_front_use_stream before the
 * call is routed. Colour, clear, description and title calls do nothing on the stream.
 * console_front_flush does not start the backend.
 */
#include "platform/screen/console_front.h"

#include <cstdlib>

#include "platform/console.h"
#include "platform/stream/stream_console.h"

namespace {

ConsoleCore* core = nullptr;  // on a screen; the plain stream otherwise
bool started = false;

// Every seam call starts the backend first; after the first, a flag spares the call.
void start() {
    if (!started) {
        console_front_start();
        // Set only after console_front_start returns, so a throw from it leaves the next call to
        // try again; a seam call made inside it would enter it a second time.
        started = true;
    }
}

StreamConsole stream;

}  // namespace

bool colours_wanted_by_environment() {
    const char* no_color = std::getenv("NO_COLOR");
    return no_color == nullptr || *no_color == '\0';
}

void console_front_use_core(ConsoleCore& chosen) {
    // Only the address is kept, so the core must outlive every later seam call and flush.
    core = &chosen;
}

void console_front_use_stream(ConsolePort& input, StreamSink sink, bool utf8, bool echo) {
    core = nullptr;
    stream.use(input, echo);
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
    } else {
        stream.pause_screen();
    }
}

int read_key() {
    start();
    return core != nullptr ? core->read_key() : stream.read_key();
}

std::string read_word() {
    start();
    return core != nullptr ? core->read_word() : stream.read_word();
}

std::optional<double> read_number() {
    start();
    return core != nullptr ? core->read_number() : stream.read_number();
}

void sleep_ms(int milliseconds) {
    start();
    if (core != nullptr) {
        core->sleep_ms(milliseconds);
    } else {
        stream.sleep_ms(milliseconds);
    }
}

void set_window_title(std::string_view title) {
    start();
    if (core != nullptr) {
        core->set_window_title(title);
    }
}
