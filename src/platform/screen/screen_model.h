#pragma once
// The game's console as a grid of cells: 80 columns whatever the terminal's width, as many rows
// as the terminal has (at least 24). Text written into it wraps, tabs, breaks lines and scrolls as
// the console the game was made for did. It knows nothing of any terminal; a renderer turns it
// into bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int SCREEN_COLUMNS = 80;
inline constexpr int SCREEN_MIN_ROWS = 24;

// The console's own start attribute: grey on black.
inline constexpr unsigned char SCREEN_START_ATTRIBUTE = 7;

// Two bytes, compared and copied as such.
struct ScreenCell {
    unsigned char glyph = ' ';                         // a code page 437 byte
    unsigned char attribute = SCREEN_START_ATTRIBUTE;  // low nibble foreground, high background
    bool operator==(const ScreenCell&) const = default;
};
static_assert(sizeof(ScreenCell) == 2);

// A glyph that shows nothing but its background: only the background of such a cell matters.
inline bool is_blank_glyph(unsigned char glyph) {
    return glyph == ' ' || glyph == 0x00 || glyph == 0xFF;
}

class ScreenModel {
  public:
    explicit ScreenModel(int rows = SCREEN_MIN_ROWS);

    // Changes the height (never below SCREEN_MIN_ROWS). Rows are added or taken at the bottom;
    // when the cursor would fall off, the screen scrolls up far enough to keep it.
    void resize(int rows);

    // Attribute of everything written from now on, blanks made by a clear or a scroll included.
    void set_attribute(int attribute) { attribute_ = static_cast<unsigned char>(attribute & 0xFF); }
    int attribute() const { return attribute_; }

    // Code page 437 text. '\n' starts the next row, '\r' goes to column 0, '\t' to the next
    // multiple of 8 (at most the last column); every other byte is a glyph.
    // The 80th glyph of a row leaves the cursor on it with a wrap pending: the next glyph starts
    // the next row, a '\n' just ends the row (80 glyphs and a line end make one row, not two).
    void write(std::string_view text) {
        // The map is drawn a glyph at a time: one glyph that neither ends nor wraps a row.
        if (text.size() == 1 && !wrap_pending_ && column_ < SCREEN_COLUMNS - 1) {
            const auto glyph = static_cast<unsigned char>(text[0]);
            if (glyph != '\n' && glyph != '\r' && glyph != '\t') {
                at(row_, column_++) = ScreenCell{glyph, attribute_};
                return;
            }
        }
        write_any(text);
    }

    // Blanks every cell in the current attribute and puts the cursor at the top left.
    void clear();

    // Takes back the glyph before the cursor (typed-line editing): it becomes a blank and the
    // cursor stands on it, on the row above when the cursor is at column 0.
    void erase_back();

    // Words that say what the screen shows (the console seam's describe_screen). They stand for
    // the rows written since the last clear, from the top to the cursor's row; a scroll takes
    // rows off the top with the screen, a clear forgets them. Each call is a new
    // description, in the same words or not.
    void describe(std::string_view words);
    const std::string& description() const { return description_; }
    // The top rows the description stands for; 0 when there is none.
    int described_rows() const { return described_rows_; }
    // Descriptions made since the start.
    std::uint64_t description_count() const { return descriptions_; }

    int rows() const { return rows_; }
    const ScreenCell& cell(int row, int column) const {
        return cells_[static_cast<std::size_t>(row * SCREEN_COLUMNS + column)];
    }
    // The row's 80 cells, left to right.
    const ScreenCell* row_cells(int row) const {
        return &cells_[static_cast<std::size_t>(row * SCREEN_COLUMNS)];
    }
    int cursor_row() const { return row_; }
    int cursor_column() const { return column_; }

    // Rows scrolled off the top since the start, and clears since the start: a renderer that
    // remembers them knows what happened between two frames.
    std::uint64_t scroll_count() const { return scrolls_; }
    std::uint64_t clear_count() const { return clears_; }

  private:
    ScreenCell& at(int row, int column) {
        return cells_[static_cast<std::size_t>(row * SCREEN_COLUMNS + column)];
    }
    void write_any(std::string_view text);
    void put(unsigned char glyph);
    void put_run(std::string_view glyphs);
    void line_feed();
    void scroll_up(int count);
    void forget_description();

    int rows_;
    std::vector<ScreenCell> cells_;
    int row_ = 0;
    int column_ = 0;
    bool wrap_pending_ = false;
    unsigned char attribute_ = SCREEN_START_ATTRIBUTE;
    std::uint64_t scrolls_ = 0;
    std::uint64_t clears_ = 0;
    std::string description_;
    int described_rows_ = 0;
    std::uint64_t descriptions_ = 0;
};
