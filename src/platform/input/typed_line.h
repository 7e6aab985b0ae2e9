#pragma once
// Typed lines, the same for every console backend: how keys edit one, and what it means.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/key.h"

// The first word of a typed line (blanks and tabs separate words); empty when it holds none.
std::string_view first_word(std::string_view line);

// The first word of the first line `next_line` gives that holds one; nullopt once it gives no
// more lines (end of input).
std::optional<std::string> first_word_of_lines(const std::function<bool(std::string&)>& next_line);

// What the pause writes before it waits for a key; a line end follows the key.
inline constexpr std::string_view PAUSE_PROMPT = "Press any key to continue . . . ";

// The line read whole as a finite decimal number, blanks around it allowed; nullopt for an empty
// line, a word, a number with anything after it, "nan" or "inf".
std::optional<double> parse_typed_number(std::string_view line);

// Where a line is shown while it is typed.
class LineEcho {
  public:
    virtual void typed(char glyph) = 0;   // a glyph was added at the end
    virtual void erased(int glyphs) = 0;  // so many glyphs were taken back from the end
    virtual void ended() = 0;             // Enter: the line is done
  protected:
    ~LineEcho() = default;
};

// The one editor of typed lines, for consoles that read keys one at a time (no terminal line
// mode): a glyph is typed, Backspace (8 or 127) takes one back, Ctrl-U all, Enter (13 or 10)
// ends the line, Ctrl-D on an empty line ends the input; other keys do nothing.
class LineEditor {
  public:
    // Reads keys from `next_key` into `line` until Enter, showing every edit on `echo`. False at
    // end of input with nothing typed, or at Ctrl-D on an empty line (then input_ended()); a
    // line cut off by the end of input is returned as it stands.
    bool read_line(std::string& line, const std::function<Key()>& next_key, LineEcho& echo);

    // True when `key` is the line feed of a carriage return and line feed pair whose return just
    // ended a line: the same Enter, to be dropped. Every key read after a line goes through this.
    bool pairs_with_last_enter(Key key);

    // Ctrl-D ended a line: every later read is at end of input.
    bool input_ended() const { return input_ended_; }

  private:
    bool ended_by_return_ = false;
    bool input_ended_ = false;
};

// The reading half of a console on keys: the pause, a key, a word or a number, with typed lines
// edited by one LineEditor and the line feed of a carriage return and line feed pair dropped.
// A console provides only its keys, its echo and its end.
class ConsoleReading {
  public:
    class Console : public LineEcho {
      public:
        // The next key, waiting as long as it takes: a glyph, an arrow or END.
        virtual Key wait_key() = 0;
        // Writes the pause's prompt or its line end.
        virtual void write(std::string_view text) = 0;
        // End of input: the console ends the run. Never returns.
        [[noreturn]] virtual void end_of_input() = 0;

      protected:
        ~Console() = default;
    };

    explicit ConsoleReading(Console& console) : console_(console) {}

    // The seam's reads (console.h), with its contracts.
    void pause();
    int read_key();
    std::string read_word();
    std::optional<double> read_number();

  private:
    // The next key with the pair's line feed dropped; END once the input has ended.
    Key key();
    // The same, ending the run at end of input.
    Key next_key();
    [[noreturn]] void end_run();
    bool read_line(std::string& line);

    Console& console_;
    LineEditor editor_;
};
