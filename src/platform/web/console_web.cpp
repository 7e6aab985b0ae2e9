// The console on the page's terminal (xterm.js): the terminal's bytes come and go through the
// browser port; keys are decoded as a POSIX terminal's are, typed lines edited here.

#include <emscripten.h>
#include <fcntl.h>

#include <string>

#include "platform/console.h"
#include "platform/input/terminal_keys.h"
#include "platform/input/typed_line.h"
#include "platform/posix/terminal_writer.h"
#include "platform/web/browser_port.h"

namespace {

constexpr int ENTER = '\r';
constexpr int BACKSPACE = 0x7F;
constexpr int CONTROL_H = 0x08;

struct Input {
    KeyDecoder decoder{true, -1};  // the page's terminal sends UTF-8
    int scan_code = -1;            // the second half of an arrow key, for the next read_key
    bool started = false;
};

Input input;

// The writer writes to a file descriptor; on the page that is a device whose writes go to the
// terminal in the chunks the writer flushes.
void start() {
    if (input.started) {
        return;
    }
    input.started = true;
    // clang-format off
    EM_ASM({
        const device = FS.makedev(64, 0);
        FS.registerDevice(device, {
            open: function(stream) {},
            close: function(stream) {},
            write: function(stream, buffer, offset, length) {
                Module.sarnwickPort.write(buffer.slice(offset, offset + length));
                return length;
            },
        });
        FS.mkdev('/dev/terminal', device);
    });
// clang-format on
writer_configure(::open("/dev/terminal", O_WRONLY), TerminalEncoding{});
}

DecodedKey read_whole_key() {
    start();
    writer_flush();
    return decode_key(input.decoder, port_next_byte);
}

// One typed line, echoed and edited as the player types: Backspace takes back the last
// character, Enter ends the line, arrows and other keys that are no character do nothing.
std::string read_line() {
    start();
    writer_apply_colour();
    std::string line;
    for (;;) {
        const DecodedKey key = read_whole_key();
        if (key.kind != DecodedKey::KEY) {
            continue;
        }
        if (key.code == ENTER) {
            writer_text("\n");
            return line;
        }
        if (key.code == BACKSPACE || key.code == CONTROL_H) {
            if (!line.empty()) {
                line.pop_back();
                writer_control("\b \b");
            }
            continue;
        }
        if (key.code >= 0x20 && key.code != 0x7F) {
            line += static_cast<char>(key.code);
            writer_text(std::string(1, static_cast<char>(key.code)));
        }
    }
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
    if (input.scan_code >= 0) {
        const int scan = input.scan_code;
        input.scan_code = -1;
        return scan;
    }
    const DecodedKey key = read_whole_key();
    if (key.kind == DecodedKey::ARROW) {
        input.scan_code = key.code;
        return ARROW_PREFIX;
    }
    return key.code;
}

std::string read_word() {
    for (;;) {
        const std::string line = read_line();
        if (const std::string_view word = first_word(line); !word.empty()) {
            return std::string(word);
        }
    }
}

std::optional<double> read_number() {
    return parse_typed_number(read_line());
}

void sleep_ms(int milliseconds) {
    start();
    writer_flush();
    port_sleep(milliseconds);
}

void set_window_title(std::string_view title) {
    start();
    writer_title(title);
}
