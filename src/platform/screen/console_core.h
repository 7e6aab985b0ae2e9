#pragma once
// The console seam's behaviour on any VT screen: every backend that can draw VT bytes and read
// keys (the POSIX terminal, the Windows console, the page's xterm.js) forwards the seam's
// functions to one ConsoleCore and gives it a ConsolePort. The core keeps the screen model,
// renders a frame whenever the game waits, edits typed lines itself from single keys (so keys
// typed ahead answer the prompts in order), shows the small-terminal notice and redraws after a
// resize or a stop. It makes no system call; the port does.

#include <optional>
#include <string>
#include <string_view>

#include "platform/screen/screen_model.h"
#include "platform/screen/screen_renderer.h"

// One key as the port decoded it.
struct PortKey {
    enum Kind {
        KEY,      // code: the key as a code page 437 byte (13 Enter, 8 or 127 Backspace, 27 Esc)
        ARROW,    // code: the arrow's scan code (SCAN_UP, SCAN_DOWN, ... in terminal_keys.h)
        END,      // end of input: the terminal closed, the pipe ended; every later read says so
        TIMEOUT,  // nothing arrived within the wait
        REDRAW,   // what the terminal shows can no longer be trusted (resized, continued)
    };
    Kind kind = TIMEOUT;
    int code = 0;
};

struct TerminalSize {
    int rows = SCREEN_MIN_ROWS;
    int columns = SCREEN_COLUMNS;
};

// What a backend provides. The core calls it from the game's one thread only.
class ConsolePort {
  public:
    virtual ~ConsolePort() = default;

    // Sends one frame to the terminal as one write (the device's own limit permitting) and
    // returns once it is sent. A terminal that has gone takes it silently.
    virtual void write_frame(std::string_view bytes) = 0;

    // Waits at most `timeout_ms` (-1: as long as it takes, using no CPU while idle; 0: only what
    // has already arrived) for one key and returns it decoded. Keys arrive in the order typed and
    // none is lost or repeated, whatever happens between two reads. REDRAW comes once for each
    // resize or continue (several at once may come as one), before any key that follows it.
    virtual PortKey read_key(int timeout_ms) = 0;

    // The terminal's size in cells now; a port that cannot tell says 24 rows of 80 columns.
    virtual TerminalSize size() = 0;

    // Waits `milliseconds` without taking keys (they stay queued for later reads). Returns 0 once
    // the time has passed, or early with the milliseconds still left when a REDRAW is due (the
    // REDRAW is then reported by this call, not by the next read_key).
    virtual int sleep_ms(int milliseconds) = 0;

    // Names the window: printable text in the frames' encoding (UTF-8, or ASCII for the
    // fallback). The port shows it again after a stop and restores the old name at the end.
    virtual void set_title(std::string_view title) = 0;

    // End of input: the core has sent its last frame; the port gives the terminal back and ends
    // the run with status 0. Never returns.
    [[noreturn]] virtual void end_of_input() = 0;
};

class ConsoleCore {
  public:
    // `encoding`: UTF-8 or the ASCII fallback, colours or none (NO_COLOR).
    ConsoleCore(ConsolePort& port, RenderEncoding encoding);

    // The seam's operations (console.h), with its contracts.
    // The seam's drawing calls, one glyph at a time for the map: kept inline.
    void set_text_color(int attribute) { model_.set_attribute(attribute); }
    void write_text(std::string_view text) { model_.write(text); }
    void clear_screen() { model_.clear(); }
    void pause_screen();
    int read_key();
    std::string read_word();
    std::optional<double> read_number();
    void sleep_ms(int milliseconds);
    void set_window_title(std::string_view title);

    // Sends a frame if the screen changed since the last one (before the program ends, say);
    // nothing, and no wait, while the terminal is too small.
    void show();
    // Forgets what the terminal shows: the next frame redraws everything.
    void redraw() { renderer_.forget(); }

    const ScreenModel& model() const { return model_; }

  private:
    PortKey wait_key();
    PortKey next_key();
    bool read_line(std::string& line);
    void present();
    void show_notice(const TerminalSize& size);
    [[noreturn]] void end_of_input();

    ConsolePort& port_;
    ScreenModel model_;
    ScreenRenderer renderer_;
    std::string frame_;
    bool ended_ = false;  // Ctrl-D on an empty typed line: input has ended for good
    // A typed line just ended with a carriage return: a line feed right after it is the same Enter.
    bool line_ended_by_return_ = false;
};
