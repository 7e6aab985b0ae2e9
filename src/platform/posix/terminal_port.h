#pragma once
// The console core's port on a POSIX terminal: frames written to the session's output, keys
// decoded from its input, its size, sleeps, the title. The plain stream reads its keys here too.

#include "platform/input/terminal_keys.h"
#include "platform/screen/console_core.h"
#include "platform/screen/vt_port.h"

class TerminalPort : public VtPort {
  public:
    // `count_frame` hears of every frame sent: its bytes and the write calls it took.
    explicit TerminalPort(void (*count_frame)(std::size_t bytes, int write_calls))
        : count_frame_(count_frame) {}

    Key read_key(int timeout_ms) override;
    TerminalSize size() override;
    int sleep_ms(int milliseconds) override;
    void set_title(std::string_view title) override;
    [[noreturn]] void end_of_input() override;

  protected:
    void write_frame(std::string_view bytes) override;

  private:
    void (*count_frame_)(std::size_t bytes, int write_calls);
    KeyDecoder decoder_;
    bool decoder_ready_ = false;
};
