// Keys typed ahead, arriving in one burst (a paste, a slow link) before a typed-line prompt and
// past it: each must answer its own prompt, in order, the Enter ending the line. A console that
// switched the terminal to its own line mode lost the Enter and swallowed the next keys.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "game_in_pty.h"

namespace {

constexpr std::string_view MAP_SHOWN = "5)Options  ===============";
constexpr std::string_view BATTLE_MENU = "i)Inv: ";
constexpr std::string_view PAUSE = "Press any key to continue . . . ";

class TypedAhead : public ::testing::Test {
  protected:
    void TearDown() override {
        if (HasFailure()) {
            directory_.keep();
            std::cerr << "play directory kept: " << directory_.run() << "\nscreen:\n"
                      << (game_ ? game_->screen().text() : std::string()) << "\n";
        }
    }

    ::testing::AssertionResult shown(std::string_view text) {
        if (game_->wait_for(text)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "the game did not show \"" << text << "\"; the screen:\n"
               << game_->screen().text();
    }

    // A Wizard of level 2 in Mirth Forest with 12 of 22 Ether: too little for any spell.
    void save_a_wizard_in_the_forest() {
        std::ifstream warrior(std::string(SARNWICK_SOURCE_DIR) +
                              "/tests/savegame/corpus/valid_warrior.txt");
        std::ostringstream wizard;
        std::string line;
        for (int number = 1; std::getline(warrior, line); ++number) {
            const char* changed = number == 1    ? "2"
                                  : number == 5  ? "Wizard"
                                  : number == 28 ? "3"
                                  : number == 29 ? "14"
                                                 : nullptr;
            wizard << (changed != nullptr ? changed : line) << "\n";
        }
        std::ofstream(directory_.run() + "/sav1.sv") << wizard.str();
    }

    PlayDirectory directory_;
    std::unique_ptr<GameInPty> game_;
};

// "1Ann Bee\r1" at the title: a new game, the name Ann, the Warrior.
TEST_F(TypedAhead, NameAndClassInOneBurst) {
    game_ = std::make_unique<GameInPty>(directory_.run());
    ASSERT_TRUE(shown("Esc)Quit - "));
    game_->send_at_once("1Ann Bee\r1");
    ASSERT_TRUE(shown("I remember it like it was yesterday"))
        << "the class key must answer the class generator";
    EXPECT_TRUE(shown("\"Ann!\""));
}

// The music volume typed with the keys that lead to it and the one after it.
TEST_F(TypedAhead, MusicVolumeInOneBurst) {
    game_ = std::make_unique<GameInPty>(directory_.run());
    ASSERT_TRUE(shown("Esc)Quit - "));
    game_->send_at_once("31350\r3");
    ASSERT_TRUE(shown("Music Volume now = 50%."));
    EXPECT_TRUE(shown("1)Sound Options 2)Credits")) << "the key after the Enter was lost";
}

// The Wizard's spell number typed with the Magic key in the battle menu.
TEST_F(TypedAhead, SpellNumberInOneBurst) {
    save_a_wizard_in_the_forest();
    game_ = std::make_unique<GameInPty>(directory_.run());
    ASSERT_TRUE(shown("Esc)Quit - "));
    game_->send("21");
    ASSERT_TRUE(shown(PAUSE));
    game_->send(" ");
    ASSERT_TRUE(shown(MAP_SHOWN));
    bool battle = false;
    for (int steps = 0; !battle && steps < 400; ++steps) {
        game_->send(steps % 2 == 0 ? "d" : "a");
        int what = game_->wait_for_any({MAP_SHOWN, BATTLE_MENU, PAUSE});
        for (; what == 2; what = game_->wait_for_any({BATTLE_MENU, PAUSE}) + 1) {
            game_->send(" ");  // a skeleton's or a vampire's picture before the battle
        }
        ASSERT_GE(what, 0) << game_->screen().text();
        battle = what == 1;
    }
    ASSERT_TRUE(battle) << "no battle in 400 steps on forest ground";
    game_->send_at_once("23\r");
    EXPECT_TRUE(shown("You do not have enough Ether!!"))
        << "the spell number's Enter must end the typed line";
}

}  // namespace
