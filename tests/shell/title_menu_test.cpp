#include <gtest/gtest.h>

#include "shell/title_menu.h"
#include "support/scripted_run.h"

// The title screen, its colours and the window title; Esc ends the program with status 0.
TEST(TitleMenu, ShowsTitleAndQuitsOnEsc) {
    script_key_codes({27});
    EXPECT_EQ(run_game(), 0);
    EXPECT_EQ(console_events().front().kind, ConsoleEvent::TITLE);
    EXPECT_EQ(console_events().front().text, "Sarnwick, by Brannoch I.");
    EXPECT_EQ(text_in_colour(12), "\n\n\n\n\n\t\t\t    Sarnwick.\n");
    EXPECT_EQ(console_text_since_clear(),
              "\n\n\n\n\n\t\t\t    Sarnwick.\n\t\t\t       By Brannoch.\n\n\n"
              "\nOPTIONS: \n1)Start Game 2)Load Game 3)Options Esc)Quit - ");
    EXPECT_EQ(files_played(0), std::vector<std::string>{"../lib/zan.mp3"});
}
