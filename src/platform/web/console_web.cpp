// The console on the page's terminal (xterm.js): the console core over the browser port, behind
// the same front as the other consoles. The terminal sends what a VT terminal sends, decoded as
// on POSIX; it is always 80 by 25 cells, so nothing ever needs a redraw, and its input never ends.

#include <cstdlib>
#include <string>

#include "platform/input/terminal_keys.h"
#include "platform/screen/console_core.h"
#include "platform/screen/console_front.h"
#include "platform/screen/vt_port.h"
#include "platform/web/browser_port.h"

namespace {

constexpr TerminalSize PAGE_TERMINAL{25, SCREEN_COLUMNS};

class PagePort : public VtPort {
  public:
    // The page's terminal is themed in the console's colours, black behind.
    PagePort() : VtPort(RenderEncoding{.black_is_default_background = true}) {}

    // The words that stand for the map go to the page's screen reader text with the frame.
    void present(const ScreenModel& model) override {
        const auto count = static_cast<unsigned>(model.description_count());
        if (count != described_ || model.described_rows() != described_rows_) {
            described_ = count;
            described_rows_ = model.described_rows();
            port_describe(model.description(), described_rows_, count);
        }
        VtPort::present(model);
    }

    Key read_key(int timeout_ms) override {
        return decode_key(decoder_, port_next_byte, timeout_ms);
    }

    TerminalSize size() override { return PAGE_TERMINAL; }

    int sleep_ms(int milliseconds) override {
        port_sleep(milliseconds);
        return 0;
    }

    void set_title(std::string_view title) override { port_set_title(title); }

    [[noreturn]] void end_of_input() override { std::exit(0); }

  protected:
    void write_frame(std::string_view bytes) override { port_write(bytes); }

  private:
    KeyDecoder decoder_{true, -1};  // xterm.js sends UTF-8
    unsigned described_ = 0;
    int described_rows_ = 0;
};

}  // namespace

void console_front_start() {
    static bool started = false;
    if (!started) {
        started = true;
        static PagePort port;
        static ConsoleCore core(port);
        console_front_use_core(core);
        std::atexit(console_front_flush);  // what the game wrote last stays on the page
    }
}
