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

#include "platform/console_port.h"
#include "platform/input/typed_line.h"
#include "platform/screen/screen_model.h"

class ConsoleCore final : private ConsoleReading::Console {
  public:
    explicit ConsoleCore(ConsolePort& port);

    // The seam's operations (console.h), with its contracts.
    // The seam's drawing calls, one glyph at a time for the map: kept inline.
    void set_text_color(int attribute) { model_.set_attribute(attribute); }
    void write_text(std::string_view text) { model_.write(text); }
    void clear_screen() { model_.clear(); }
    void describe_screen(std::string_view words) { model_.describe(words); }
    void pause_screen() { reading_.pause(); }
    int read_key() { return reading_.read_key(); }
    std::string read_word() { return reading_.read_word(); }
    std::optional<double> read_number() { return reading_.read_number(); }
    void sleep_ms(int milliseconds);
    void set_window_title(std::string_view title);

    // Sends a frame if the screen changed since the last one (before the program ends, say);
    // nothing, and no wait, while the terminal is too small.
    void show();
    // Forgets what the terminal shows: the next frame redraws everything.
    void redraw() { port_.forget_screen(); }

    const ScreenModel& model() const { return model_; }

  private:
    // What the reading asks of a console: keys (the screen shown first), the echo of typed
    // lines into the model, and the end.
    Key wait_key() override;
    void write(std::string_view text) override { model_.write(text); }
    void typed(char glyph) override { model_.write(std::string_view(&glyph, 1)); }
    void erased(int glyphs) override;
    void ended() override { model_.write("\n"); }
    [[noreturn]] void end_of_input() override { end_run(); }
    [[noreturn]] void end_run();

    void present();
    void show_notice(const TerminalSize& size);

    ConsolePort& port_;
    ScreenModel model_;
    ConsoleReading reading_{*this};
};
