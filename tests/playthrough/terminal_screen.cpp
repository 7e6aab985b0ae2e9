#include "terminal_screen.h"

#include <vterm.h>

#include <cstdint>
#include <string>

namespace {

// An ANSI colour index (1 red, 2 green, 4 blue, 8 bright) as console colour bits (1 blue, 2
// green, 4 red, 8 bright); the terminal's default colours as grey on black.
int console_colour(const VTermColor& colour, int fallback) {
    if (!VTERM_COLOR_IS_INDEXED(&colour)) {
        return fallback;
    }
    const int index = colour.indexed.idx;
    return ((index & 1) << 2) | (index & 2) | ((index & 4) >> 2) | (index & 8);
}

void append_utf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

int on_damage(VTermRect rect, void* user) {
    static_cast<TerminalScreen*>(user)->damaged(rect.start_row, rect.end_row);
    return 1;
}

int on_property(VTermProp property, VTermValue* value, void* user) {
    static_cast<TerminalScreen*>(user)->property(property, value);
    return 1;
}

const VTermScreenCallbacks CALLBACKS = {
    on_damage, nullptr, nullptr, on_property, nullptr, nullptr, nullptr, nullptr,
};

}  // namespace

TerminalScreen::TerminalScreen(int rows, int columns, TerminalErase erase)
    : vt_(vterm_new(rows, columns)),
      rows_(rows),
      columns_(columns),
      cells_(static_cast<std::size_t>(rows * columns)),
      erase_(erase) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_set_callbacks(screen_, &CALLBACKS, this);
    vterm_screen_reset(screen_, 1);
    damaged_rows_.clear();
}

TerminalScreen::~TerminalScreen() {
    vterm_free(vt_);
}

void TerminalScreen::feed(std::string_view bytes) {
    // libvterm takes a character split between two writes as two bad ones: the start of a
    // character whose bytes have not all arrived waits for the next feed.
    std::string text = pending_;
    text += bytes;
    std::size_t complete = text.size();
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto b = static_cast<unsigned char>(text[text.size() - back]);
        if ((b & 0xC0) == 0xC0) {
            const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
            if (length > back) {
                complete = text.size() - back;
            }
            break;
        }
        if ((b & 0xC0) != 0x80) {
            break;
        }
    }
    pending_ = text.substr(complete);
    write_to_terminal(std::string_view(text).substr(0, complete));
    vterm_screen_flush_damage(screen_);
    refresh();
    const int cursor = cursor_row();
    // The cursor's row too: a prompt's last blank may have wrapped onto it unwritten.
    if (!damaged_rows_.empty()) {
        damaged_rows_.insert(cursor);
    }
    for (const int row : damaged_rows_) {
        std::string line = row_text(row);
        // The blanks of a prompt the cursor waits after are part of what was shown (in the last
        // column the cursor stands on the prompt's last cell).
        if (row == cursor) {
            const int end = cursor_column() == columns_ - 1 ? columns_ : cursor_column();
            for (int c = static_cast<int>(line.size()); c < end; ++c) {
                line += ' ';
            }
        }
        log_ += line;
        // A row written to its last column reads on into the next one, as a wrapped line does.
        const bool wraps = cell(row, columns_ - 1).glyph != " " && damaged_rows_.contains(row + 1);
        if (!wraps) {
            log_ += '\n';
        }
    }
    damaged_rows_.clear();
}

// libvterm erases in the background in force. A terminal without back-colour erase is played
// by switching to the default background around each erasing sequence (erase in display or
// line, scroll, erase, insert or delete characters or lines), then back.
void TerminalScreen::write_to_terminal(std::string_view bytes) {
    if (erase_ == TerminalErase::IN_CURRENT_BACKGROUND) {
        vterm_input_write(vt_, bytes.data(), bytes.size());
        return;
    }
    std::size_t done = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] != '\x1b' || bytes[i + 1] != '[') {
            continue;
        }
        std::size_t end = i + 2;
        while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7E)) {
            ++end;
        }
        if (end == bytes.size()) {
            break;
        }
        if (std::string_view("JKSTXLM@P").find(bytes[end]) == std::string_view::npos) {
            i = end;
            continue;
        }
        vterm_input_write(vt_, bytes.data() + done, i - done);
        VTermValue background{};
        vterm_state_get_penattr(vterm_obtain_state(vt_), VTERM_ATTR_BACKGROUND, &background);
        vterm_input_write(vt_, "\x1b[49m", 5);
        vterm_input_write(vt_, bytes.data() + i, end + 1 - i);
        std::string restore;
        if (VTERM_COLOR_IS_INDEXED(&background.color) &&
            !VTERM_COLOR_IS_DEFAULT_BG(&background.color)) {
            restore = "\x1b[48;5;" + std::to_string(background.color.indexed.idx) + "m";
        } else if (VTERM_COLOR_IS_RGB(&background.color) &&
                   !VTERM_COLOR_IS_DEFAULT_BG(&background.color)) {
            restore = "\x1b[48;2;" + std::to_string(background.color.rgb.red) + ";" +
                      std::to_string(background.color.rgb.green) + ";" +
                      std::to_string(background.color.rgb.blue) + "m";
        }
        vterm_input_write(vt_, restore.data(), restore.size());
        done = end + 1;
        i = end;
    }
    vterm_input_write(vt_, bytes.data() + done, bytes.size() - done);
}

