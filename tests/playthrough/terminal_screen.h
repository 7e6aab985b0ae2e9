#pragma once
// A small model of the terminal the game runs in (an xterm-like screen of fixed size): fed the
// program's output bytes, it keeps what a player would see, cell by cell with its colours, and a
// log of all text written, so that screens shown only for a moment can still be checked.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct ScreenCell {
    std::string glyph = " ";  // one character as UTF-8
    int attribute = 7;        // as a console attribute: low nibble foreground, high background
};

// Where a text stands on the screen, counted in characters from the top left.
struct ScreenPosition {
    int row = -1;
    int column = -1;
    bool found() const { return row >= 0; }
};

class TerminalScreen {
  public:
    TerminalScreen(int rows, int columns);

    // Interprets output bytes; a sequence split between two calls is continued.
    void feed(std::string_view bytes);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    // One row as text, without trailing blanks.
    std::string row_text(int row) const;
    // The whole screen, rows joined by line ends, trailing blank rows dropped.
    std::string text() const;
    // Every cell's glyph and attribute: equal snapshots look the same to the player.
    std::string snapshot() const;
    ScreenPosition find(std::string_view text) const;
    const ScreenCell& cell(int row, int column) const;

    // Every character written since the start, with line ends, tabs and carriage returns kept as
    // they were sent and control sequences left out. Clears and cursor moves do not remove text.
    const std::string& log() const { return log_; }
    const std::string& title() const { return title_; }
    bool alternate_screen() const { return alternate_; }

  private:
    enum class State { TEXT, ESCAPE, CSI, OSC, OSC_ESCAPE };

    void put(std::string glyph);
    void control(unsigned char byte);
    void csi(char final_byte);
    void select_graphic_rendition();
    void line_feed();
    void erase(int from_row, int from_column, int to_row, int to_column);
    std::vector<int> parameters() const;

    int rows_;
    int columns_;
    std::vector<ScreenCell> cells_;
    std::vector<ScreenCell> saved_cells_;  // the main screen while the alternate one shows
    int row_ = 0;
    int column_ = 0;
    bool wrap_pending_ = false;
    bool alternate_ = false;
    int foreground_ = 7;
    int background_ = 0;
    State state_ = State::TEXT;
    std::string sequence_;  // the parameter bytes of the control sequence being read
    std::string utf8_;      // a character whose bytes have not all arrived
    std::size_t utf8_left_ = 0;
    std::string log_;
    std::string title_;
};
