/*
 * Text gathers in the plain stream and is flushed before each sleep, key wait and end of input, so
 * a prompt is out before its answer is awaited. Those three go through the port that use() stores,
 * so use() must come first.
 */
#include "platform/stream/stream_console.h"

#include <cstdlib>

#include "platform/stream/plain_stream.h"

void StreamConsole::use(ConsolePort& input, bool echo) {
    input_ = &input;
    echo_ = echo;
}

void StreamConsole::sleep_ms(int milliseconds) {
    plain_stream_flush();
    // The port's return value is taken as the time still to sleep: 300 back from 1000 sleeps 300
    // more.
    for (int left = milliseconds; left > 0;) {
        left = input_->sleep_ms(left);
    }
}

// The next key of the input, the output shown first.
Key StreamConsole::wait_key() {
    plain_stream_flush();
    for (;;) {
        const Key key = input_->read_key(-1);
        if (key.kind != Key::TIMEOUT && key.kind != Key::REDRAW) {
            return key;
        }
    }
}

void StreamConsole::write(std::string_view text) {
    plain_stream_text(text);
}

void StreamConsole::typed(char glyph) {
    if (echo_) {
        plain_stream_text(std::string_view(&glyph, 1));
    }
}

void StreamConsole::erased(int glyphs) {
    if (echo_) {
        plain_stream_erase(glyphs);
    }
}

void StreamConsole::ended() {
    if (echo_) {
        plain_stream_text("\n");
    }
}

void StreamConsole::end_of_input() {
    plain_stream_flush();
    input_->end_of_input();
    std::abort();  // a port's end of input never returns
}
