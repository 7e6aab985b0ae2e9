#pragma once
// The console seam's reads, sleeps and end on the plain stream: keys from a port's input through
// the shared reading, the typed line echoed into the stream when the input is a terminal in key
// mode. Everything the game writes goes to the plain stream (plain_stream.h).

#include <optional>
#include <string>
#include <string_view>

#include "platform/console_port.h"
#include "platform/input/typed_line.h"

class StreamConsole final : private ConsoleReading::Console {
  public:
    // Keys, sleeps and the end from `input` (its read_key with no timeout, its sleep_ms, its
    // end_of_input; redraws are of no use to a stream and are passed over). `echo`: typed lines
    // are echoed into the stream.
    void use(ConsolePort& input, bool echo);

    // The seam's operations (console.h), with its contracts.
    void pause_screen() { reading_.pause(); }
    int read_key() { return reading_.read_key(); }
    std::string read_word() { return reading_.read_word(); }
    std::optional<double> read_number() { return reading_.read_number(); }
    void sleep_ms(int milliseconds);

  private:
    Key wait_key() override;
    void write(std::string_view text) override;
    void typed(char glyph) override;
    void erased(int glyphs) override;
    void ended() override;
    [[noreturn]] void end_of_input() override;

    ConsolePort* input_ = nullptr;
    bool echo_ = false;
    ConsoleReading reading_{*this};
};
