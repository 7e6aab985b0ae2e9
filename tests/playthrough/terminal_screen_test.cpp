// The terminal the pseudo-terminal tests read: if it misread colours, the rows a frame changed,
// or where the cursor waits, those tests would pass screens a player sees broken, or fail good
// ones.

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

// The log holds each changed row as it then read, even after later output changed it again;
// the title, the alternate screen and the cursor's prompt are seen.
TEST(TerminalScreen, LogTitleAndPrompt) {
    TerminalScreen screen(3, 10);
    screen.feed("\x1b]0;Name\x07\x1b[?1049hab\xe2\x95");
    screen.feed("\x91\r\nwxyz");
    screen.feed("\x1b[2;3H!");
    EXPECT_EQ(screen.row_text(0), "ab\u2551");
    EXPECT_EQ(screen.log(), "ab\n\n\nab\u2551\nwxyz\nwx!z\n")
        << "one line per changed row and feed";
    EXPECT_EQ(screen.title(), "Name");
    EXPECT_TRUE(screen.alternate_screen());
    EXPECT_TRUE(screen.just_before_cursor("wx!"));
    EXPECT_FALSE(screen.just_before_cursor("ab"));
    screen.feed("\x1b[2J\x1b[3;1H0123456789");
    EXPECT_TRUE(screen.just_before_cursor("789")) << "a prompt that ends in the last column";
    EXPECT_EQ(screen.find("345").column, 3);
}

}  // namespace
