// The console on the page's terminal (xterm.js): the console core over the browser port. The
// terminal sends what a VT terminal sends, decoded as on POSIX; it is always 80 by 25 cells, so
// nothing ever needs a redraw, and its input never ends.

#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "platform/input/terminal_keys.h"
#include "platform/screen/console_core.h"
#include "platform/web/browser_port.h"

namespace {

constexpr TerminalSize PAGE_TERMINAL{25, SCREEN_COLUMNS};

class PagePort : public ConsolePort {
  public:
    void write_frame(std::string_view bytes) override { port_write(bytes); }

    PortKey read_key(int timeout_ms) override {
        // The decoder starts each key with a read that waits as long as it takes; here that read
        // waits as long as the caller allows. A byte it holds from the last key needs no wait.
        bool timed_out = false;
        const DecodedKey key = decode_key(decoder_, [&](int wait_ms) {
            const int b = port_next_byte(wait_ms < 0 ? timeout_ms : wait_ms);
            timed_out = wait_ms < 0 && b == BYTE_TIMEOUT;
            return b;
        });
        if (key.kind == DecodedKey::END || timed_out) {
            return {PortKey::TIMEOUT, 0};
        }
        return {key.kind == DecodedKey::ARROW ? PortKey::ARROW : PortKey::KEY, key.code};
    }

    TerminalSize size() override { return PAGE_TERMINAL; }

    int sleep_ms(int milliseconds) override {
        port_sleep(milliseconds);
        return 0;
    }

    void set_title(std::string_view title) override { port_set_title(title); }

    [[noreturn]] void end_of_input() override { std::exit(0); }

  private:
    KeyDecoder decoder_{true, -1};  // xterm.js sends UTF-8
};

void show_last_frame();

ConsoleCore& core() {
    static PagePort port;
    static ConsoleCore console(port, RenderEncoding{true, true});
    static const bool shown_at_exit = std::atexit(show_last_frame) == 0;
    (void)shown_at_exit;
    return console;
}

// What the game wrote last before it ended is on the page too.
void show_last_frame() {
    core().show();
}

}  // namespace

void set_text_color(int attribute) {
    core().set_text_color(attribute);
}

void write_text(std::string_view text) {
    core().write_text(text);
}

void clear_screen() {
    core().clear_screen();
}

void pause_screen() {
    core().pause_screen();
}

int read_key() {
    return core().read_key();
}

std::string read_word() {
    return core().read_word();
}

std::optional<double> read_number() {
    return core().read_number();
}

void sleep_ms(int milliseconds) {
    core().sleep_ms(milliseconds);
}

void set_window_title(std::string_view title) {
    core().set_window_title(title);
}
