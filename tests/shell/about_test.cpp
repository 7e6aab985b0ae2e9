#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/about.h"
#include "support/scripted_run.h"

// The table's fixed lines stand where they belong; the note's pieces and dedication are in
// their places; the 40th line exists but is never written.
TEST(About, LinesTableLayout) {
    script_keys(" ");
    show_about();
    EXPECT_EQ(about_lines[0], std::string(26, '\n'));
    EXPECT_EQ(about_lines[1], "\t\t\tAbout Sarnwick.\n");
    for (int i = 2; i <= 17; ++i) {
        EXPECT_EQ(about_lines[i], "\n") << "line " << i;
    }
    EXPECT_EQ(about_lines[18].rfind("\nSarnwick is a small game by Brannoch (Me).", 0), 0u);
    EXPECT_EQ(about_lines[19], "");
    for (const int piece : {20, 21, 22}) {
        EXPECT_FALSE(about_lines[piece].empty()) << "line " << piece;
    }
    EXPECT_EQ(about_lines[23], "  ");
    ASSERT_EQ(about_lines[24].rfind("  \n\n", 0), 0u);
    const std::string dedication = about_lines[24].substr(4);
    EXPECT_FALSE(dedication.empty());
    EXPECT_EQ(dedication.find('\n'), std::string::npos);
    EXPECT_EQ(about_lines[25], "");
    EXPECT_EQ(about_lines[26], "");
    EXPECT_EQ(about_lines[27], "   ");
    for (int i = 28; i <= 37; ++i) {
        EXPECT_EQ(about_lines[i], "\n") << "line " << i;
    }
    EXPECT_EQ(about_lines[38], "");
    EXPECT_EQ(about_lines[39], "\n\n\n\n");
}

// The screen: a clear, lines 0 to 38 in cyan, 100 ms after each, a pause, then white; every
// screen row fits the 80-column console.
TEST(About, ScreenIsPacedAndFitsTheConsole) {
    script_keys(" ");
    show_about();
    EXPECT_EQ(clear_count(), 1);
    EXPECT_EQ(console_events().front().kind, ConsoleEvent::CLEAR);
    EXPECT_EQ(total_sleep_ms(), 39 * 100);
    EXPECT_EQ(pause_count(), 1);
    EXPECT_EQ(console_colour(), 15);

    std::string shown;
    for (int i = 0; i <= 38; ++i) {
        shown += about_lines[i];
    }
    EXPECT_EQ(text_in_colour(11), shown + "Press any key to continue . . . \n");
    std::string row;
    for (const char c : shown) {
        if (c == '\n') {
            row.clear();
            continue;
        }
        row += c == '\t' ? std::string(8 - row.size() % 8, ' ') : std::string(1, c);
        EXPECT_LE(row.size(), 80u) << row;
    }
}
