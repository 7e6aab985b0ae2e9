// The game's screen buffer in a console window whose buffer is taller than the window, as a
// console's usually is (80 x 150 under wine): the game's own buffer is no larger than its window
// and is shown from its top, when the game starts and after a resize, so there is no scroll bar
// and nothing for the mouse wheel to scroll the game away. Run in a pseudo-terminal of 80 x 25,
// which wine's console takes for its window.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "platform/console.h"
#include "platform/screen/console_front.h"
#include "platform/windows/console_session.h"

namespace {

// The whole number that follows `words` in `text`, after any spaces; -1 where none does.
int number_after(std::string_view text, std::string_view words) {
    const std::size_t at = text.find(words);
    if (at == std::string_view::npos) {
        return -1;
    }
    int number = -1;
    for (std::size_t i = text.find_first_not_of(' ', at + words.size());
         i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        number = std::max(number, 0) * 10 + (text[i] - '0');
    }
    return number;
}

struct BufferShape {
    SHORT columns, rows;  // the buffer
    SMALL_RECT window;    // the part of it shown
};

BufferShape shape_of(HANDLE screen) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    EXPECT_NE(GetConsoleScreenBufferInfo(screen, &info), 0);
    return {info.dwSize.X, info.dwSize.Y, info.srWindow};
}

// What the buffer shows, its rows joined by line ends (blanks kept): ASCII text only.
std::string shown_text(HANDLE screen) {
    const BufferShape shape = shape_of(screen);
    std::string text;
    for (SHORT row = 0; row < shape.rows; ++row) {
        std::wstring cells(static_cast<std::size_t>(shape.columns), L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(screen, cells.data(), static_cast<DWORD>(cells.size()),
                                    COORD{0, row}, &read);
        for (const wchar_t c : cells) {
            text += c < 0x80 ? static_cast<char>(c) : '?';
        }
        text += '\n';
    }
    return text;
}

// Sets the window's size (from the top) and the buffer's to match, as a console does when the
// player drags its window; the game hears of it as a resize.
void resize_window(HANDLE screen, SHORT rows) {
    const SMALL_RECT window{0, 0, 79, static_cast<SHORT>(rows - 1)};
    if (rows < shape_of(screen).rows) {
        SetConsoleWindowInfo(screen, TRUE, &window);
        SetConsoleScreenBufferSize(screen, COORD{80, rows});
    } else {
        SetConsoleScreenBufferSize(screen, COORD{80, rows});
        SetConsoleWindowInfo(screen, TRUE, &window);
    }
}

void press_x() {
    INPUT_RECORD key[2] = {};
    for (int i = 0; i < 2; ++i) {
        key[i].EventType = KEY_EVENT;
        key[i].Event.KeyEvent.bKeyDown = i == 0 ? TRUE : FALSE;
        key[i].Event.KeyEvent.wRepeatCount = 1;
        key[i].Event.KeyEvent.wVirtualKeyCode = 'X';
        key[i].Event.KeyEvent.uChar.UnicodeChar = L'x';
    }
    DWORD written = 0;
    ASSERT_NE(WriteConsoleInputW(static_cast<HANDLE>(console_session_input()), key, 2, &written),
              0);
}

void expect_fitted(HANDLE screen) {
    const BufferShape shape = shape_of(screen);
    EXPECT_EQ(shape.window.Top, 0) << "the view is scrolled down";
    EXPECT_EQ(shape.window.Left, 0);
    EXPECT_EQ(shape.columns, shape.window.Right + 1);
    EXPECT_EQ(shape.rows, shape.window.Bottom + 1) << "rows beyond the window to scroll to";
}

TEST(WindowsConsoleWindow, TheGamesBufferIsItsWindowAtTheStartAndAfterAResize) {
    const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
    ASSERT_NE(SetConsoleScreenBufferSize(console, COORD{80, 150}), 0);
    const BufferShape before = shape_of(console);
    ASSERT_EQ(before.rows, 150);
    ASSERT_EQ(before.window.Bottom - before.window.Top + 1, 25) << "a window of 25 rows";

    console_front_start();
    ASSERT_EQ(console_session_output(), ConsoleOutput::CELLS);
    const HANDLE screen = console_session_screen();
    ASSERT_NE(screen, console);
    expect_fitted(screen);
    EXPECT_EQ(shape_of(screen).rows, 25);

    // The buffer grown and its view scrolled down, as a console may leave it after the player
    // resizes the window: the resize reaches the game with the next key.
    ASSERT_NE(SetConsoleScreenBufferSize(screen, COORD{80, 150}), 0);
    const SMALL_RECT scrolled{0, 40, 79, 64};
    ASSERT_NE(SetConsoleWindowInfo(screen, TRUE, &scrolled), 0);
    press_x();
    write_text("Sarnwick.\n");
    EXPECT_EQ(read_key(), 'x');
    expect_fitted(screen);
    EXPECT_EQ(shape_of(screen).rows, 25);
}

// A window too small for the game is called a window, and the size the notice asks for is the
// one README.txt gives; enlarged again, the window shows the game.
TEST(WindowsConsoleWindow, TheNoticeOfATooSmallWindowAsksForTheReadmesSize) {
    console_front_start();
    const HANDLE screen = console_session_screen();
    resize_window(screen, 20);
    std::string notice;
    std::atomic<bool> seen{false};
    std::thread player([&] {
        for (int tries = 0; tries < 1000 && !seen; ++tries) {
            const std::string text = shown_text(screen);
            if (text.find("Sarnwick needs a") != std::string::npos) {
                notice = text;
                seen = true;
            } else {
                Sleep(10);
            }
        }
        resize_window(screen, 25);
        press_x();
    });
    write_text("The game.\n");
    EXPECT_EQ(read_key(), 'x');
    player.join();
    ASSERT_TRUE(seen) << "no notice in a window of 20 rows:\n" << shown_text(screen);

    std::string flat;
    for (const char c : notice) {
        flat += c == '\n' ? ' ' : c;
    }
    const int columns = number_after(flat, "Sarnwick needs a window of at least");
    const int rows = number_after(flat, "columns and");
    ASSERT_NE(flat.find("Sarnwick needs a window of at least " + std::to_string(columns) +
                        " columns and " + std::to_string(rows) + " rows"),
              std::string::npos)
        << notice;
    std::ifstream readme(SARNWICK_SOURCE_DIR "/packaging/windows/README.txt");
    std::stringstream readme_text;
    readme_text << readme.rdbuf();
    std::string readme_flat = readme_text.str();
    for (char& c : readme_flat) {
        c = c == '\n' || c == '\r' ? ' ' : c;
    }
    EXPECT_EQ(number_after(readme_flat, "at least"), columns) << readme_flat;
    EXPECT_EQ(number_after(readme_flat, "columns by"), rows) << readme_flat;
    EXPECT_NE(shown_text(screen).find("The game."), std::string::npos) << "the game once enlarged";
}

}  // namespace
