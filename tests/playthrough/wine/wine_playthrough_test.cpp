// The Windows game as a player meets it, under wine in a pseudo-terminal: the title menu, a new
// Warrior through the opening, a walk by letter and by arrow key, the store, a save; the game
// started afresh and the save loaded onto the same map and status bar, then Ctrl-C; Esc at the
// title menu. Wine's console draws the game's screen buffer into the terminal, so the test reads
// what the screen shows, not what was written.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "game_in_pty.h"

namespace {

constexpr std::string_view TITLE_PROMPT = "Esc)Quit -";
constexpr std::string_view MAP_SHOWN = "5)Options  ===============";
constexpr std::string_view PAUSE = "Press any key to continue";
constexpr std::string_view STORE_MENU = "Would you like to 1) Buy or 2) Sell? 0 to Exit:";
constexpr std::string_view BUY_PROMPT = "What would you like to Buy? Or press 0 to Exit.";
constexpr std::chrono::seconds OPENING_TIME{90};  // the opening types at its own pace

constexpr int FIRST_MAP_ROW = 3;  // below the status lines and the title frame
constexpr int MAP_ROWS = 20;
constexpr int WARRIOR_COLOUR = 12;
constexpr int WARRIOR_BAR = 192;

const char* setting(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Wine runs the game; the native game's preloaded library stays out of wine.
GameStart game_under_wine() {
    return {setting("SARNWICK_WINE"),
            {setting("SARNWICK_EXE")},
            {{"WINEPREFIX", setting("WINEPREFIX")}, {"WINEDEBUG", "-all"}},
            {"LD_PRELOAD", "DISPLAY", "WAYLAND_DISPLAY"}};
}

// The same, its output sent to a file of the run folder as a shell's `> file` sends it; the input
// stays the console.
GameStart game_under_wine_into(const std::string& file) {
    GameStart start = game_under_wine();
    start.arguments = {"-c", "exec \"$0\" \"$1\" > \"$2\"", start.program, start.arguments[0],
                       file};
    start.program = "/bin/sh";
    return start;
}

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class WinePlayThrough : public ::testing::Test {
  protected:
    void SetUp() override {
        if (*setting("SARNWICK_EXE") == '\0' || *setting("SARNWICK_WINE") == '\0') {
            GTEST_SKIP() << "SARNWICK_EXE and SARNWICK_WINE name the game and wine";
        }
    }

    void TearDown() override {
        if (HasFailure()) {
            directory_.keep();
            std::cerr << "play directory kept: " << directory_.run() << "\nscreen:\n"
                      << (game_ ? game_->screen().text() : std::string()) << "\n";
        }
    }

    void start_game() { game_ = std::make_unique<GameInPty>(directory_.run(), game_under_wine()); }

    ::testing::AssertionResult shown(std::string_view text,
                                     std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        if (game_->wait_until_shown(text, timeout)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "the screen never showed \"" << text << "\"; it shows:\n"
               << game_->screen().text();
    }

    // Answers pauses until the map shows.
    ::testing::AssertionResult to_the_map() {
        for (int pauses = 0; pauses < 20; ++pauses) {
            if (game_->screen().find(MAP_SHOWN).found() && !game_->screen().find(PAUSE).found()) {
                return ::testing::AssertionSuccess();
            }
            if (game_->screen().find(PAUSE).found()) {
                game_->send(" ");
            }
            game_->read_for(std::chrono::milliseconds(300));
        }
        return ::testing::AssertionFailure() << "no map; the screen shows:\n"
                                             << game_->screen().text();
    }

    // From the title menu, slot 1 loaded and its map shown.
    ::testing::AssertionResult load_slot_one() {
        for (const auto& [text, key] : {std::pair{TITLE_PROMPT, "2"}, {"Load which slot?", "1"}}) {
            if (::testing::AssertionResult at = shown(text); !at) {
                return at;
            }
            game_->send(key);
        }
        if (::testing::AssertionResult loaded = shown("Game Loaded"); !loaded) {
            return loaded;
        }
        return to_the_map();
    }

    // A key on the map; the map is shown again with the player moved (or not).
    ::testing::AssertionResult step(std::string_view key) {
        const std::string before = game_->screen().snapshot();
        game_->send_at_once(key);
        for (int i = 0; i < 40 && game_->screen().snapshot() == before; ++i) {
            game_->read_for(std::chrono::milliseconds(50));
        }
        game_->read_for(std::chrono::milliseconds(150));  // the rest of the frame
        return shown(MAP_SHOWN);
    }

    int view_top() const {
        const ScreenPosition at = game_->screen().find("== HP ====");
        return at.found() ? at.row : 0;
    }

    std::string row(int r) const { return game_->screen().row_text(r); }

    // The status lines, the title frame, the map and its side panel, the command bar.
    std::string map_view() const {
        std::string view;
        for (int r = 0; r < FIRST_MAP_ROW + MAP_ROWS + 1; ++r) {
            view += row(view_top() + r) + "\n";
        }
        return view;
    }

    // The player: the one map cell in the Warrior's colour that holds the player's glyph.
    ScreenPosition player() const {
        ScreenPosition found;
        for (int y = 0; y < MAP_ROWS; ++y) {
            for (int x = 0; x < 30; ++x) {
                const ShownCell& c = game_->screen().cell(view_top() + FIRST_MAP_ROW + y, x);
                if (c.attribute == WARRIOR_COLOUR && c.glyph == "i") {
                    found = {y, x};
                }
            }
        }
        return found;
    }

    // Wine's console hands the terminal back in its line modes once the game has given the
    // console back and ended.
    bool given_back() const {
        const unsigned line_editing = ICANON | ECHO;
        return (game_->local_modes() & line_editing) == line_editing;
    }

    void end_by_closing_the_terminal() {
        const int status = game_->hang_up();
        EXPECT_NE(status, -1) << "the game did not end when its terminal was closed";
        game_.reset();
    }

    // Waits until the file holds `text`, taking in the terminal's output meanwhile.
    ::testing::AssertionResult written_to(const std::string& path, std::string_view text) {
        for (int tries = 0; tries < 200; ++tries) {
            if (file_text(path).find(text) != std::string::npos) {
                return ::testing::AssertionSuccess();
            }
            game_->read_for(std::chrono::milliseconds(100));
        }
        return ::testing::AssertionFailure()
               << "the file never held \"" << text << "\"; it holds:\n"
               << file_text(path);
    }

    PlayDirectory directory_;
    std::unique_ptr<GameInPty> game_;
};

// Catches the Windows game failing a player anywhere from the title menu to a loaded save: keys
// read wrongly (letters, arrows, Enter, Backspace), a screen drawn wrongly through wine's
// console, a save that does not load back to the same game, Ctrl-C or Esc that does not end the
// game (or ends it with the terminal left raw).
TEST_F(WinePlayThrough, NewWarriorSavesAndTheSaveLoadsBack) {
    start_game();
    ASSERT_TRUE(shown(TITLE_PROMPT));
    const ScreenPosition name = game_->screen().find("Sarnwick.");
    ASSERT_TRUE(name.found());
    EXPECT_EQ(game_->screen().cell(name.row, name.column).attribute, 12);

    game_->send("1");
    ASSERT_TRUE(shown("Enter your name:"));
    game_->send("Bop\bb\r");  // a typing slip taken back
    ASSERT_TRUE(shown("2)Wizard"));
    game_->send("1");
    ASSERT_TRUE(shown("\"Bob!\"", OPENING_TIME));
    ASSERT_TRUE(to_the_map());
    EXPECT_EQ(row(view_top() + 1), " 30/30 == 20/20 === 3 ==== 0/40 == 0/1000 ========");
    EXPECT_EQ(game_->screen().cell(view_top(), 0).attribute, WARRIOR_BAR);
    EXPECT_NE(row(view_top() + 2).find(" South Mirth "), std::string::npos);
    ASSERT_EQ(player().row, 4);
    ASSERT_EQ(player().column, 3);

    // South by letter, by arrow key, by letter: into the store; east to its counter.
    ASSERT_TRUE(step("s"));
    ASSERT_EQ(player().row, 5);
    ASSERT_TRUE(step("\x1b[B"));
    ASSERT_EQ(player().row, 6) << "an arrow key is one step";
    ASSERT_TRUE(step("s"));
    EXPECT_NE(row(view_top() + 2).find(" Mirth General Store "), std::string::npos);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(step("\x1b[C"));
    }
    game_->send("d");
    ASSERT_TRUE(shown(STORE_MENU));
    game_->send("1");
    ASSERT_TRUE(shown(BUY_PROMPT));
    EXPECT_TRUE(game_->screen().find("Slot[1]: Gold_Sword").found());
    game_->send("0");
    ASSERT_TRUE(shown(STORE_MENU));
    game_->send("0");
    ASSERT_TRUE(to_the_map());
    const std::string before_save = map_view();

    game_->send("5");
    ASSERT_TRUE(shown("3)Save"));
    game_->send("3");
    ASSERT_TRUE(shown("Save which slot?"));
    game_->send("1");
    ASSERT_TRUE(shown("Game Saved."));
    ASSERT_TRUE(to_the_map());
    end_by_closing_the_terminal();

    start_game();
    ASSERT_TRUE(load_slot_one());
    EXPECT_EQ(map_view(), before_save);

    // Ctrl-C ends the game in play and gives the console back.
    game_->send("\x03");
    const int interrupted = game_->wait_for_exit();
    ASSERT_NE(interrupted, -1) << "Ctrl-C did not end the game";
    EXPECT_TRUE(given_back()) << "the terminal stayed raw after Ctrl-C";
    game_.reset();

    start_game();
    ASSERT_TRUE(shown(TITLE_PROMPT));
    game_->send("\x1b");
    const int status = game_->wait_for_exit();
    ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(given_back()) << "the terminal stayed raw after Esc";
}

// `sarnwick.exe --speech`: the map's sentence under the map in the console window, where a
// Windows screen reader reads new text. Catches the option lost on the way to the Windows game,
// and a sentence the console does not show.
TEST_F(WinePlayThrough, SpeechWritesTheSentenceUnderTheMap) {
    std::ofstream(directory_.run() + "/sav1.sv", std::ios::binary)
        << file_text(std::string(SARNWICK_SOURCE_DIR) + "/tests/savegame/corpus/valid_warrior.txt");
    GameStart start = game_under_wine();
    start.arguments.push_back("--speech");
    game_ = std::make_unique<GameInPty>(directory_.run(), start);
    ASSERT_TRUE(load_slot_one());
    ASSERT_TRUE(shown(". Here: "));
    const ScreenPosition bar = game_->screen().find(MAP_SHOWN);
    const ScreenPosition sentence = game_->screen().find(". Here: ");
    EXPECT_EQ(sentence.row, bar.row + 1) << game_->screen().text();
    EXPECT_NE(row(sentence.row).find(". North: "), std::string::npos) << game_->screen().text();
    end_by_closing_the_terminal();
}

// `sarnwick.exe > log.txt`: the game writes the plain stream to the file and still reads the
// console's keys. Catches a typed line that never ends (the console's Enter is a carriage
// return), a Backspace that is not taken back in the echo, and an Esc that is never seen.
TEST_F(WinePlayThrough, OutputToAFileStillReadsTheConsole) {
    const std::string log = directory_.run() + "/log.txt";
    game_ = std::make_unique<GameInPty>(directory_.run(), game_under_wine_into("log.txt"));
    ASSERT_TRUE(written_to(log, TITLE_PROMPT));
    game_->send("1");
    ASSERT_TRUE(written_to(log, "Enter your name: "));
    game_->send("Bop\bb\r");
    ASSERT_TRUE(written_to(log, "2)Wizard"));
    EXPECT_TRUE(written_to(log, "Enter your name: Bop\b \bb\n"));
    EXPECT_EQ(file_text(log).find('\x1b'), std::string::npos) << "a control sequence in the file";
    end_by_closing_the_terminal();

    game_ = std::make_unique<GameInPty>(directory_.run(), game_under_wine_into("again.txt"));
    ASSERT_TRUE(written_to(directory_.run() + "/again.txt", TITLE_PROMPT));
    game_->send("\x1b");
    const int status = game_->wait_for_exit();
    ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
