/*
 * Brings a terminal from the last frame to the current model by appending glyphs and control
 * sequences to a string. render() first repeats the model's scrolling, then compares each row with
 * `shown_`, the record of what the terminal displays, and chooses between a clear and drawing only
 * the changes. draw() sends one cell through move_to() and colour_for(), which compare with the
 * tracked cursor and colours and send only what differs. That record must match what was really
 * sent, so output that bypasses the renderer has to be followed by forget().
 */
#include "platform/screen/screen_renderer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string_view>

#include "platform/screen/cp437.h"

namespace {

// Unchanged cells between two changes are sent again rather than skipped by a cursor move when
// that is cheaper; beyond this many the move always wins.
constexpr int LONGEST_REWRITTEN_GAP = 6;

// Console colour bits (1 blue, 2 green, 4 red) as an ANSI colour number (1 red, 2 green, 4 blue).
int ansi_colour(int bits) {
    return ((bits & 1) << 2) | (bits & 2) | ((bits & 4) >> 2);
}

void append_number(std::string& out, int value) {
    std::array<char, 12> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    out.append(digits.data(), end);
}

// Digits of a value from 0 to 999. The size functions only steer the choice of sequence, but each
// has to agree with its append function, or a longer sequence may be picked.
std::size_t number_size(int value) {
    return value >= 100 ? 3 : value >= 10 ? 2 : 1;
}

// CSI n <final>, n left out where it is 1.
void append_relative(std::string& out, int count, char final_byte) {
    out += "\x1b[";
    if (count != 1) {
        append_number(out, count);
    }
    out += final_byte;
}

std::size_t relative_size(int count) {
    return count == 1 ? 3 : 3 + number_size(count);
}

// Row 4, column 9 is sent as CSI 5;10H, 7 bytes: 3 for the frame, 1 for the row, 1 for the
// semicolon and 2 for the column. The top left needs no numbers and takes 3.
std::size_t absolute_size(int row, int column) {
    std::size_t size = 3;
    if (row > 0 || column > 0) {
        size += number_size(row + 1);
    }
    if (column > 0) {
        size += 1 + number_size(column + 1);
    }
    return size;
}

void append_absolute(std::string& out, int row, int column) {
    out += "\x1b[";
    if (row > 0 || column > 0) {
        append_number(out, row + 1);
    }
    if (column > 0) {
        out += ';';
        append_number(out, column + 1);
    }
    out += 'H';
}

// The cheapest way along a row from a known column (or from column 0 after a carriage return).
std::size_t horizontal_size(int from, int to) {
    if (from == to) {
        return 0;
    }
    if (to > from) {
        return relative_size(to - from);
    }
    return std::min<std::size_t>(static_cast<std::size_t>(from - to), relative_size(from - to));
}

void append_horizontal(std::string& out, int from, int to) {
    if (to > from) {
        append_relative(out, to - from, 'C');
    } else if (to < from) {
        const int count = from - to;
        // A backspace is one byte a cell, so it serves up to 4 cells to the left; 5 cells take the
        // 4 bytes of CSI 5D instead.
        if (static_cast<std::size_t>(count) <= relative_size(count)) {
            out.append(static_cast<std::size_t>(count), '\b');
        } else {
            append_relative(out, count, 'D');
        }
    }
}

}  // namespace

ScreenRenderer::ScreenRenderer(RenderEncoding encoding) : encoding_(encoding) {}

// The negative colours make the next colour_for() send both, and the cleared `known_` makes the
// next render() start from a full clear. `shown_` can stay stale, as that clear overwrites it.
void ScreenRenderer::forget() {
    known_ = false;
    cursor_ = {};
    foreground_ = -1;
    background_ = -1;
}

// Whether two cells look alike, which is looser than being equal: blanks differ only by
// background, and without colours only the glyph counts.
bool ScreenRenderer::same(const ScreenCell& shown, const ScreenCell& wanted) const {
    if (shown == wanted) {
        return true;
    }
    const bool blank = is_blank_glyph(shown.glyph) && is_blank_glyph(wanted.glyph);
    if (!encoding_.colours) {
        return blank || shown.glyph == wanted.glyph;
    }
    if (blank) {
        return (shown.attribute >> 4) == (wanted.attribute >> 4);
    }
    return shown == wanted;
}

// Cells of a row marked in `erased_rows_` count as not shown whatever `shown_` says, so the whole
// row gets drawn.
bool ScreenRenderer::shows(int row, int column, const ScreenCell& wanted) const {
    return !erased_rows_[static_cast<std::size_t>(row)] && same(shown(row, column), wanted);
}

// A terminal that does not erase in the current background leaves these rows in a colour that
// `shown_` does not describe, so they are marked for sending in full.
void ScreenRenderer::erased(int first_row, int end_row) {
    if (encoding_.colours && !encoding_.back_colour_erase) {
        std::fill(erased_rows_.begin() + first_row, erased_rows_.begin() + end_row, true);
    }
}

