#pragma once
// Typed lines, the same for every console backend: how keys edit one, and what it means.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The first word of a typed line (blanks and tabs separate words); empty when it holds none.
std::string_view first_word(std::string_view line);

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

// What a key source gives the editor besides a key code 0 to 255.
inline constexpr int LINE_INPUT_END = -1;  // the input has ended
inline constexpr int LINE_NO_GLYPH = -2;   // a key that types nothing (an arrow)

// The one editor of typed lines, for consoles that read keys one at a time (no terminal line
// mode): a glyph is typed, Backspace (8 or 127) takes one back, Ctrl-U all, Enter (13 or 10)
// ends the line, Ctrl-D on an empty line ends the input; other keys do nothing.
class LineEditor {
  public:
    // Reads keys from `next_key` into `line` until Enter, showing every edit on `echo`. False at
    // end of input with nothing typed, or at Ctrl-D on an empty line (then input_ended()); a
    // line cut off by the end of input is returned as it stands.
    bool read_line(std::string& line, const std::function<int()>& next_key, LineEcho& echo);

    // True when `key` is the line feed of a carriage return and line feed pair whose return just
    // ended a line: the same Enter, to be dropped. Every key read after a line goes through this.
    bool pairs_with_last_enter(int key);

    // Ctrl-D ended a line: every later read is at end of input.
    bool input_ended() const { return input_ended_; }

  private:
    bool ended_by_return_ = false;
    bool input_ended_ = false;
};
