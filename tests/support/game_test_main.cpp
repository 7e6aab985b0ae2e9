// The main of the game's test programs: GoogleTest's, with every case started from the game as
// the program starts it (support/fresh_game.h).

#include <gtest/gtest.h>

#include "support/fresh_game.h"

namespace {

class FreshGame : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { restore_game_start(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    remember_game_start();
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshGame);
    return RUN_ALL_TESTS();
}
