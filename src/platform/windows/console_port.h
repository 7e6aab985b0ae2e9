#pragma once
// The console core's port on the Windows console: the model presented as control sequences, or
// drawn through the console's own calls where the console reads none; keys from the console's
// input events, kept in order in a queue of the port's own so that a sleep can see a resize
// behind keys typed ahead, or decoded from the bytes of input that is a pipe or a file. The
// plain stream reads its keys here too.

#include <deque>
#include <optional>

#include "platform/screen/console_core.h"
#include "platform/screen/vt_port.h"
#include "platform/windows/console_cells.h"
#include "platform/windows/console_keys.h"

class WindowsConsolePort : public VtPort {
  public:
    // From now on the model is drawn by `painter`, not sent as control sequences.
    void draw_cells(CellsPainter painter) { painter_.emplace(painter); }

    void present(const ScreenModel& model) override;
    void show_notice(std::string_view text) override;
    void forget_screen() override;
    const char* screen_name() const override { return "window"; }
    PortKey read_key(int timeout_ms) override;
    TerminalSize size() override;
    int sleep_ms(int milliseconds) override;
    void set_title(std::string_view title) override;
    [[noreturn]] void end_of_input() override;

  protected:
    void write_frame(std::string_view bytes) override;

  private:
    // Moves every event waiting in the console's input into the queue; false when the input
    // has gone.
    bool take_events();
    // Waits at most `timeout_ms` for input events and queues them.
    void wait_for_events(int timeout_ms);
    void queue(const PortKey& key);

    std::deque<PortKey> keys_;
    ConsoleKeyMapper mapper_;
    bool ended_ = false;
    KeyDecoder decoder_;  // input that is no console
    std::optional<CellsPainter> painter_;
};