void TerminalScreen::resize(int rows, int columns) {
    vterm_set_size(vt_, rows, columns);
    rows_ = rows;
    columns_ = columns;
    cells_.assign(static_cast<std::size_t>(rows * columns), ShownCell{});
    damaged_rows_.clear();
    refresh();
}

void TerminalScreen::damaged(int start_row, int end_row) {
    for (int r = start_row; r < end_row && r < rows_; ++r) {
        damaged_rows_.insert(r);
    }
}

void TerminalScreen::property(int property, const void* value) {
    const auto* v = static_cast<const VTermValue*>(value);
    if (property == VTERM_PROP_TITLE) {
        title_ = v->string != nullptr ? v->string : "";
    } else if (property == VTERM_PROP_ALTSCREEN) {
        alternate_ = v->boolean != 0;
    }
}

void TerminalScreen::refresh() {
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            VTermScreenCell source{};
            vterm_screen_get_cell(screen_, VTermPos{r, c}, &source);
            ShownCell& cell = cells_[static_cast<std::size_t>(r * columns_ + c)];
            cell.glyph.clear();
            // The cell right of a double-width character holds nothing of its own: the
            // character shows once, in the cell before it.
            const bool covered = source.chars[0] == static_cast<std::uint32_t>(-1);
            for (int i = 0; !covered && i < VTERM_MAX_CHARS_PER_CELL && source.chars[i] != 0; ++i) {
                append_utf8(cell.glyph, source.chars[i]);
            }
            if (cell.glyph.empty() && !covered) {
                cell.glyph = " ";
            }
            cell.attribute = console_colour(source.fg, 7) | console_colour(source.bg, 0) << 4;
            cell.default_background = VTERM_COLOR_IS_DEFAULT_BG(&source.bg);
        }
    }
}

std::string TerminalScreen::row_text(int row) const {
    std::string text;
    std::size_t kept = 0;
    for (int c = 0; c < columns_; ++c) {
        const std::string& glyph = cells_[static_cast<std::size_t>(row * columns_ + c)].glyph;
        text += glyph;
        if (glyph != " ") {
            kept = text.size();
        }
    }
    text.resize(kept);
    return text;
}

std::string TerminalScreen::text() const {
    std::string all;
    std::size_t kept = 0;
    for (int r = 0; r < rows_; ++r) {
        all += row_text(r);
        if (!row_text(r).empty()) {
            kept = all.size();
        }
        all += '\n';
    }
    all.resize(kept);
    return all;
}

std::string TerminalScreen::snapshot() const {
    std::string shot;
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            const ShownCell& cell = cells_[static_cast<std::size_t>(r * columns_ + c)];
            shot += cell.glyph;
            shot += static_cast<char>(cell.attribute);
        }
    }
    return shot;
}

ScreenPosition TerminalScreen::find(std::string_view text) const {
    for (int r = 0; r < rows_; ++r) {
        const std::string line = row_text(r);
        const std::size_t at = line.find(text);
        if (at == std::string::npos) {
            continue;
        }
        // Count the characters before the match (UTF-8 continuation bytes are no characters).
        int column = 0;
        for (std::size_t i = 0; i < at; ++i) {
            if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) {
                ++column;
            }
        }
        return {r, column};
    }
    return {};
}

const ShownCell& TerminalScreen::cell(int row, int column) const {
    return cells_[static_cast<std::size_t>(row * columns_ + column)];
}

int TerminalScreen::cursor_row() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.row;
}

int TerminalScreen::cursor_column() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.col;
}

bool TerminalScreen::just_before_cursor(std::string_view text) const {
    const int row = cursor_row();
    std::string before;
    // A prompt may have wrapped from the row above.
    if (row > 0 && static_cast<std::size_t>(cursor_column()) < text.size()) {
        for (int c = 0; c < columns_; ++c) {
            before += cell(row - 1, c).glyph;
        }
    }
    for (int c = 0; c < cursor_column(); ++c) {
        before += cell(row, c).glyph;
    }
    if (before.ends_with(text)) {
        return true;
    }
    return cursor_column() == columns_ - 1 &&
           (before + cell(row, columns_ - 1).glyph).ends_with(text);
}
