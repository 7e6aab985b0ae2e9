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

struct Stream {
    StreamOps ops{};
    KeyDecoder decoder;
};

Stream stream;

[[noreturn]] void end_of_input() {
    stream.ops.end_of_input();
    std::abort();  // the backend's end of input never returns
}

// One key of the stream; an arrow key is reported whole. Never returns at end of input.
DecodedKey stream_key() {
    stream.ops.flush();
    const DecodedKey key = decode_key(stream.decoder, stream.ops.read_byte);
    if (key.kind == DecodedKey::END) {
        end_of_input();
    }
    return key;
}

// One typed line without its line end; false at end of input with nothing typed. A terminal's
// keys are edited here and echoed into the stream; a pipe's lines are taken as they come.
bool stream_line(std::string& line) {
    const StreamOps& ops = stream.ops;
    ops.flush();
    line.clear();
    if (ops.input_is_terminal) {
        for (;;) {
            const DecodedKey key = decode_key(stream.decoder, ops.read_byte);
            if (key.kind == DecodedKey::END) {
                return !line.empty();
            }
            if (key.kind == DecodedKey::ARROW) {
                continue;
            }
            const LineEdit edit = edit_typed_line(line, key.code);
            if (edit.kind == LineEdit::ENDED) {
                ops.text("\n");
                ops.flush();
                return true;
            }
            if (edit.kind == LineEdit::INPUT_ENDED) {
                return false;
            }
            if (edit.kind == LineEdit::TYPED) {
                ops.text(std::string_view(&line.back(), 1));
            }
            for (int i = 0; i < edit.erased; ++i) {
                ops.text("\b \b");
            }
            ops.flush();
        }
    }
    bool any = false;
    for (;;) {
        const int b = ops.read_byte(-1);
        if (b == BYTE_END) {
            break;
        }
        any = true;
        if (b == '\n') {
            break;
        }
        line += static_cast<char>(b);
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return any;
}

}  // namespace

bool colours_wanted_by_environment() {
    const char* no_color = std::getenv("NO_COLOR");
    return no_color == nullptr || *no_color == '\0';
}

void console_front_use_core(ConsoleCore& chosen) {
    core = &chosen;
}

void console_front_use_stream(const StreamOps& ops) {
    core = nullptr;
    stream.ops = ops;
    stream.decoder.utf8_input = ops.utf8_input;
}

void console_front_flush() {
    if (core != nullptr) {
        core->show();
    } else if (stream.ops.flush != nullptr) {
        stream.ops.flush();
    }
}

void set_text_color(int attribute) {
    start();
    if (core != nullptr) {
        core->set_text_color(attribute);
    } else {
        stream.ops.set_colour(attribute);
    }
}

void write_text(std::string_view text) {
    start();
    if (core != nullptr) {
        core->write_text(text);
    } else {
        stream.ops.text(text);
    }
}

void clear_screen() {
    start();
    if (core != nullptr) {
        core->clear_screen();
    } else {
        stream.ops.clear();
    }
}

void pause_screen() {
    start();
    if (core != nullptr) {
        core->pause_screen();
        return;
    }
    stream.ops.text("Press any key to continue . . . ");
    stream_key();
    stream.ops.text("\n");
}

int read_key() {
    start();
    if (core != nullptr) {
        return core->read_key();
    }
    const DecodedKey key = stream_key();
    return key.kind == DecodedKey::ARROW ? arrow_key_code(key.code) : key.code;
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
    stream.ops.flush();
    stream.ops.sleep(milliseconds);
}

void set_window_title(std::string_view title) {
    start();
    if (core != nullptr) {
        core->set_window_title(title);
    } else {
        stream.ops.title(title);
    }
}
