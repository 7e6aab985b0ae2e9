#pragma once
// The console core's port on a POSIX terminal: frames written to the session's output, keys
// decoded from its input, its size, sleeps, the title.

#include "platform/input/terminal_keys.h"
#include "platform/screen/console_core.h"

class TerminalPort : public ConsolePort {
  public:
    void write_frame(std::string_view bytes) override;
    PortKey read_key(int timeout_ms) override;
    TerminalSize size() override;
    int sleep_ms(int milliseconds) override;
    void set_title(std::string_view title) override;
    [[noreturn]] void end_of_input() override;

  private:
    KeyDecoder decoder_;
    bool decoder_ready_ = false;
};
