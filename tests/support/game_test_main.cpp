// The main of the game's test programs: GoogleTest's, with every case started from the game as
// the program starts it (support/fresh_game.h).

#include <gtest/gtest.h>
#include <stdlib.h>

#include "support/fresh_game.h"

namespace {

class FreshGame : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { restore_game_start(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Every case saves in the folder it runs in, as a game started from its build tree does. The
    // folder is named rather than left to the build-tree check: under node the program running
    // is node itself, and the player's folder would be taken.
    static char save_here[] = "SARNWICK_SAVE_DIR=.";
    putenv(save_here);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshGame);
    return RUN_ALL_TESTS();
}
