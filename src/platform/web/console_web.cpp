// The console on the page's terminal (xterm.js): the console core over the browser port, behind
// the same front as the other consoles. The terminal sends what a VT terminal sends, decoded as
// on POSIX; it is always 80 by 25 cells, so nothing ever needs a redraw, and its input never ends.

#include <cstdlib>
#include <string>

#include "platform/input/terminal_keys.h"
#include "platform/screen/console_core.h"
#include "platform/screen/console_front.h"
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

}  // namespace

void console_front_start() {
    static bool started = false;
    if (!started) {
        started = true;
        static PagePort port;
        static ConsoleCore core(port, RenderEncoding{true, true});
        console_front_use_core(core);
        std::atexit(console_front_flush);  // what the game wrote last stays on the page
    }
}
