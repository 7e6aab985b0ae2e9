#pragma once
// The least a screen needs on an ANSI terminal, in bytes: every glyph's UTF-8 bytes, the line
// ends and tabs, one clear, and a colour sequence only where the colour of what shows changes (a
// blank needs only its background). The backend's real output is held against it. An attribute
// of -1 is a terminal whose colours are unknown.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/screen/cp437.h"
#include "platform/screen/screen_model.h"

class LeastScreen {
  public:
    // The terminal's colours before the screen, as a console attribute.
    explicit LeastScreen(int attribute)
        : foreground_(attribute < 0 ? -1 : attribute & 15),
          background_(attribute < 0 ? -1 : attribute >> 4 & 15) {}

    // "\x1b[2J\x1b[H", in the background the clear shows.
    void clear(int attribute) {
        need(-1, attribute >> 4 & 15);
        bytes_ += 7;
    }

    void control() { ++bytes_; }

    void glyph(std::size_t utf8_bytes, bool blank, int attribute) {
        need(blank ? -1 : attribute & 15, attribute >> 4 & 15);
        bytes_ += utf8_bytes;
    }

    std::uint64_t bytes() const { return bytes_; }

  private:
    // The shortest sequence that sets what differs: "\x1b[" 3x or 9x, ";", 4x or 10x, "m".
    void need(int foreground, int background) {
        const bool fg = foreground >= 0 && foreground != foreground_;
        const bool bg = background != background_;
        if (!fg && !bg) {
            return;
        }
        bytes_ += 3;
        if (fg) {
            bytes_ += 2;
            foreground_ = foreground;
        }
        if (bg) {
            bytes_ += background >= 8 ? 3 : 2;
            background_ = background;
        }
        if (fg && bg) {
            bytes_ += 1;
        }
    }

    int foreground_;
    int background_;
    std::uint64_t bytes_ = 0;
};

// The least bytes that turn a terminal showing `before` into `after` (both 80 columns, the same
// rows): for each run of changed cells a cursor move (3 bytes, the shortest there is; none when
// the run starts where the last one ended), the run's glyphs (blanks within a run as 1 byte), a
// colour sequence (5 bytes, the shortest) where a glyph's colour differs from the last one sent,
// and a move back to the prompt (3 bytes) unless the last run ended there. A blank is changed
// only where its background is.
inline std::uint64_t least_change_bytes(const ScreenModel& before, const ScreenModel& after) {
    const auto same = [](const ScreenCell& a, const ScreenCell& b) {
        if (is_blank_glyph(a.glyph) && is_blank_glyph(b.glyph)) {
            return (a.attribute >> 4) == (b.attribute >> 4);
        }
        return a == b;
    };
    std::uint64_t bytes = 0;
    int colour = -1;
    int end_row = -1;
    int end_column = -1;
    for (int r = 0; r < after.rows(); ++r) {
        for (int c = 0; c < SCREEN_COLUMNS; ++c) {
            const ScreenCell& cell = after.cell(r, c);
            if (same(before.cell(r, c), cell)) {
                continue;
            }
            if (r != end_row || c != end_column) {
                bytes += 3;
            }
            if (!is_blank_glyph(cell.glyph) && cell.attribute != colour) {
                bytes += 5;
                colour = cell.attribute;
            }
            bytes += cp437_utf8(cell.glyph).size();
            end_row = r;
            end_column = c + 1;
        }
    }
    if (bytes > 0 && (after.cursor_row() != end_row || after.cursor_column() != end_column)) {
        bytes += 3;
    }
    return bytes;
}

// The least bytes of a whole screen drawn on a terminal in an unknown state: a clear in the
// background most cells show, then every row up to its last cell that is no plain blank, rows
// ended by a line end, colours as LeastScreen prices them.
inline std::uint64_t least_screen_bytes(const ScreenModel& model) {
    int counts[16] = {};
    for (int r = 0; r < model.rows(); ++r) {
        for (int c = 0; c < SCREEN_COLUMNS; ++c) {
            ++counts[model.cell(r, c).attribute >> 4];
        }
    }
    int fill = 0;
    for (int b = 1; b < 16; ++b) {
        fill = counts[b] > counts[fill] ? b : fill;
    }
    LeastScreen least(-1);
    least.clear(fill << 4);
    for (int r = 0; r < model.rows(); ++r) {
        int last = -1;
        for (int c = 0; c < SCREEN_COLUMNS; ++c) {
            const ScreenCell& cell = model.cell(r, c);
            if (!is_blank_glyph(cell.glyph) || (cell.attribute >> 4) != fill) {
                last = c;
            }
        }
        for (int c = 0; c <= last; ++c) {
            const ScreenCell& cell = model.cell(r, c);
            least.glyph(cp437_utf8(cell.glyph).size(), is_blank_glyph(cell.glyph), cell.attribute);
        }
        least.control();
    }
    return least.bytes();
}