std::size_t ScreenRenderer::glyph_size(unsigned char glyph) const {
    return encoding_.utf8 ? cp437_utf8(glyph).size() : 1;
}

// The bytes colour_for() would send for this cell, without sending them; the two must change
// together. From grey on black, attribute 0x1F needs CSI 97;44m: 3 + 2 + 2 + 1 = 8 bytes.
std::size_t ScreenRenderer::colour_cost(const ScreenCell& cell) const {
    if (!encoding_.colours) {
        return 0;
    }
    const int fg = cell.attribute & 15;
    const int bg = cell.attribute >> 4;
    const bool need_fg = foreground_ < 0 || (!is_blank_glyph(cell.glyph) && fg != foreground_);
    const bool need_bg = bg != background_;
    if (!need_fg && !need_bg) {
        return 0;
    }
    return 3 + (need_fg ? 2 : 0) + (need_bg ? (bg >= 8 ? 3 : 2) : 0) + (need_fg && need_bg ? 1 : 0);
}

void ScreenRenderer::colour_for(const ScreenCell& cell, std::string& out) {
    if (!encoding_.colours) {
        return;
    }
    const int fg = cell.attribute & 15;
    const int bg = cell.attribute >> 4;
    // A blank does not ask for its foreground, which saves a sequence between words. An unknown
    // foreground is sent even for a blank, because draw() stores `foreground_` in the cell and
    // needs a real value.
    const bool need_fg = foreground_ < 0 || (!is_blank_glyph(cell.glyph) && fg != foreground_);
    const bool need_bg = bg != background_;
    if (!need_fg && !need_bg) {
        return;
    }
    out += "\x1b[";
    if (need_fg) {
        // Attribute 0x1E has foreground 14 and background 1: the bright base 90 plus 3 gives 93,
        // and 40 plus 4 gives 44.
        append_number(out, ((fg & 8) != 0 ? 90 : 30) + ansi_colour(fg));
        foreground_ = fg;
    }
    if (need_fg && need_bg) {
        out += ';';
    }
    if (need_bg) {
        if (bg == 0 && encoding_.black_is_default_background) {
            out += "49";
        } else {
            append_number(out, ((bg & 8) != 0 ? 100 : 40) + ansi_colour(bg));
        }
        background_ = bg;
    }
    out += 'm';
}

// From row 10, column 40 to row 11, column 0 the absolute move takes 5 bytes, down and along 8,
// down and a carriage return 4, and one line end 2, so the line end wins. A tie keeps the earlier
// candidate.
void ScreenRenderer::move_to(int row, int column, std::string& out) {
    if (cursor_.row == row && cursor_.column == column) {
        return;
    }
    // Candidates: an absolute move; from a known row, a vertical move (or line ends) and then a
    // carriage return or a horizontal move along the row.
    enum class Way { ABSOLUTE, VERTICAL_THEN_ALONG, VERTICAL_THEN_RETURN, LINE_ENDS };
    Way best = Way::ABSOLUTE;
    std::size_t best_size = absolute_size(row, column);
    // A negative row means the position is unknown, and only the absolute move works. With a known
    // row but unknown column, as after drawing the last column, the ways that begin from a
    // carriage return remain open.
    if (cursor_.row >= 0) {
        const int rows = row - cursor_.row;
        const std::size_t vertical = rows == 0 ? 0 : relative_size(rows > 0 ? rows : -rows);
        if (cursor_.column >= 0) {
            const std::size_t size = vertical + horizontal_size(cursor_.column, column);
            if (size < best_size) {
                best = Way::VERTICAL_THEN_ALONG;
                best_size = size;
            }
        }
        const std::size_t after_return = vertical + 1 + horizontal_size(0, column);
        if (after_return < best_size) {
            best = Way::VERTICAL_THEN_RETURN;
            best_size = after_return;
        }
        // Line ends only go down, and the target row is on the screen, so they never scroll it.
        if (rows > 0) {
            const std::size_t line_ends =
                2 * static_cast<std::size_t>(rows) + horizontal_size(0, column);
            if (line_ends < best_size) {
                best = Way::LINE_ENDS;
            }
        }
    }
    const int rows = row - cursor_.row;
    switch (best) {
        case Way::ABSOLUTE:
            append_absolute(out, row, column);
            break;
        case Way::VERTICAL_THEN_ALONG:
        case Way::VERTICAL_THEN_RETURN:
            if (rows != 0) {
                append_relative(out, rows > 0 ? rows : -rows, rows > 0 ? 'B' : 'A');
            }
            if (best == Way::VERTICAL_THEN_ALONG) {
                append_horizontal(out, cursor_.column, column);
            } else {
                out += '\r';
                append_horizontal(out, 0, column);
            }
            break;
        case Way::LINE_ENDS:
            for (int i = 0; i < rows; ++i) {
                out += "\r\n";
            }
            append_horizontal(out, 0, column);
            break;
    }
    cursor_ = {row, column};
}

