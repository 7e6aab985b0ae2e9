// The whole game as a player plays it, in a real terminal: a new Warrior through the opening, the
// mother, the funeral and the farewell, into the forest and through a battle, to the store, a
// save to slot 2, the terminal closed; then the game started again and the save loaded. Random
// numbers are the game's own (seeded from the clock), so the test reads the screen to decide.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game_in_pty.h"

namespace {

namespace fs = std::filesystem;

// The last thing every map screen writes before it waits for a command: the command bar's end.
constexpr std::string_view MAP_SHOWN = "5)Options  ===============";
constexpr std::string_view PAUSE = "Press any key to continue . . . ";
constexpr std::string_view BATTLE_MENU = "i)Inv: ";

// Rows of the map view counted from its first status line: the second status line, the title
// frame, the area's 20 rows and the command bar. The view starts at the top of the screen unless
// a scene's last words stand above it (the scenes end on a pause, and the map follows them).
constexpr int STATUS_ROW = 1;
constexpr int TITLE_ROW = 2;
constexpr int FIRST_MAP_ROW = 3;
constexpr int COMMAND_BAR_ROW = FIRST_MAP_ROW + 20;

constexpr int WARRIOR_COLOUR = 12;
constexpr int WARRIOR_BAR = 192;

struct Cell {
    int x;
    int y;
    bool operator==(const Cell&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Cell& c) {
    return out << "(" << c.x << ", " << c.y << ")";
}

class PlayThrough : public ::testing::Test {
  protected:
    void start_game() { game_ = std::make_unique<GameInPty>(directory_.run()); }

    void TearDown() override {
        if (HasFailure()) {
            directory_.keep();
            std::cerr << "play directory kept: " << directory_.run() << "\nscreen:\n"
                      << (game_ ? game_->screen().text() : std::string()) << "\n";
        }
    }

    ::testing::AssertionResult shown(std::string_view text) { return game_->shows(text); }

    // A key that must bring the map back without anything in between (no scene, no battle).
    ::testing::AssertionResult key_to_map(std::string_view key) {
        game_->send(key);
        return shown(MAP_SHOWN);
    }

    // One step; a battle it leads to is fought to its end. Fails if the map does not come back.
    ::testing::AssertionResult step(char key) {
        game_->send(std::string(1, key));
        const int what = game_->wait_for_any({MAP_SHOWN, "Prepare for battle!"});
        if (what == 0) {
            return ::testing::AssertionSuccess();
        }
        if (what < 0) {
            return ::testing::AssertionFailure()
                   << "no map and no battle after the step '" << key << "'; the game wrote:\n"
                   << game_->unread();
        }
        return fight();
    }

    // Attacks until the battle ends, answering every pause; a battle ends at the map.
    ::testing::AssertionResult fight() {
        ++battles_;
        bool ended = false;
        for (int turn = 0; turn < 200; ++turn) {
            switch (game_->wait_for_any({BATTLE_MENU, PAUSE, "You won the battle!", "You ran away!",
                                         "GAME OVER!", MAP_SHOWN})) {
                case 0:
                    if (turn == 0) {
                        first_battle_menu_ = game_->screen().text();
                        menu_colours_ok_ =
                            colour_of("1)Attack") == 12 && colour_of("2)Magic") == 9 &&
                            colour_of("3)Rest/Defend") == 14 && colour_of("5)Run:") == 11;
                    }
                    game_->send("1");
                    break;
                case 1:
                    game_->send(" ");
                    break;
                case 2:
                    ++victories_;
                    ended = true;
                    break;
                case 3:
                    ended = true;
                    break;
                case 4:
                    return ::testing::AssertionFailure()
                           << "the Warrior died in battle " << battles_ << ":\n"
                           << game_->recent();
                case 5:
                    if (!ended) {
                        return ::testing::AssertionFailure()
                               << "the map came back with no end of battle:\n"
                               << game_->recent();
                    }
                    return ::testing::AssertionSuccess();
                default:
                    return ::testing::AssertionFailure()
                           << "the battle stopped answering; it wrote:\n"
                           << game_->unread();
            }
        }
        return ::testing::AssertionFailure() << "the battle did not end in 200 turns";
    }

