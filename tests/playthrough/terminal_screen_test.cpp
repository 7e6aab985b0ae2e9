// The screen model the play-through reads: if it misread colours, wrapping or scrolling, the
// play-through would pass screens a player sees broken, or fail good ones.

#include "terminal_screen.h"

#include <gtest/gtest.h>

namespace {

// ANSI colours must come back as the console attributes the game set (red and blue bits swap).
TEST(TerminalScreen, ColoursReadAsConsoleAttributes) {
    TerminalScreen screen(3, 20);
    screen.feed("\x1b[91;40mR\x1b[30;101mB\x1b[94;40mb\x1b[33;40mY\x1b[0mg");
    EXPECT_EQ(screen.cell(0, 0).attribute, 12);
    EXPECT_EQ(screen.cell(0, 1).attribute, 192);
    EXPECT_EQ(screen.cell(0, 2).attribute, 9);
    EXPECT_EQ(screen.cell(0, 3).attribute, 6);
    EXPECT_EQ(screen.cell(0, 4).attribute, 7);
}

// A character split between two reads, a line that wraps at the last column, a scroll at the
// bottom, and a clear that homes the cursor: each must land where a terminal puts it.
TEST(TerminalScreen, TextLandsWhereATerminalPutsIt) {
    TerminalScreen screen(3, 4);
    screen.feed("ab\xe2\x95");
    screen.feed("\x91\r\nwxyz!");
    EXPECT_EQ(screen.row_text(0), "ab\u2551");
    EXPECT_EQ(screen.row_text(1), "wxyz");
    EXPECT_EQ(screen.row_text(2), "!");
    screen.feed("\r\nend");
    EXPECT_EQ(screen.text(), "wxyz\n!\nend");
    screen.feed("\x1b[2J\x1b[Hq\n");
    EXPECT_EQ(screen.text(), "q");
    EXPECT_EQ(screen.log(), "ab\u2551\r\nwxyz!\r\nendq\n");
    EXPECT_EQ(screen.find("q").column, 0);
}

}  // namespace
