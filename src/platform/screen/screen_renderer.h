#pragma once
// Turns a screen model into the bytes that bring a VT terminal (xterm, the Windows console in
// virtual-terminal mode, xterm.js) from what it shows to the model: cursor moves, changed cells,
// a colour sequence where the colour changes, a scroll sequence where the model scrolled. It
// remembers what it sent, so each frame carries only the difference. Cells in, bytes out: it
// makes no system call and knows nothing of the terminal's size beyond the model's rows.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen/screen_model.h"

struct RenderEncoding {
    bool utf8 = true;     // glyphs as UTF-8; otherwise as their closest ASCII character
    bool colours = true;  // colour sequences at all (off: every attribute looks the same)
    // The terminal erases (clear, scroll) in the current background colour. Without it an erased
    // cell shows the terminal's own background, so blank cells are painted one by one.
    bool back_colour_erase = true;
    // The terminal's own background is the console's black (a terminal themed for the game): a
    // black background is sent as the default one, which the terminal keeps out of its cells
    // (xterm.js then draws a row only as far as its last glyph).
    bool black_is_default_background = false;
};

class ScreenRenderer {
  public:
    explicit ScreenRenderer(RenderEncoding encoding = {});

    // What the terminal shows is unknown (at start, after a resize, a stop or anything else
    // drawn over the screen): the next frame clears it and draws every cell.
    void forget();

    // Appends to `out` the bytes that turn what the terminal shows into `model` and leave the
    // cursor at the model's cursor; from then on the model counts as shown. Appends nothing when
    // the terminal already shows the model. The terminal must be at least 80 columns wide and
    // exactly the model's rows high; it keeps its default modes (auto-wrap on, no scroll region).
    void render(const ScreenModel& model, std::string& out);

    const RenderEncoding& encoding() const { return encoding_; }

  private:
    struct Cursor {
        int row = -1;     // -1: unknown
        int column = -1;  // -1: unknown (also after a glyph in the last column)
    };

    bool same(const ScreenCell& shown, const ScreenCell& wanted) const;
    bool shows(int row, int column, const ScreenCell& wanted) const;
    void erased(int first_row, int end_row);
    void scroll(const ScreenModel& model, int count, std::string& out);
    void clear_to(int background, std::string& out);
    void move_to(int row, int column, std::string& out);
    void draw(int row, int column, const ScreenCell& cell, std::string& out);
    void colour_for(const ScreenCell& cell, std::string& out);
    std::size_t colour_cost(const ScreenCell& cell) const;
    std::size_t glyph_size(unsigned char glyph) const;
    ScreenCell& shown(int row, int column) {
        return shown_[static_cast<std::size_t>(row * SCREEN_COLUMNS + column)];
    }
    const ScreenCell& shown(int row, int column) const {
        return shown_[static_cast<std::size_t>(row * SCREEN_COLUMNS + column)];
    }

    RenderEncoding encoding_;
    bool known_ = false;
    int rows_ = 0;
    std::vector<ScreenCell> shown_;
    std::vector<bool> changed_rows_;  // this frame's rows with a cell to send
    // Rows an erase left in the terminal's own background (only without back-colour erase):
    // every cell of them is sent.
    std::vector<bool> erased_rows_;
    Cursor cursor_;
    int foreground_ = -1;  // the terminal's current colours as console colours; -1 unknown
    int background_ = -1;
    std::uint64_t scrolls_ = 0;
    std::uint64_t clears_ = 0;
};