void ScreenRenderer::draw(int row, int column, const ScreenCell& cell, std::string& out) {
    move_to(row, column, out);
    colour_for(cell, out);
    if (encoding_.utf8) {
        out += cp437_utf8(cell.glyph);
    } else {
        out += cp437_ascii(cell.glyph);
    }
    ScreenCell& mine = shown(row, column);
    mine.glyph = cell.glyph;
    // Stores the colours in effect, not those asked for: a blank may have been sent under an older
    // foreground.
    mine.attribute = static_cast<unsigned char>(encoding_.colours ? (background_ << 4) | foreground_
                                                                  : cell.attribute);
    // In the last column the terminal holds the cursor with a wrap pending (or, wider than 80
    // columns, moves on): either way only an absolute move or a carriage return is sure.
    cursor_.column = column == SCREEN_COLUMNS - 1 ? -1 : column + 1;
}

void ScreenRenderer::clear_to(int background, std::string& out) {
    if (encoding_.colours) {
        // The colour goes out before the erase, since a terminal with back colour erase fills with
        // the background then in effect. The erase leaves the cursor where it was, so `cursor_`
        // stays valid.
        colour_for(ScreenCell{' ', static_cast<unsigned char>(background << 4)}, out);
    }
    out += "\x1b[2J";
    const auto blank =
        ScreenCell{' ', static_cast<unsigned char>(encoding_.colours ? background_ << 4 : 0)};
    std::fill(shown_.begin(), shown_.end(), blank);
    erased(0, rows_);
}

// `count` must be from 1 to below the number of rows, which render() checks. The rows that come in
// may differ in background from the model's; the comparison that follows finds and redraws them.
void ScreenRenderer::scroll(const ScreenModel& model, int count, std::string& out) {
    // With the background unknown, the blanks recorded below would get a meaningless attribute, so
    // a colour is settled first.
    if (encoding_.colours && background_ < 0) {
        colour_for(ScreenCell{' ', static_cast<unsigned char>(model.attribute())}, out);
    }
    append_relative(out, count, 'S');
    const auto shift = static_cast<std::ptrdiff_t>(count * SCREEN_COLUMNS);
    std::move(shown_.begin() + shift, shown_.end(), shown_.begin());
    const auto blank =
        ScreenCell{' ', static_cast<unsigned char>(encoding_.colours ? background_ << 4 : 0)};
    std::fill(shown_.end() - shift, shown_.end(), blank);
    // The marks travel with their rows; the rows that come in start unmarked and are then marked
    // by erased() if the terminal needs it.
    std::move(erased_rows_.begin() + count, erased_rows_.end(), erased_rows_.begin());
    std::fill(erased_rows_.end() - count, erased_rows_.end(), false);
    erased(rows_ - count, rows_);
}

