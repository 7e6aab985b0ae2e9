#include "platform/windows/console_cells.h"

#include <windows.h>

#include <array>
#include <string>

#include "platform/screen/cp437.h"

namespace {

constexpr int START_ATTRIBUTE = 7;

struct Cells {
    HANDLE screen = INVALID_HANDLE_VALUE;
    bool colours = true;
    int attribute = START_ATTRIBUTE;
    int pending_attribute = START_ATTRIBUTE;  // the attribute of `pending`
    std::wstring pending;
};

Cells cells;

// Every glyph of code page 437 is one UTF-16 unit.
const std::array<wchar_t, 256>& glyph_units() {
    static const std::array<wchar_t, 256> units = [] {
        std::array<wchar_t, 256> table{};
        for (int b = 0; b < 256; ++b) {
            const std::string_view utf8 = cp437_utf8(static_cast<unsigned char>(b));
            wchar_t unit = L' ';
            MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &unit, 1);
            table[static_cast<std::size_t>(b)] = unit;
        }
        table['\t'] = L'\t';
        table['\n'] = L'\n';
        table['\r'] = L'\r';
        return table;
    }();
    return units;
}

WORD shown_attribute(int attribute) {
    return static_cast<WORD>(cells.colours ? attribute & 0xFF : START_ATTRIBUTE);
}

void write_pending() {
    if (cells.pending.empty()) {
        return;
    }
    SetConsoleTextAttribute(cells.screen, shown_attribute(cells.pending_attribute));
    std::wstring_view text = cells.pending;
    while (!text.empty()) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(text.size() > 4096 ? 4096 : text.size());
        if (WriteConsoleW(cells.screen, text.data(), chunk, &written, nullptr) == 0 ||
            written == 0) {
            break;  // the console is gone; its output with it
        }
        text.remove_prefix(written);
    }
    cells.pending.clear();
}

void append(std::wstring_view units) {
    if (cells.attribute != cells.pending_attribute) {
        write_pending();
        cells.pending_attribute = cells.attribute;
    }
    cells.pending += units;
}

}  // namespace

void cells_configure(void* screen, bool colours) {
    cells.screen = static_cast<HANDLE>(screen);
    cells.colours = colours;
}

void cells_set_colour(int attribute) {
    cells.attribute = attribute & 0xFF;
}

void cells_text(std::string_view text) {
    const auto& units = glyph_units();
    std::wstring wide;
    wide.reserve(text.size());
    for (const char c : text) {
        wide += units[static_cast<unsigned char>(c)];
    }
    append(wide);
}

void cells_erase_back() {
    append(L"\b \b");
}

void cells_clear() {
    write_pending();
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(cells.screen, &info) == 0) {
        return;
    }
    const auto size = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    DWORD done = 0;
    FillConsoleOutputCharacterW(cells.screen, L' ', size, {0, 0}, &done);
    FillConsoleOutputAttribute(cells.screen, shown_attribute(cells.attribute), size, {0, 0}, &done);
    SetConsoleCursorPosition(cells.screen, {0, 0});
}

void cells_flush() {
    write_pending();
}
