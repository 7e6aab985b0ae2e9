/*
 * Keeps the cell grid, the cursor and the description in step as text is written. write_any splits
 * text into controls and glyph runs; put_run stores a run in bulk and leaves the last column to
 * put, which sets the pending wrap that the next glyph resolves through line_feed. Rows leave the
 * top only through scroll_up, so the scroll count and the described rows are adjusted there.
 */
#include "platform/screen/screen_model.h"

#include <algorithm>
#include <cstring>

ScreenModel::ScreenModel(int rows)
    : rows_(std::max(rows, SCREEN_MIN_ROWS)),
      cells_(static_cast<std::size_t>(rows_ * SCREEN_COLUMNS)) {}

void ScreenModel::resize(int rows) {
    rows = std::max(rows, SCREEN_MIN_ROWS);
    if (rows == rows_) {
        return;
    }
    if (row_ >= rows) {
        // Must come before the cells are cut, while the rows at the bottom still exist. With the
        // cursor on row 28 and a new height of 24, the screen scrolls by 5 and the cursor lands on
        // row 23.
        scroll_up(row_ - rows + 1);
        row_ = rows - 1;
    }
    cells_.resize(static_cast<std::size_t>(rows * SCREEN_COLUMNS), ScreenCell{' ', attribute_});
    rows_ = rows;
    described_rows_ = std::min(described_rows_, rows_);
}

void ScreenModel::describe(std::string_view words) {
    description_.assign(words);
    // The cursor's row counts only once something has moved the cursor along it: at row 5, column
    // 0 gives 5 rows and column 3 gives 6.
    described_rows_ = row_ + (column_ > 0 || wrap_pending_ ? 1 : 0);
    ++descriptions_;
}

void ScreenModel::forget_description() {
    description_.clear();
    described_rows_ = 0;
}

namespace {

bool is_control(char c) {
    return c == '\n' || c == '\r' || c == '\t';
}

}  // namespace

void ScreenModel::write_any(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t run = i;
        while (run < text.size() && !is_control(text[run])) {
            ++run;
        }
        if (run > i) {
            put_run(text.substr(i, run - i));
            i = run;
            continue;
        }
        switch (text[i++]) {
            case '\n':
                wrap_pending_ = false;
                column_ = 0;
                line_feed();
                break;
            case '\r':
                wrap_pending_ = false;
                column_ = 0;
                break;
            case '\t':
                wrap_pending_ = false;
                // From column 10 the cursor goes to 16; from column 75 the next stop would be 80,
                // so it stays at 79.
                column_ = std::min((column_ / 8 + 1) * 8, SCREEN_COLUMNS - 1);
                break;
            default:
                break;
        }
    }
}

void ScreenModel::clear() {
    // One row filled, then copied down: a byte copy runs far faster than a fill of pairs.
    std::fill_n(cells_.begin(), SCREEN_COLUMNS, ScreenCell{' ', attribute_});
    for (int r = 1; r < rows_; ++r) {
        std::memcpy(&at(r, 0), &at(0, 0), SCREEN_COLUMNS * sizeof(ScreenCell));
    }
    row_ = 0;
    column_ = 0;
    wrap_pending_ = false;
    ++clears_;
    forget_description();
}

void ScreenModel::erase_back() {
    // With a wrap pending the cursor still stands on the last glyph, so that cell is blanked
    // without moving.
    if (wrap_pending_) {
        wrap_pending_ = false;
    } else if (column_ > 0) {
        --column_;
    } else if (row_ > 0) {
        --row_;
        column_ = SCREEN_COLUMNS - 1;
    } else {
        return;
    }
    at(row_, column_) = ScreenCell{' ', attribute_};
}

void ScreenModel::put_run(std::string_view glyphs) {
    while (!glyphs.empty()) {
        if (wrap_pending_) {
            put(static_cast<unsigned char>(glyphs.front()));
            glyphs.remove_prefix(1);
            continue;
        }
        // Up to the last column; the glyph there goes through put for its pending wrap.
        const auto room = static_cast<std::size_t>(SCREEN_COLUMNS - 1 - column_);
        // Zero when the cursor is in the last column. Five glyphs from column 78 put one here and
        // one in column 79 through put; the third wraps, and the last two follow in bulk.
        const std::size_t count = std::min(room, glyphs.size());
        ScreenCell* cell = &at(row_, column_);
        for (std::size_t k = 0; k < count; ++k) {
            cell[k] = ScreenCell{static_cast<unsigned char>(glyphs[k]), attribute_};
        }
        column_ += static_cast<int>(count);
        glyphs.remove_prefix(count);
        if (!glyphs.empty()) {
            put(static_cast<unsigned char>(glyphs.front()));
            glyphs.remove_prefix(1);
        }
    }
}

void ScreenModel::put(unsigned char glyph) {
    if (wrap_pending_) {
        wrap_pending_ = false;
        column_ = 0;
        line_feed();
    }
    at(row_, column_) = ScreenCell{glyph, attribute_};
    if (column_ == SCREEN_COLUMNS - 1) {
        wrap_pending_ = true;
    } else {
        ++column_;
    }
}

void ScreenModel::line_feed() {
    if (row_ == rows_ - 1) {
        scroll_up(1);
    } else {
        ++row_;
    }
}

void ScreenModel::scroll_up(int count) {
    const auto shift = static_cast<std::ptrdiff_t>(count * SCREEN_COLUMNS);
    // Moving towards the front is correct for overlapping ranges. `count` must not exceed rows_,
    // or the iterators leave the vector.
    std::move(cells_.begin() + shift, cells_.end(), cells_.begin());
    std::fill(cells_.end() - shift, cells_.end(), ScreenCell{' ', attribute_});
    scrolls_ += static_cast<std::uint64_t>(count);
    described_rows_ = std::max(0, described_rows_ - count);
    if (described_rows_ == 0) {
        description_.clear();
    }
}
