// The real game in a real terminal with a FIFO standing at each save slot: a load from the title
// menu and one from the in-game menu must each say the file is damaged at once and carry on (an
// open that waits for a writer hangs the game for good; only Ctrl-C, and the game lost, end it).

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <memory>
#include <string>

#include "game_in_pty.h"

TEST(HostileSlot, AFifoAtTheSlotIsRefusedFromBothMenusWithoutWaiting) {
    PlayDirectory directory;
    for (const char* slot : {"/sav1.sv", "/sav2.sv"}) {
        ASSERT_EQ(::mkfifo((directory.run() + slot).c_str(), 0644), 0);
    }
    GameInPty game(directory.run());
    ASSERT_TRUE(game.wait_for("Esc)Quit - "));

    game.send("2");
    ASSERT_TRUE(game.wait_for("Load which slot? Slot 1 or Slot 2? "));
    game.send("1");
    ASSERT_TRUE(game.wait_for("Unable to load. Save file is damaged.")) << game.recent();
    game.send("k");
    ASSERT_TRUE(game.wait_for("Esc)Quit - ")) << game.recent();

    game.send("1");
    ASSERT_TRUE(game.wait_for("Enter your name: "));
    game.send("Bob\r");
    ASSERT_TRUE(game.wait_for("2)Wizard"));
    game.send("1");
    ASSERT_TRUE(game.wait_for("5)Options  ===============")) << game.recent();
    game.send("54");
    ASSERT_TRUE(game.wait_for("Load which slot? Slot 1 or Slot 2? ")) << game.recent();
    game.send("2");
    ASSERT_TRUE(game.wait_for("Unable to load. Save file is damaged.")) << game.recent();
    game.send("k");
    ASSERT_TRUE(game.wait_for("5)Options  ===============")) << game.recent();

    const int status = game.hang_up();
    EXPECT_NE(status, -1) << "the game did not end when its terminal was closed";
    for (const char* slot : {"/sav1.sv", "/sav2.sv"}) {
        struct stat st {};
        ASSERT_EQ(::lstat((directory.run() + slot).c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << slot << " was changed by a load";
    }
}
