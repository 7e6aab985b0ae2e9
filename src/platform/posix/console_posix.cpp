// The console on a POSIX terminal. On a terminal that understands control sequences the console
// core draws the screen model frame by frame; with TERM=dumb, or output to a pipe or a file, the
// game's text goes out as a plain stream, as a script driving the game expects it.

#include <unistd.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/input/terminal_keys.h"
#include "platform/input/typed_line.h"
#include "platform/posix/terminal_output.h"
#include "platform/posix/terminal_port.h"
#include "platform/posix/terminal_session.h"
#include "platform/posix/terminal_writer.h"
#include "platform/screen/console_core.h"
#include "platform/screen/cp437.h"

namespace {

TerminalPort port;
std::unique_ptr<ConsoleCore> core;  // on a screen; the plain stream otherwise

struct Stream {
    KeyDecoder decoder;
};

Stream stream;
bool started = false;

void show_core() {
    core->show();
}

void begin(int fd, bool screen, bool utf8, bool colours) {
    started = true;
    core.reset();
    if (screen) {
        core = std::make_unique<ConsoleCore>(port, RenderEncoding{utf8, colours});
        session_on_exit(show_core);
    } else {
        writer_configure(fd, {false, false, utf8});
        stream.decoder.utf8_input = session_input_is_utf8();
        session_on_exit(writer_flush);
    }
}

void start() {
    if (!started) {
        session_start();
        begin(STDOUT_FILENO, session_output_is_screen(), session_output_is_utf8(),
              session_colours());
    }
}

int stream_byte(int timeout_ms) {
    return session_read_byte(timeout_ms, false);
}

// Reads one key from the stream; an arrow key is reported whole. Never returns at end of input.
DecodedKey stream_key() {
    writer_flush();
    const DecodedKey key = decode_key(stream.decoder, stream_byte);
    if (key.kind == DecodedKey::END) {
        session_end_of_input();
    }
    return key;
}

// One typed line without its line end; false at end of input with nothing typed. A terminal's
// keys are edited here and echoed into the stream; a pipe's lines are taken as they come.
bool stream_line(std::string& line) {
    writer_flush();
    line.clear();
    if (session_input_is_terminal()) {
        for (;;) {
            const DecodedKey key = decode_key(stream.decoder, stream_byte);
            if (key.kind == DecodedKey::END) {
                return !line.empty();
            }
            if (key.kind == DecodedKey::ARROW) {
                continue;
            }
            const LineEdit edit = edit_typed_line(line, key.code);
            if (edit.kind == LineEdit::ENDED) {
                writer_text("\n");
                writer_flush();
                return true;
            }
            if (edit.kind == LineEdit::INPUT_ENDED) {
                return false;
            }
            if (edit.kind == LineEdit::TYPED) {
                writer_text(std::string_view(&line.back(), 1));
            }
            for (int i = 0; i < edit.erased; ++i) {
                writer_text("\b \b");
            }
            writer_flush();
        }
    }
    bool any = false;
    for (;;) {
        const int b = session_read_byte(-1, false);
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

void terminal_output_to(int fd, TerminalEncoding encoding, TerminalOutputKind kind) {
    const bool screen = kind == TerminalOutputKind::SCREEN && encoding.escapes;
    session_redirect(fd, screen, encoding.utf8, encoding.colours);
    if (!screen) {
        begin(fd, false, encoding.utf8, false);
        writer_configure(fd, encoding);
        return;
    }
    begin(fd, true, encoding.utf8, encoding.colours);
}

const ScreenModel* terminal_screen_model() {
    return core ? &core->model() : nullptr;
}

void terminal_output_redraw() {
    if (core) {
        core->redraw();
    }
}

void terminal_output_flush() {
    if (core) {
        core->show();
    } else {
        writer_flush();
    }
}

void set_text_color(int attribute) {
    start();
    if (core) {
        core->set_text_color(attribute);
    } else {
        writer_set_colour(attribute);
    }
}

void write_text(std::string_view text) {
    start();
    if (core) {
        core->write_text(text);
    } else {
        writer_text(text);
    }
}

void clear_screen() {
    start();
    if (core) {
        core->clear_screen();
    } else {
        writer_clear();
    }
}

void pause_screen() {
    start();
    if (core) {
        core->pause_screen();
        return;
    }
    writer_text("Press any key to continue . . . ");
    stream_key();
    writer_text("\n");
}

int read_key() {
    start();
    if (core) {
        return core->read_key();
    }
    const DecodedKey key = stream_key();
    return key.kind == DecodedKey::ARROW ? arrow_key_code(key.code) : key.code;
}

std::string read_word() {
    start();
    if (core) {
        return core->read_word();
    }
    std::string line;
    while (stream_line(line)) {
        if (const std::string_view word = first_word(line); !word.empty()) {
            return std::string(word);
        }
    }
    session_end_of_input();
}

std::optional<double> read_number() {
    start();
    if (core) {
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
    if (core) {
        core->sleep_ms(milliseconds);
        return;
    }
    writer_flush();
    while (milliseconds > 0) {
        milliseconds = session_sleep(milliseconds);
        session_take_redraw();
    }
}

void set_window_title(std::string_view title) {
    start();
    if (core) {
        core->set_window_title(title);
    } else {
        writer_title(title);
    }
}
