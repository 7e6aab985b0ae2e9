/*
 * Runs terminal output through libvterm and reads back the screen it produces. Bytes given to
 * feed() change the state held by vt_, and the glyph, attribute and cursor queries read that state
 * afresh on each call. Glyphs come back as UTF-8 and colours as console attributes.
 */
#include "vterm_screen.h"

#include <vterm.h>

namespace {

// An ANSI colour index (1 red, 2 green, 4 blue, 8 bright) as console colour bits (4 red, 1 blue).
int console_colour(const VTermColor& colour, int fallback) {
    // Default and RGB colours carry no palette index, so the caller's fallback stands in.
    if (!VTERM_COLOR_IS_INDEXED(&colour)) {
        return fallback;
    }
    const int index = colour.indexed.idx;
    // Swaps bits 0 and 2: index 12, bright blue, gives 1, and the bright bit makes it 9.
    const int bits = ((index & 1) << 2) | (index & 2) | ((index & 4) >> 2);
    return bits | (index & 8);
}

void append_utf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Three bytes: 0x2554 becomes E2 95 94.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

VtermScreen::VtermScreen(int rows, int columns)
    : vt_(vterm_new(rows, columns)), rows_(rows), columns_(columns) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    // A hard reset, needed before the first feed to initialise the screen.
    vterm_screen_reset(screen_, 1);
}

VtermScreen::~VtermScreen() {
    vterm_free(vt_);
}

void VtermScreen::feed(std::string_view bytes) {
    vterm_input_write(vt_, bytes.data(), bytes.size());
}

void VtermScreen::resize(int rows, int columns) {
    vterm_set_size(vt_, rows, columns);
    rows_ = rows;
    columns_ = columns;
}

std::string VtermScreen::glyph(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
    std::string out;
    // An empty cell holds no character; a space makes it equal to a written blank.
    if (cell.chars[0] == 0) {
        return " ";
    }
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
        append_utf8(out, cell.chars[i]);
    }
    return out;
}

int VtermScreen::attribute(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
    // The shift binds before the OR: foreground 15 on background 1 gives 0x1F.
    return console_colour(cell.fg, 7) | console_colour(cell.bg, 0) << 4;
}

int VtermScreen::cursor_row() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.row;
}

int VtermScreen::cursor_column() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.col;
}
