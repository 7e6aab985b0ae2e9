// --speech in a real terminal: the map's sentence is written under the map after each step, where
// a terminal's screen reader reads new text, and the map above it is the map a player sees
// without the option.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game_in_pty.h"

namespace {

constexpr std::string_view MAP_SHOWN = "5)Options  ===============";
constexpr int MAP_ROWS = 24;  // the status bar, the title, the area and the command bar

// The first rows of the screen, glyphs and colours, one row a line.
std::string top_rows(const TerminalScreen& screen, int rows) {
    std::string out;
    for (int r = 0; r < rows; ++r) {
        out += screen.row_text(r) + " |";
        for (int c = 0; c < screen.columns(); ++c) {
            out += ' ' + std::to_string(screen.cell(r, c).attribute);
        }
        out += '\n';
    }
    return out;
}

class Speech : public ::testing::Test {
  protected:
    void TearDown() override {
        if (HasFailure()) {
            directory_.keep();
            std::cerr << "play directory kept: " << directory_.run() << "\n";
        }
    }

    // A new Warrior, played to the map and one step south.
    std::unique_ptr<GameInPty> to_the_map(std::vector<std::string> arguments) {
        GameStart start;
        start.arguments = std::move(arguments);
        auto game = std::make_unique<GameInPty>(directory_.run(), start);
        EXPECT_TRUE(game->shows("Esc)Quit - "));
        game->send("1");
        EXPECT_TRUE(game->shows("Enter your name:"));
        game->send("Bob\r");
        EXPECT_TRUE(game->shows("2)Wizard"));
        game->send("1");
        EXPECT_TRUE(game->shows(MAP_SHOWN));
        game->send("s");
        EXPECT_TRUE(game->shows(MAP_SHOWN));
        return game;
    }

    PlayDirectory directory_;
};

// Catches a sentence missing from the terminal with --speech, one written without it, words
// that go stale after a step, and a map drawn otherwise (glyphs, colours or rows) for a player
// who asked for speech.
TEST_F(Speech, TheSentenceStandsUnderTheMapAfterEachStep) {
    const auto plain = to_the_map({});
    const auto spoken = to_the_map({"--speech"});
    ASSERT_TRUE(spoken->wait_until_shown(
        "South Mirth. Here: road. North: road. South: road. East: forest. West: forest."))
        << spoken->screen().text();
    EXPECT_EQ(spoken->screen().row_text(MAP_ROWS),
              "South Mirth. Here: road. North: road. South: road. East: forest. West: forest.");
    EXPECT_EQ(plain->screen().row_text(MAP_ROWS), "") << plain->screen().text();
    EXPECT_EQ(top_rows(spoken->screen(), MAP_ROWS), top_rows(plain->screen(), MAP_ROWS));

    // A sentence longer than a row wraps under the map as the console wraps any text.
    spoken->send("s");
    EXPECT_TRUE(spoken->wait_until_shown(
        "South Mirth. Here: road. North: road. South: the way to Mirth General Store."))
        << spoken->screen().text();
}

}  // namespace