void ScreenRenderer::render(const ScreenModel& model, std::string& out) {
    const int rows = model.rows();
    // A new height invalidates the whole record, so both arrays get the new size and forget()
    // forces a clear.
    if (rows != rows_) {
        rows_ = rows;
        shown_.assign(static_cast<std::size_t>(rows * SCREEN_COLUMNS), ScreenCell{});
        erased_rows_.assign(static_cast<std::size_t>(rows), false);
        forget();
    }
    // Scrolling the terminal pays only while some old rows survive: after a clear, or once a full
    // screen of rows has gone by, nothing on it is worth moving.
    if (known_ && model.clear_count() == clears_) {
        const std::uint64_t scrolled = model.scroll_count() - scrolls_;
        if (scrolled > 0 && scrolled < static_cast<std::uint64_t>(rows)) {
            scroll(model, static_cast<int>(scrolled), out);
        }
    }
    scrolls_ = model.scroll_count();
    clears_ = model.clear_count();

    // A clear and the cells that are not blank in the background most cells show, or only the
    // cells that changed: whichever touches fewer cells.
    changed_rows_.assign(static_cast<std::size_t>(rows), false);
    int changed = 0;
    for (int r = 0; r < rows; ++r) {
        // Quick pass for rows equal byte for byte, which holds for cells because they are two
        // bytes without padding. A marked row must not take it, as its record is not reliable.
        if (!erased_rows_[static_cast<std::size_t>(r)] &&
            std::memcmp(model.row_cells(r), &shown(r, 0), SCREEN_COLUMNS * sizeof(ScreenCell)) ==
                0) {
            continue;
        }
        for (int c = 0; c < SCREEN_COLUMNS; ++c) {
            if (!shows(r, c, model.cell(r, c))) {
                ++changed;
                changed_rows_[static_cast<std::size_t>(r)] = true;
            }
        }
        // Looks the same: kept as the model has it, so that the next frame finds it equal at once.
        if (!changed_rows_[static_cast<std::size_t>(r)]) {
            std::copy(model.row_cells(r), model.row_cells(r) + SCREEN_COLUMNS, &shown(r, 0));
        }
    }
    // Beyond what a clear costs, and only then worth counting what would follow it.
    constexpr int CLEAR_COST_IN_CELLS = 8;
    // When the terminal's content is unknown, `changed` was counted against a stale record and
    // means nothing, so the clear happens regardless.
    if (!known_ || changed > CLEAR_COST_IN_CELLS) {
        std::array<int, 16> backgrounds{};
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < SCREEN_COLUMNS; ++c) {
                ++backgrounds[static_cast<std::size_t>(model.cell(r, c).attribute >> 4)];
            }
        }
        int fill = 0;
        // Starting from 0 and replacing only on a strictly larger count, a tie goes to the lower
        // background number.
        for (int b = 1; b < 16; ++b) {
            if (backgrounds[static_cast<std::size_t>(b)] >
                backgrounds[static_cast<std::size_t>(fill)]) {
                fill = b;
            }
        }
        const ScreenCell fill_blank{' ', static_cast<unsigned char>(fill << 4)};
        int drawn_after_clear = 0;
        if (encoding_.colours && !encoding_.back_colour_erase) {
            // `changed` cannot exceed this number, so on such a terminal the test below never
            // chooses a clear for cost; it clears only when the content is unknown.
            drawn_after_clear = rows * SCREEN_COLUMNS;  // every cell is sent after a clear
        } else {
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < SCREEN_COLUMNS; ++c) {
                    drawn_after_clear += same(fill_blank, model.cell(r, c)) ? 0 : 1;
                }
            }
        }
        // With 500 cells changed and 300 left to draw after a clear, 308 is below 500 and the
        // clear wins; with 495 left, 503 is not and the changes are drawn singly.
        if (!known_ || drawn_after_clear + CLEAR_COST_IN_CELLS < changed) {
            clear_to(fill, out);
            // The clear wiped rows that had matched as well, so all of them are gone through
            // again; cells that the clear already got right are passed over by shows().
            changed_rows_.assign(static_cast<std::size_t>(rows), true);
        }
    }
    known_ = true;

    for (int r = 0; r < rows; ++r) {
        if (!changed_rows_[static_cast<std::size_t>(r)]) {
            continue;
        }
        int c = 0;
        while (c < SCREEN_COLUMNS) {
            if (shows(r, c, model.cell(r, c))) {
                ++c;
                continue;
            }
            // Cells just before this one that the cursor would skip: sent again if cheaper.
            if (cursor_.row == r && cursor_.column >= 0 && cursor_.column < c &&
                c - cursor_.column <= LONGEST_REWRITTEN_GAP) {
                // The loop below tries the gap out by moving the tracked colours as draw() would.
                // Nothing has been sent yet, so the real ones are put back before anything is
                // drawn.
                const int saved_fg = foreground_;
                const int saved_bg = background_;
                std::size_t cost = 0;
                for (int g = cursor_.column; g < c; ++g) {
                    const ScreenCell& cell = model.cell(r, g);
                    cost += colour_cost(cell) + glyph_size(cell.glyph);
                    // Follows colour_for(): a blank leaves a known foreground as it is.
                    foreground_ = is_blank_glyph(cell.glyph) && foreground_ >= 0
                                      ? foreground_
                                      : cell.attribute & 15;
                    background_ = cell.attribute >> 4;
                }
                foreground_ = saved_fg;
                background_ = saved_bg;
                // Two plain cells in the current colours cost 2 bytes against 4 for CSI 2C and are
                // sent again. Four cost 4 against 4, and a tie goes to the move.
                if (cost < horizontal_size(cursor_.column, c)) {
                    for (int g = cursor_.column; g < c; ++g) {
                        draw(r, g, model.cell(r, g), out);
                    }
                }
            }
            draw(r, c, model.cell(r, c), out);
            ++c;
        }
        // After drawing, the record may still differ from the model in ways that do not show, such
        // as the foreground of a blank. Taking the model's bytes lets the quick comparison match
        // next time.
        std::copy(model.row_cells(r), model.row_cells(r) + SCREEN_COLUMNS, &shown(r, 0));
        erased_rows_[static_cast<std::size_t>(r)] = false;
    }
    // Comes last because drawing leaves the cursor after the last cell sent; it also runs when no
    // cell changed, so a bare cursor move still reaches the terminal.
    move_to(model.cursor_row(), model.cursor_column(), out);
}
