#pragma once
// What a console backend provides: one ConsolePort, which the console core (screen/console_core.h)
// drives from the game's one thread. The core keeps the screen model and reads typed lines; the
// port only presents the model, moves keys and tells the terminal's size.

#include <string_view>

#include "platform/input/key.h"
#include "platform/screen/screen_model.h"

struct TerminalSize {
    int rows = SCREEN_MIN_ROWS;
    int columns = SCREEN_COLUMNS;
};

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

    // What the player calls what the game is shown in, as the notice of one too small names it.
    virtual const char* screen_name() const { return "terminal"; }

    // Waits at most `timeout_ms` (-1: as long as it takes, using no CPU while idle; 0: only what
    // has already arrived) for one key: a glyph, an arrow, END, TIMEOUT or REDRAW. Keys arrive in
    // the order typed and none is lost or repeated, whatever happens between two reads. REDRAW
    // comes once for each resize or continue (several at once may come as one), before any key
    // that follows it.
    virtual Key read_key(int timeout_ms) = 0;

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
