// The console on Windows: the console window in virtual-terminal mode (or pipes, for driving the
// game from a script).

#include <windows.h>

#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "platform/input/terminal_keys.h"
#include "platform/input/typed_line.h"
#include "platform/posix/terminal_writer.h"
#include "platform/windows/console_cells.h"
#include "platform/windows/console_session.h"

namespace {

struct Input {
    bool line_after_return = false;  // a piped CR ended the last line: its LF is no new line
};

Input input;

bool colours_wanted() {
    const char* no_color = std::getenv("NO_COLOR");
    return no_color == nullptr || *no_color == '\0';
}

bool drawn_in_cells() {
    return console_session_output() == ConsoleOutput::CELLS;
}

void flush() {
    if (drawn_in_cells()) {
        cells_flush();
    } else {
        writer_flush();
    }
}

void start() {
    static bool started = false;
    if (started) {
        return;
    }
    started = true;
    console_session_start();
    if (drawn_in_cells()) {
        cells_configure(console_session_screen(), colours_wanted());
        std::atexit(cells_flush);  // runs before the session gives the console back
        return;
    }
    const bool escapes = console_session_output() == ConsoleOutput::CONTROL_SEQUENCES;
    writer_configure_sink(console_session_write, {escapes, escapes && colours_wanted(), true});
    std::atexit(writer_flush);
}

void echo(std::string_view text) {
    if (drawn_in_cells()) {
        cells_text(text);
    } else {
        writer_text(text);
    }
    flush();
}

void echo_erase_back() {
    if (drawn_in_cells()) {
        cells_erase_back();
    } else {
        writer_control("\b \b");
    }
    flush();
}

// Reads one key; an arrow key is reported whole. Never returns at end of input.
DecodedKey read_whole_key() {
    start();
    flush();
    for (;;) {
        const SessionKey key = console_session_read_key(-1);
        if (key.kind == SessionKey::KEY) {
            return key.key;
        }
        if (key.kind == SessionKey::ENDED) {
            console_session_end_of_input();
        }
    }
}

// One typed line without its line end, echoed and editable with Backspace; false at end of
// input with nothing typed.
bool read_line(std::string& line) {
    start();
    if (!drawn_in_cells()) {
        writer_apply_colour();  // the echo shows in the current colour
    }
    flush();
    line.clear();
    bool any = false;
    for (;;) {
        const SessionKey key = console_session_read_key(-1);
        if (key.kind == SessionKey::ENDED) {
            return any;
        }
        if (key.kind != SessionKey::KEY || key.key.kind != DecodedKey::KEY) {
            continue;
        }
        const int code = key.key.code;
        const bool after_return = input.line_after_return;
        input.line_after_return = false;
        if (code == '\n' && after_return && !console_session_input_is_console()) {
            continue;
        }
        any = true;
        if (code == '\r' || code == '\n') {
            input.line_after_return = code == '\r';
            if (console_session_input_is_console()) {
                echo("\n");
            }
            return true;
        }
        if (code == 8 || code == 127) {
            if (!line.empty()) {
                line.pop_back();
                if (console_session_input_is_console()) {
                    echo_erase_back();
                }
            }
            continue;
        }
        if (code < 0x20) {
            continue;
        }
        line += static_cast<char>(code);
        if (console_session_input_is_console()) {
            echo(std::string(1, static_cast<char>(code)));
        }
    }
}

}  // namespace

void set_text_color(int attribute) {
    start();
    if (drawn_in_cells()) {
        cells_set_colour(attribute);
    } else {
        writer_set_colour(attribute);
    }
}

void write_text(std::string_view text) {
    start();
    if (drawn_in_cells()) {
        cells_text(text);
    } else {
        writer_text(text);
    }
}

void clear_screen() {
    start();
    if (drawn_in_cells()) {
        cells_clear();
    } else {
        writer_clear();
    }
}

void pause_screen() {
    write_text("Press any key to continue . . . ");
    read_whole_key();
    write_text("\n");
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
    console_session_end_of_input();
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
    flush();
    if (milliseconds > 0) {
        Sleep(static_cast<DWORD>(milliseconds));
    }
}

void set_window_title(std::string_view title) {
    start();
    console_session_title(title);
}
