/*
 * Paints the screen model onto a Windows console, sending only rows that differ from a remembered
 * copy of the cells. Drawing compares and updates that copy in one pass, then places the cursor.
 * Showing a text first blanks the console and drops the copy, so the next draw finds a size
 * mismatch, blanks again and starts over. The table from glyph bytes to UTF-16 units is built
 * once, at the first draw.
 */
#include "platform/windows/console_cells.h"

#include <windows.h>

#include <array>
#include <string>

#include "platform/screen/cp437.h"
#include "platform/windows/wide_text.h"

namespace {

// Every glyph of code page 437 is one UTF-16 unit.
const std::array<wchar_t, 256>& glyph_units() {
    static const std::array<wchar_t, 256> units = [] {
        std::array<wchar_t, 256> table{};
        for (int b = 0; b < 256; ++b) {
            const std::wstring unit =
                wide_text(std::string(cp437_utf8(static_cast<unsigned char>(b))));
            // A glyph that did not convert to exactly one unit becomes a space, since a cell holds
            // a single unit.
            table[static_cast<std::size_t>(b)] = unit.size() == 1 ? unit[0] : L' ';
        }
        return table;
    }();
    return units;
}

}  // namespace

CellsPainter::CellsPainter(void* screen, bool colours) : screen_(screen), colours_(colours) {}

void CellsPainter::draw(const ScreenModel& model) {
    const HANDLE screen = static_cast<HANDLE>(screen_);
    const auto cells = static_cast<std::size_t>(model.rows() * SCREEN_COLUMNS);
    // True on the first draw, after forget() and when the model's row count changes; blanking also
    // removes cells left outside the new size.
    if (shown_.size() != cells) {
        forget();
        shown_.assign(cells, ScreenCell{0, 0});  // matches no cell: every row is written
    }
    const auto& units = glyph_units();
    std::array<CHAR_INFO, SCREEN_COLUMNS> row{};
    for (int r = 0; r < model.rows(); ++r) {
        bool changed = false;
        for (int c = 0; c < SCREEN_COLUMNS; ++c) {
            const ScreenCell& cell = model.cell(r, c);
            ScreenCell& shown = shown_[static_cast<std::size_t>(r * SCREEN_COLUMNS + c)];
            // Once set, this stays set for the row, but the loop goes on: the whole row is
            // written, so unchanged cells must be filled in too.
            changed = changed || !(shown == cell);
            shown = cell;
            row[static_cast<std::size_t>(c)].Char.UnicodeChar = units[cell.glyph];
            row[static_cast<std::size_t>(c)].Attributes =
                static_cast<WORD>(colours_ ? cell.attribute : SCREEN_START_ATTRIBUTE);
        }
        if (changed) {
            SMALL_RECT area{0, static_cast<SHORT>(r), SCREEN_COLUMNS - 1, static_cast<SHORT>(r)};
            WriteConsoleOutputW(screen, row.data(), {SCREEN_COLUMNS, 1}, {0, 0}, &area);
        }
    }
    SetConsoleCursorPosition(screen, {static_cast<SHORT>(model.cursor_column()),
                                      static_cast<SHORT>(model.cursor_row())});
}

void CellsPainter::show_text(std::string_view text) {
    forget();
    const std::wstring wide = wide_text(std::string(text));
    DWORD written = 0;
    WriteConsoleW(static_cast<HANDLE>(screen_), wide.data(), static_cast<DWORD>(wide.size()),
                  &written, nullptr);
}

void CellsPainter::forget() {
    const HANDLE screen = static_cast<HANDLE>(screen_);
    // Cleared before the console is queried, so even when that fails the next draw does not rely
    // on the old copy.
    shown_.clear();
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(screen, &info) == 0) {
        return;
    }
    const auto size = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    DWORD done = 0;
    FillConsoleOutputCharacterW(screen, L' ', size, {0, 0}, &done);
    FillConsoleOutputAttribute(screen, SCREEN_START_ATTRIBUTE, size, {0, 0}, &done);
    SetConsoleCursorPosition(screen, {0, 0});
}
