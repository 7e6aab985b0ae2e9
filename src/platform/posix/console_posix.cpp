// The console on a POSIX terminal (or on pipes, for driving the game from a script).

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <ctime>
#include <string>

#include "platform/console.h"
#include "platform/input/terminal_keys.h"
#include "platform/input/typed_line.h"
#include "platform/posix/terminal_session.h"
#include "platform/posix/terminal_writer.h"
#include "platform/screen/cp437.h"

namespace {

struct Input {
    KeyDecoder decoder;
    bool ended = false;  // end of input seen: it stays ended
};

Input input;

void start() {
    session_start();
    input.decoder.utf8_input = session_input_is_utf8();
}

long long now_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// One byte of standard input, waiting at most `timeout_ms` (-1: blocking, no CPU while idle).
int next_byte(int timeout_ms) {
    if (input.ended) {
        return BYTE_END;
    }
    const long long deadline = timeout_ms < 0 ? 0 : now_ms() + timeout_ms;
    for (;;) {
        int wait = -1;
        if (timeout_ms >= 0) {
            wait = static_cast<int>(deadline - now_ms());
            if (wait < 0) {
                wait = 0;
            }
        }
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        const int ready = poll(&fd, 1, wait);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready == 0) {
            return BYTE_TIMEOUT;
        }
        unsigned char b = 0;
        const ssize_t n = ::read(STDIN_FILENO, &b, 1);
        if (n == 1) {
            return b;
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        input.ended = true;  // 0 at end of a pipe, EIO from a terminal that has gone
        return BYTE_END;
    }
}

// Reads one key; an arrow key is reported whole. Never returns at end of input.
DecodedKey read_whole_key() {
    start();
    writer_flush();
    session_key_mode();
    const DecodedKey key = decode_key(input.decoder, next_byte);
    if (key.kind == DecodedKey::END) {
        session_end_of_input();
    }
    return key;
}

// One typed line without its line end; false at end of input with nothing typed.
bool read_line(std::string& line) {
    start();
    writer_apply_colour();  // the echo shows in the current colour
    writer_flush();
    session_line_mode();
    line.clear();
    bool any = false;
    for (;;) {
        const int b = next_byte(-1);
        if (b == BYTE_END) {
            break;
        }
        any = true;
        if (b == '\n') {
            break;
        }
        line += static_cast<char>(b);
    }
    session_key_mode();
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    if (session_input_is_utf8()) {
        line = utf8_to_cp437(line);
    }
    return any;
}

}  // namespace

void set_text_color(int attribute) {
    start();
    writer_set_colour(attribute);
}

void write_text(std::string_view text) {
    start();
    writer_text(text);
}

void clear_screen() {
    start();
    writer_clear();
}

void pause_screen() {
    start();
    writer_text("Press any key to continue . . . ");
    read_whole_key();
    writer_text("\n");
}

int read_key() {
    const DecodedKey key = read_whole_key();
    return key.kind == DecodedKey::ARROW ? FIRST_NON_CHARACTER_KEY + key.code : key.code;
}

std::string read_word() {
    std::string line;
    while (read_line(line)) {
        if (const std::string_view word = first_word(line); !word.empty()) {
            return std::string(word);
        }
    }
    session_end_of_input();
}

std::optional<double> read_number() {
    std::string line;
    if (!read_line(line)) {
        return std::nullopt;
    }
    return parse_typed_number(line);
}

void sleep_ms(int milliseconds) {
    start();
    writer_flush();
    if (milliseconds <= 0) {
        return;
    }
    timespec wait{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&wait, &wait) == -1 && errno == EINTR) {
    }
}

void set_window_title(std::string_view title) {
    start();
    writer_title(title);
}
