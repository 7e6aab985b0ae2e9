#pragma once
// The Windows console's input, shared by both of its ports: keys from the console's input events,
// kept in order in a queue of its own so that a sleep can see a resize behind keys typed ahead,
// or decoded from the bytes of input that is a pipe or a file; and the window's size and title.

#include <deque>
#include <string_view>

#include "platform/console_port.h"
#include "platform/input/terminal_keys.h"
#include "platform/windows/console_keys.h"

class WindowsConsoleInput {
  public:
    // As ConsolePort's operations of the same names.
    Key read_key(int timeout_ms);
    TerminalSize size();
    int sleep_ms(int milliseconds);
    void set_title(std::string_view title);
    [[noreturn]] void end_of_input();

  private:
    // Moves every event waiting in the console's input into the queue; false when the input
    // has gone.
    bool take_events();
    // Waits at most `timeout_ms` for input events and queues them.
    void wait_for_events(int timeout_ms);
    void queue(const Key& key);

    std::deque<Key> keys_;
    ConsoleKeyMapper mapper_;
    bool ended_ = false;
    KeyDecoder decoder_;  // input that is no console
};
