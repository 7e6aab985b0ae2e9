#pragma once
// What a player's terminal shows, for the tests that run the real program in a pseudo-terminal:
// fed the program's output bytes, a terminal emulator (libvterm, an xterm-like screen) keeps the
// screen cell by cell with its colours, the window title, the alternate screen, and a log of the
// rows each piece of output changed, so that screens shown only for a moment can still be
// checked.

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

struct ShownCell {
    std::string glyph = " ";  // one character as UTF-8; empty right of a double-width one
    int attribute = 7;        // as a console attribute: low nibble foreground, high background
    bool default_background = false;  // the terminal's own background (counted as black above)
};

// How the terminal erases (clears, scrolls): in the background colour in force, as xterm does
// (back-colour erase), or in its own default background, as GNU screen does by default.
enum class TerminalErase { IN_CURRENT_BACKGROUND, IN_DEFAULT_BACKGROUND };

// Where a text stands on the screen, counted in characters from the top left.
struct ScreenPosition {
    int row = -1;
    int column = -1;
    bool found() const { return row >= 0; }
};

class TerminalScreen {
  public:
    // With TerminalErase::IN_DEFAULT_BACKGROUND an erasing sequence must arrive whole in one feed.
    TerminalScreen(int rows, int columns,
                   TerminalErase erase = TerminalErase::IN_CURRENT_BACKGROUND);
    ~TerminalScreen();
    TerminalScreen(const TerminalScreen&) = delete;
    TerminalScreen& operator=(const TerminalScreen&) = delete;

    // Interprets output bytes; a sequence split between two calls is continued.
    void feed(std::string_view bytes);
    // The terminal's window changes size (the program is told separately).
    void resize(int rows, int columns);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    // One row as text, without trailing blanks.
    std::string row_text(int row) const;
    // The whole screen, rows joined by line ends, trailing blank rows dropped.
    std::string text() const;
    // Every cell's glyph and attribute: equal snapshots look the same to the player.
    std::string snapshot() const;
    ScreenPosition find(std::string_view text) const;
    const ShownCell& cell(int row, int column) const;
    int cursor_row() const;
    int cursor_column() const;
    // `text` stands on the cursor's row and ends just before the cursor (on the cursor when it
    // ends in the last column): the program waits right after it.
    bool just_before_cursor(std::string_view text) const;

    // For every piece of output fed, the rows it changed, as they then read (one line each), in
    // the order fed: everything shown since the start, though later output changed it.
    const std::string& log() const { return log_; }
    const std::string& title() const { return title_; }
    bool alternate_screen() const { return alternate_; }

    // libvterm's callbacks.
    void damaged(int start_row, int end_row);
    void property(int property, const void* value);

  private:
    void refresh();
    void write_to_terminal(std::string_view bytes);

    VTerm* vt_;
    VTermScreen* screen_;
    int rows_;
    int columns_;
    std::vector<ShownCell> cells_;
    std::set<int> damaged_rows_;
    std::string pending_;  // the first bytes of a character whose last ones have not come
    std::string log_;
    std::string title_;
    bool alternate_ = false;
    TerminalErase erase_;
};