    // Answers pauses until the map shows, checking that the texts appear in this order.
    ::testing::AssertionResult scene(std::initializer_list<std::string_view> texts) {
        for (const std::string_view text : texts) {
            for (;;) {
                const int what = game_->wait_for_any({text, PAUSE});
                if (what == 0) {
                    break;
                }
                if (what < 0) {
                    return ::testing::AssertionFailure()
                           << "the scene did not show \"" << text << "\"; it wrote:\n"
                           << game_->unread();
                }
                game_->send(" ");
            }
        }
        for (int pauses = 0; pauses < 10; ++pauses) {
            if (game_->wait_for_any({MAP_SHOWN, PAUSE}) == 0) {
                return ::testing::AssertionSuccess();
            }
            game_->send(" ");
        }
        return ::testing::AssertionFailure() << "the scene did not end at the map:\n"
                                             << game_->unread();
    }

    int colour_of(std::string_view text) const {
        const ScreenPosition at = game_->screen().find(text);
        return at.found() ? game_->screen().cell(at.row, at.column).attribute : -1;
    }

    // The screen row of the map view's first status line.
    int view_top() const {
        const ScreenPosition at = game_->screen().find("== HP ====");
        return at.found() ? at.row : 0;
    }

    // A row of the map view, counted from its first status line.
    std::string view_row(int r) const { return row(view_top() + r); }

    const ShownCell& map_cell(int x, int y) const {
        return game_->screen().cell(view_top() + FIRST_MAP_ROW + y, x);
    }

    // The player's cell on the map: the one cell in the Warrior's colour that holds the glyph.
    std::optional<Cell> player_cell() const {
        std::optional<Cell> found;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 30; ++x) {
                const ShownCell& c = map_cell(x, y);
                if (c.attribute == WARRIOR_COLOUR && (c.glyph == "i" || c.glyph == "\u00A1")) {
                    if (found) {
                        return std::nullopt;
                    }
                    found = Cell{x, y};
                }
            }
        }
        return found;
    }

    std::string row(int r) const { return game_->screen().row_text(r); }

    // A number that follows `label` on the screen.
    int number_after(std::string_view label) const {
        for (int r = 0; r < game_->screen().rows(); ++r) {
            const std::string line = row(r);
            const std::size_t at = line.find(label);
            if (at != std::string::npos) {
                return std::stoi(line.substr(at + label.size()));
            }
        }
        return -1;
    }

    // The slot number the listing shows for the item whose name begins with `name`: Slot[n]: name.
    int slot_of(std::string_view name) const {
        for (int r = 0; r < game_->screen().rows(); ++r) {
            const std::string text = row(r);
            const std::size_t item = text.find("]: " + std::string(name));
            const std::size_t slot = item == std::string::npos ? item : text.rfind("Slot[", item);
            if (slot != std::string::npos) {
                return std::stoi(text.substr(slot + 5));
            }
        }
        return -1;
    }

