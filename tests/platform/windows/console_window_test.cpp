// The game's screen buffer in a console window whose buffer is taller than the window, as a
// console's usually is (80 x 150 under wine): the game's own buffer is no larger than its window
// and is shown from its top, when the game starts and after a resize, so there is no scroll bar
// and nothing for the mouse wheel to scroll the game away. Run in a pseudo-terminal of 80 x 25,
// which wine's console takes for its window.

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/console.h"
#include "platform/screen/console_front.h"
#include "platform/windows/console_session.h"

namespace {

struct BufferShape {
    SHORT columns, rows;  // the buffer
    SMALL_RECT window;    // the part of it shown
};

BufferShape shape_of(HANDLE screen) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    EXPECT_NE(GetConsoleScreenBufferInfo(screen, &info), 0);
    return {info.dwSize.X, info.dwSize.Y, info.srWindow};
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
    write_text("Sarnwick.\n");
    EXPECT_EQ(read_key(), 'x');
    expect_fitted(screen);
    EXPECT_EQ(shape_of(screen).rows, 25);
}

}  // namespace
