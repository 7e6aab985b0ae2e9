// The console on Windows. In a console window the console core draws the screen model frame by
// frame (as control sequences, or through the console's own calls where the console reads
// none); with input or output a pipe or a file, the game's text goes out as a plain stream, as a
// script driving the game expects it.

#include <windows.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/input/terminal_keys.h"
#include "platform/input/typed_line.h"
#include "platform/posix/terminal_writer.h"
#include "platform/screen/console_core.h"
#include "platform/windows/console_port.h"
#include "platform/windows/console_session.h"

namespace {

WindowsConsolePort port;
std::optional<ConsoleCore> core;  // in a console window; the plain stream otherwise

struct Stream {
    KeyDecoder decoder;
    ArrowKeyCodes arrows;
};

Stream stream;

bool colours_wanted() {
    const char* no_color = std::getenv("NO_COLOR");
    return no_color == nullptr || *no_color == '\0';
}

void show_core() {
    core->show();
}

void start() {
    static bool started = false;
    if (started) {
        return;
    }
    started = true;
    console_session_start();
    const ConsoleOutput output = console_session_output();
    if (output != ConsoleOutput::STREAM && console_session_input_is_console()) {
        core.emplace(port, RenderEncoding{true, colours_wanted()});
        if (output == ConsoleOutput::CELLS) {
            port.draw_cells(CellsPainter(console_session_screen(), colours_wanted()), *core);
        }
        std::atexit(show_core);  // runs before the session gives the console back
        return;
    }
    writer_configure_sink(console_session_write, {false, false, true});
    std::atexit(writer_flush);
}

// Reads one key from the stream; an arrow key is reported whole. Never returns at end of input.
DecodedKey stream_key() {
    writer_flush();
    const DecodedKey key = decode_key(stream.decoder, console_session_read_byte);
    if (key.kind == DecodedKey::END) {
        console_session_end_of_input();
    }
    return key;
}

// One line of the stream without its line end (LF or CR LF); false at end of input with nothing
// read.
bool stream_line(std::string& line) {
    writer_flush();
    line.clear();
    bool any = false;
    for (;;) {
        const int b = console_session_read_byte(-1);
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
    if (const int pending = stream.arrows.take(); pending >= 0) {
        return pending;
    }
    const DecodedKey key = stream_key();
    return key.kind == DecodedKey::ARROW ? stream.arrows.first(key.code) : key.code;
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
    console_session_end_of_input();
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
    if (milliseconds > 0) {
        Sleep(static_cast<DWORD>(milliseconds));
    }
}

void set_window_title(std::string_view title) {
    start();
    if (core) {
        core->set_window_title(title);
    }
}