    int count_on_screen(std::string_view text) const {
        int count = 0;
        for (int r = 0; r < game_->screen().rows(); ++r) {
            count += row(r).find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    // Closes the terminal; the game must end quietly, with no sanitizer report.
    void close_terminal() {
        const int status = game_->hang_up();
        ASSERT_NE(status, -1) << "the game did not end when its terminal was closed";
        const bool hung_up = WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP;
        const bool ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        EXPECT_TRUE(hung_up || ended) << "wait status " << status;
        for (const auto& entry : fs::directory_iterator(fs::path(directory_.run()).parent_path())) {
            EXPECT_FALSE(entry.path().filename().string().starts_with("sanitizer"))
                << "sanitizer report in " << entry.path();
        }
    }

    PlayDirectory directory_;
    std::unique_ptr<GameInPty> game_;
    int battles_ = 0;
    int victories_ = 0;
    std::string first_battle_menu_;
    bool menu_colours_ok_ = false;
};

// Catches any break on the way from a new game to a loaded one: a screen that never comes, a
// scene out of order, a battle that hangs, a store or a save that loses what the player had.
TEST_F(PlayThrough, WarriorFromTheOpeningToTheLoadedSave) {
    start_game();

    // Title: the game's name in red, the window named, the terminal's alternate screen.
    ASSERT_TRUE(shown("Esc)Quit - "));
    EXPECT_EQ(colour_of("Sarnwick."), 12);
    EXPECT_EQ(game_->screen().title(), "Sarnwick, by Brannoch I.");
    EXPECT_TRUE(game_->screen().alternate_screen());

    // A new Warrior.
    game_->send("1");
    ASSERT_TRUE(shown("Enter your name: "));
    game_->send("Bob\r");
    ASSERT_TRUE(shown("2)Wizard"));
    EXPECT_EQ(colour_of("CHARACTER CLASS GENERATOR"), 11);
    EXPECT_EQ(colour_of("1)Warrior"), 12);
    EXPECT_EQ(colour_of("2)Wizard"), 9);
    game_->send("1");

    // The opening, typed out, then the village.
    ASSERT_TRUE(shown("I remember it like it was yesterday"));
    ASSERT_TRUE(shown("        Though there are times I wish..."));  // after a tab
    ASSERT_TRUE(shown("\"Bob!\""));
    ASSERT_TRUE(shown(MAP_SHOWN));
    EXPECT_NE(view_row(TITLE_ROW).find(" South Mirth "), std::string::npos) << view_row(TITLE_ROW);
    EXPECT_EQ(player_cell(), (Cell{3, 4}));
    EXPECT_EQ(map_cell(3, 4).glyph, "i") << "the player before the funeral";
    EXPECT_EQ(map_cell(3, 0).glyph, "\u00A1") << "the mother in the north exit";
    EXPECT_EQ(map_cell(3, 0).attribute, 6);
    EXPECT_EQ(map_cell(0, 0).glyph, "*");
    EXPECT_EQ(map_cell(0, 0).attribute, 2);
    EXPECT_EQ(view_row(STATUS_ROW), " 30/30 == 20/20 === 3 ==== 0/40 == 0/1000 ========");
    EXPECT_EQ(game_->screen().cell(view_top(), 0).attribute, WARRIOR_BAR);
    EXPECT_EQ(game_->screen().cell(view_top() + COMMAND_BAR_ROW, 0).attribute, WARRIOR_BAR);
    EXPECT_NE(view_row(COMMAND_BAR_ROW).find("w)North s)South d)East a)West"), std::string::npos);

    // The mother sends the player to the church.
    for (const char key : {'w', 'w', 'w'}) {
        ASSERT_TRUE(step(key));
    }
    ASSERT_EQ(player_cell(), (Cell{3, 1}));
    game_->send("w");
    ASSERT_TRUE(scene({"Mom: \"Dear, your father's service is about to begin.\"",
                       "\"Go on in to the church and take a seat at the front.\""}));
    EXPECT_EQ(player_cell(), (Cell{3, 1})) << "walking into a person leaves the player there";

    // Into the church, its mourners and the coffin before the service.
    for (const char key : {'s', 's', 's', 'd', 'd', 'd'}) {
        ASSERT_TRUE(step(key));
    }
    EXPECT_NE(view_row(TITLE_ROW).find(" South Mirth Church "), std::string::npos)
        << view_row(TITLE_ROW);
    EXPECT_EQ(player_cell(), (Cell{1, 1}));
    EXPECT_EQ(map_cell(2, 0).glyph, "\u00A1");
    EXPECT_EQ(map_cell(2, 0).attribute, 9);
    EXPECT_EQ(map_cell(3, 2).attribute, 13);
    EXPECT_EQ(map_cell(7, 1).glyph, "\u2584") << "the coffin";

    // The front pew: the mother walks in, the service, seven years later.
    for (const char key : {'d', 'd', 'd'}) {
        ASSERT_TRUE(step(key));
    }
    game_->send("w");
    ASSERT_TRUE(scene({"A moment of silence fell over the room.", "Priest: \"Let us begin.\"",
                       "I recall little from the service itself.", "Father.", "I was just a boy.",
                       "Seven years later.", "Priest: \"Bob.\"",
                       "Priest: \"Bob, your mother would like to see you outside.\""}));
    // The walk-in frames stand 35 columns in (four tabs and three blanks).
    const std::string indent(35, ' ');
    EXPECT_NE(game_->screen().log().find(indent + "\u00A1\u2591\u2591\u2591\u2591\u2591"),
              std::string::npos)
        << "the walk-in frame with the mother in the door";
    EXPECT_NE(game_->screen().log().find(indent + "\u2591\u2591\u00A1\u2551\u00A1\u2591"),
              std::string::npos)
        << "the walk-in frame with the mother in the front pew";
    EXPECT_EQ(player_cell(), (Cell{4, 2}));
    EXPECT_EQ(map_cell(4, 2).glyph, "\u00A1") << "the player after the funeral";
    EXPECT_EQ(map_cell(2, 0).glyph, "\u2551") << "the mourners have gone";
    EXPECT_EQ(map_cell(7, 1).glyph, "\u2591") << "the coffin has gone";

    // Out of the church and to the mother: the farewell and the father's equipment.
    for (const char key : {'w', 'a', 'a', 'a', 'a'}) {
        ASSERT_TRUE(step(key));
    }
    EXPECT_NE(view_row(TITLE_ROW).find(" South Mirth "), std::string::npos) << view_row(TITLE_ROW);
    ASSERT_EQ(player_cell(), (Cell{5, 4}));
    for (const char key : {'a', 'a', 'w', 'w', 'w'}) {
        ASSERT_TRUE(step(key));
    }
    game_->send("w");
    ASSERT_TRUE(
        scene({"Mom: \"Sweetheart, I think you are old enough now",
               "Rusty_Sword added to your inventory.", "Wk_HP_Ring  added to your inventory.",
               "Potion      added to your inventory.", "\"Be safe my dear Bob.\"", "\"Kraven.\""}));
    EXPECT_EQ(map_cell(3, 0).glyph, "^") << "the way north is open";
    EXPECT_EQ(view_row(STATUS_ROW), " 30/30 == 20/20 === 3 ==== 16/40 == 0/1000 ========");
    EXPECT_NE(view_row(FIRST_MAP_ROW + 3).find(" Weapon: Rusty_Sword(1, 9)"), std::string::npos)
        << view_row(FIRST_MAP_ROW + 3);

    // The forest, walked on its trees until a battle comes and is fought to its end.
    ASSERT_TRUE(step('w'));
    EXPECT_NE(view_row(TITLE_ROW).find(" Mirth Forest "), std::string::npos) << view_row(TITLE_ROW);
    ASSERT_EQ(player_cell(), (Cell{3, 14}));
    const int gold_before_battle = number_after("Gold: $");
    ASSERT_TRUE(step('d'));
    for (int steps = 0; battles_ == 0 && steps < 400; ++steps) {
        const std::optional<Cell> at = player_cell();
        ASSERT_TRUE(at) << game_->screen().text();
        ASSERT_TRUE(step(at->x == 4 ? 'd' : 'a'));
    }
    ASSERT_GE(battles_, 1) << "no battle in 400 steps on forest ground";
    EXPECT_NE(first_battle_menu_.find("= Bob's HP: "), std::string::npos) << first_battle_menu_;
    EXPECT_NE(first_battle_menu_.find("= Weapon: Rusty_Sword(1,9)"), std::string::npos)
        << first_battle_menu_;
    EXPECT_TRUE(menu_colours_ok_) << "battle menu colours:\n" << first_battle_menu_;
    if (victories_ > 0) {
        EXPECT_NE(view_row(STATUS_ROW).find(" == 50/1000 "), std::string::npos)
            << view_row(STATUS_ROW);
        EXPECT_GE(number_after("Gold: $"), gold_before_battle);
    }

    // Back to the village and into the store.
    for (int steps = 0; steps < 20; ++steps) {
        const std::optional<Cell> at = player_cell();
        ASSERT_TRUE(at) << game_->screen().text();
        if (at->x == 3) {
            break;
        }
        ASSERT_TRUE(step('a'));
    }
    ASSERT_TRUE(step('s'));
    ASSERT_EQ(player_cell(), (Cell{3, 1})) << "back in the village below its north exit";
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(step('s'));
    }
    EXPECT_NE(view_row(TITLE_ROW).find(" Mirth General Store "), std::string::npos)
        << view_row(TITLE_ROW);
    for (const char key : {'d', 'd', 'd'}) {
        ASSERT_TRUE(step(key));
    }
    game_->send("d");
    ASSERT_TRUE(shown("Would you like to 1) Buy or 2) Sell? 0 to Exit: "));

    // Sell the health ring back, then buy a potion with the money.
    game_->send("2");
    ASSERT_TRUE(shown("What would you like to sell? 0 to Exit: "));
    const int gold = number_after("Gold: $");
    const int shop_gold = number_after("Shopkeeper's Gold: $");
    EXPECT_EQ(colour_of("Slot[1]: Rusty_Sword"), 9) << "the equipped sword is listed in blue";
    const int ring = slot_of("Wk_HP_Ring");
    ASSERT_GT(ring, 0) << game_->screen().text();
    EXPECT_EQ(colour_of("Wk_HP_Ring"), 15);
    game_->send(std::to_string(ring));
    ASSERT_TRUE(shown("What would you like to sell? 0 to Exit: "));
    EXPECT_EQ(number_after("Gold: $"), gold + 50);
    EXPECT_EQ(number_after("Shopkeeper's Gold: $"), shop_gold - 50);
    EXPECT_EQ(slot_of("Wk_HP_Ring"), -1) << game_->screen().text();
    EXPECT_EQ(number_after("Your current weight is: "), 15);
    game_->send("0");
    ASSERT_TRUE(shown("0 to Exit: "));
    game_->send("1");
    ASSERT_TRUE(shown("What would you like to Buy? Or press 0 to Exit. "));
    EXPECT_GT(slot_of("Wk_HP_Ring"), 0) << "the ring sold is on offer";
    const int potions_on_offer = count_on_screen(": Potion");
    const int potion = slot_of("Potion");
    ASSERT_GT(potion, 0) << game_->screen().text();
    game_->send(std::to_string(potion));
    ASSERT_TRUE(shown("What would you like to Buy? Or press 0 to Exit. "));
    EXPECT_EQ(number_after("Gold: $"), gold + 50 - 15);
    EXPECT_EQ(count_on_screen(": Potion"), potions_on_offer - 1);
    EXPECT_EQ(number_after("Your current weight is: "), 16);
    game_->send("0");
    ASSERT_TRUE(shown("0 to Exit: "));
    ASSERT_TRUE(key_to_map("0"));
    EXPECT_EQ(player_cell(), (Cell{4, 1})) << "the store leaves the player before its counter";

    // Save to slot 2.
    game_->send("5");
    ASSERT_TRUE(shown("9)Sound Options"));
    game_->send("3");
    ASSERT_TRUE(shown("Save which slot? Slot 1 or Slot 2? "));
    game_->send("2");
    ASSERT_TRUE(shown("Game Saved."));
    ASSERT_TRUE(shown(PAUSE));
    ASSERT_TRUE(key_to_map(" "));
    EXPECT_TRUE(fs::exists(fs::path(directory_.run()) / "sav2.sv"));
    const std::string map_text = game_->screen().text();
    const std::string map_shot = game_->screen().snapshot();
    game_->send("i");
    ASSERT_TRUE(shown("0) Exit "));
    EXPECT_EQ(count_on_screen(": Potion"), 2) << game_->screen().text();
    const std::string inventory_text = game_->screen().text();
    const std::string inventory_shot = game_->screen().snapshot();
    ASSERT_TRUE(key_to_map("0"));

    // The player closes the terminal.
    close_terminal();

    // A new start: slot 2 from the title menu brings everything back as it was.
    start_game();
    ASSERT_TRUE(shown("Esc)Quit - "));
    game_->send("2");
    ASSERT_TRUE(shown("Load which slot? Slot 1 or Slot 2? "));
    game_->send("2");
    ASSERT_TRUE(shown("Game Loaded"));
    ASSERT_TRUE(shown(PAUSE));
    ASSERT_TRUE(key_to_map(" "));
    EXPECT_EQ(game_->screen().text(), map_text) << "the map and status bar after the load";
    EXPECT_TRUE(game_->screen().snapshot() == map_shot) << "the map's colours after the load";
    game_->send("i");
    ASSERT_TRUE(shown("0) Exit "));
    EXPECT_EQ(game_->screen().text(), inventory_text) << "the inventory after the load";
    EXPECT_TRUE(game_->screen().snapshot() == inventory_shot)
        << "the inventory's colours after the load";
    ASSERT_TRUE(key_to_map("0"));
    close_terminal();
}

// Catches a talk that leaves the next key to be read on a screen without the map: the mother
// reached from beside her has nothing to say, after the first "Can't go that way.". The options
// menu is written below whatever the screen holds, so it shows what the player was left with.
TEST_F(PlayThrough, ATalkWithNothingToSayLeavesTheMapShown) {
    start_game();
    ASSERT_TRUE(shown("Esc)Quit - "));
    game_->send("1");
    ASSERT_TRUE(shown("Enter your name: "));
    game_->send("Bob\r");
    ASSERT_TRUE(shown("2)Wizard"));
    game_->send("1");
    ASSERT_TRUE(shown(MAP_SHOWN));
    for (const char key : {'s', 'w', 'w', 'w', 'a', 'd', 'w', 'd', 'w'}) {
        ASSERT_TRUE(step(key));
    }
    ASSERT_EQ(player_cell(), (Cell{4, 0}));
    game_->send("w");  // the top edge: "Can't go that way.", and the map again as it was
    game_->send("a");  // the mother, beside the player
    game_->send("5");
    ASSERT_TRUE(shown("9)Sound Options"));
    const ScreenPosition bar = game_->screen().find(MAP_SHOWN);
    ASSERT_TRUE(bar.found()) << "the options below a screen without the map:\n"
                             << game_->screen().text();
    const ShownCell& at = game_->screen().cell(bar.row - 20, 4);
    EXPECT_EQ(at.glyph, "i") << "the player stays where the talk began";
    EXPECT_EQ(at.attribute, WARRIOR_COLOUR);
    close_terminal();
}

}  // namespace
