#pragma once
// The console core's port on the Windows console: frames as control sequences, or drawn through
// the console's own calls where it reads none; keys from the console's input events, kept in
// order in a queue of the port's own so that a sleep can see a resize behind keys typed ahead.

#include <deque>
#include <optional>

#include "platform/screen/console_core.h"
#include "platform/windows/console_cells.h"
#include "platform/windows/console_keys.h"

class WindowsConsolePort : public ConsolePort {
  public:
    // Frames go out as they are unless `painter` is given, which then draws `core`'s model.
    void draw_cells(CellsPainter painter, const ConsoleCore& core);

    void write_frame(std::string_view bytes) override;
    PortKey read_key(int timeout_ms) override;
    TerminalSize size() override;
    int sleep_ms(int milliseconds) override;
    void set_title(std::string_view title) override;
    [[noreturn]] void end_of_input() override;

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
    std::optional<CellsPainter> painter_;
    const ConsoleCore* core_ = nullptr;
};
