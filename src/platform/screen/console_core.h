#pragma once
// The console seam's behaviour on any screen of cells: every backend that can show a screen
// model and read keys (the POSIX terminal, the Windows console, the page's xterm.js) forwards the
// seam's functions to one ConsoleCore and gives it a ConsolePort. The core keeps the screen
// model, has the port present it whenever the game waits, edits typed lines itself from single
// keys (so keys typed ahead answer the prompts in order), shows the small-terminal notice and
// redraws after a resize or a stop. It makes no system call; the port does.

#include <optional>
#include <string>
#include <string_view>

#include "platform/input/terminal_keys.h"
#include "platform/input/typed_line.h"
#include "platform/screen/screen_model.h"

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

// A decoded key as the port reports it; no key within the wait is a TIMEOUT.
inline PortKey as_port_key(const DecodedKey& key) {
    switch (key.kind) {
        case DecodedKey::KEY:
            return {PortKey::KEY, key.code};
        case DecodedKey::ARROW:
            return {PortKey::ARROW, key.code};
        case DecodedKey::END:
            return {PortKey::END, 0};
        case DecodedKey::NONE:
            break;
    }
    return {PortKey::TIMEOUT, 0};
}

// A key as the line editor takes it: its code, LINE_INPUT_END at end of input, LINE_NO_GLYPH
// for a key that types nothing (an arrow).
inline int as_line_key(const PortKey& key) {
    if (key.kind == PortKey::END) {
        return LINE_INPUT_END;
    }
    return key.kind == PortKey::KEY ? key.code : LINE_NO_GLYPH;
}

struct TerminalSize {
    int rows = SCREEN_MIN_ROWS;
    int columns = SCREEN_COLUMNS;
};

// What a backend provides. The core calls it from the game's one thread only.
class ConsolePort {
  public:
    virtual ~ConsolePort() = default;

    // Brings the terminal up to `model` (80 columns and the model's rows; the terminal is at
    // least that large) and returns once it is sent. A terminal that has gone takes it silently.
    virtual void present(const ScreenModel& model) = 0;

    // Shows `text` alone on a cleared terminal, in its default colours: printable text in the
    // port's encoding, lines ended by "\r\n", the cursor after it. What was presented is
    // forgotten.
    virtual void show_notice(std::string_view text) = 0;

    // What the terminal shows can no longer be trusted: the next present draws everything.
    virtual void forget_screen() = 0;

    // Text for the terminal (the notice, the title) is UTF-8; otherwise ASCII.
    virtual bool utf8() const = 0;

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

    // Names the window: printable text in the port's encoding. The port shows it again after a
    // stop and restores the old name at the end.
    virtual void set_title(std::string_view title) = 0;

    // End of input: the core has sent its last frame; the port gives the terminal back and ends
    // the run with status 0. Never returns.
    [[noreturn]] virtual void end_of_input() = 0;
};

class ConsoleCore {
  public:
    explicit ConsoleCore(ConsolePort& port);

    // The seam's operations (console.h), with its contracts.
    // The seam's drawing calls, one glyph at a time for the map: kept inline.
    void set_text_color(int attribute) { model_.set_attribute(attribute); }
    void write_text(std::string_view text) { model_.write(text); }
    void clear_screen() { model_.clear(); }
    void describe_screen(std::string_view words) { model_.describe(words); }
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
    void redraw() { port_.forget_screen(); }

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
    LineEditor editor_;
};
