#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "audio/music.h"
#include "combat/monster.h"
#include "combat/rewards.h"
#include "save_test_support.h"
#include "savegame/save_format.h"
#include "savegame/save_game.h"
#include "shell/title_menu.h"
#include "support/scripted_run.h"

namespace {

using LoadGame = SaveFolderTest;

// The draws made since `from` draws had been made.
std::vector<int> draws_since(std::size_t from) {
    const auto& all = draw_requests();
    return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
}

bool load_slot(char slot) {
    script_keys(std::string(1, slot) + "k");
    return load_game();
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string text_of(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line + "\n";
    }
    return text;
}

const std::string& known_warrior_file() {
    static const std::string text = read_file(fixture_path("fixtures/known_warrior.txt"));
    return text;
}

// A load that refuses must leave this whole game as it is.
void set_game_in_progress() {
    set_summoner_game();
    player.class_id = 2;
    player.class_name = "Wizard";
    player.level = 4;
    player.heal_amount = 9;
}

}  // namespace

// Catches a lost or swapped field, a list that loses its order or its equipped flags, a robe
// name cut at its first blank, and item_enchantment being overwritten: save a Summoner, change
// every saved value, load, and every field is back (item_enchantment keeps its newer value).
TEST_F(LoadGame, RoundTripRestoresEverySavedField) {
    set_summoner_game();
    script_keys("2k");
    save_game();
    player.item_enchantment = "changed since the save";
    const std::string expected = describe_game_state();

    set_known_warrior_game();
    player.item_enchantment = "changed since the save";
    script_keys("1k");
    save_game();
    const auto saved = lines_of(read_file("sav2.sv"));
    const auto other = lines_of(read_file("sav1.sv"));
    for (std::size_t i = 0; i < 34; ++i) {
        EXPECT_NE(saved[i], other[i]) << "line " << i + 1 << " is the same in both games";
    }

    const auto drawn = draw_requests().size();
    EXPECT_TRUE(load_slot('2'));
    EXPECT_EQ(describe_game_state(), expected);
    EXPECT_EQ(player.armor_name, "Student Summoner's Robe.");
    std::vector<Item> grouped;
    hold(grouped, {2, 12, 17, 19, 16});
    grouped[2].equipped = true;
    EXPECT_EQ(describe_items(Inventory), describe_items(grouped));
    EXPECT_TRUE(draws_since(drawn).empty()) << "a Summoner's values are not drawn again";
}

// Catches the wrong screen sequence or a missing music restore after a load.
TEST_F(LoadGame, ShowsGameLoadedAndRestoresTheAreaTrack) {
    write_file("sav1.sv", known_warrior_file());
    EXPECT_TRUE(load_slot('1'));
    EXPECT_EQ(console_transcript(),
              "{CLEAR}{c=15}Load which slot? Slot 1 or Slot 2? {CLEAR}\n\nGame Loaded\n\n"
              "Press any key to continue . . . {PAUSE}\n");
    EXPECT_EQ(files_played(0), std::vector<std::string>{TRACK_TITLE});
    EXPECT_EQ(sound_calls().front().op, "stopAllSounds");
}

// Catches draws in the wrong order or with the level read from the file instead of the level
// held before the load: a Warrior loaded at program start (level 0) grows by the draw alone, a
// Wizard loaded while a level-4 game runs by the draw and 4; both get their spell damage again.
TEST_F(LoadGame, ClassValuesAreDrawnAgainWithTheLevelHeldBefore) {
    const struct {
        const char* class_id;
        int level_before;
        std::vector<int> draws;
        std::vector<int> ranges;
        std::vector<std::pair<int Player::*, int>> values;
    } cases[] = {
        {"1",
         0,
         {5, 2, 1, 3, 4, 2, 1, 2},
         {6, 3, 2, 4, 5, 3, 2, 3},
         {{&Player::rest_hp, 6},
          {&Player::rest_ether, 3},
          {&Player::ether_per_attack, 1},
          {&Player::spell_damage_min, 5},
          {&Player::spell_damage_max, 7},
          {&Player::accuracy_per_level, 3},
          {&Player::hp_per_level, 4},
          {&Player::ether_per_level, 2},
          {&Player::armor_per_level, 1},
          {&Player::attack_max_per_level, 2},
          {&Player::level, 2}}},
        {"2",
         4,
         {4, 1, 2, 4, 2, 1},
         {5, 2, 3, 5, 3, 2},
         {{&Player::heal_amount, 12},
          {&Player::spell_damage_min, 6},
          {&Player::spell_damage_max, 12},
          {&Player::accuracy_per_level, 5},
          {&Player::hp_per_level, 6},
          {&Player::ether_per_level, 8},
          {&Player::armor_per_level, 6},
          {&Player::attack_max_per_level, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("class ") + c.class_id);
        auto lines = lines_of(known_warrior_file());
        lines[0] = c.class_id;
        write_file("sav1.sv", text_of(lines));
        player.level = c.level_before;
        const auto drawn = draw_requests().size();
        script_draws(c.draws);
        ASSERT_TRUE(load_slot('1'));
        EXPECT_EQ(draws_since(drawn), c.ranges);
        for (const auto& [field, value] : c.values) {
            EXPECT_EQ(player.*field, value);
        }
    }
}

// Catches a missing slot that changes the game or reports success.
TEST_F(LoadGame, AMissingFileChangesNothing) {
    set_game_in_progress();
    const std::string before = describe_game_state();
    EXPECT_FALSE(load_slot('2'));
    EXPECT_EQ(describe_game_state(), before);
    EXPECT_EQ(console_transcript(),
              "{CLEAR}{c=15}Load which slot? Slot 1 or Slot 2? {CLEAR}"
              "\n\nUnable to open. Save file does not exist.\n\n"
              "Press any key to continue . . . {PAUSE}\n{CLEAR}");
    EXPECT_TRUE(sound_calls().empty());
}

// Catches a half-loaded game: every kind of damage leaves the whole running game untouched,
// draws nothing, plays nothing, and says the file is damaged.
TEST_F(LoadGame, ADamagedFileChangesNothing) {
    const auto good = lines_of(known_warrior_file());
    ASSERT_EQ(good.size(), 49u);
    const auto cut = [&](std::size_t keep) {
        return text_of(std::vector<std::string>(good.begin(), good.begin() + keep));
    };
    const auto with = [&](std::size_t line, const std::string& value) {
        auto lines = good;
        lines[line - 1] = value;
        return text_of(lines);
    };
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"an empty file", ""},
        {"cut after the class number", cut(1)},
        {"cut after a text line", cut(2)},
        {"cut before the area", cut(26)},
        {"cut before the flags", cut(29)},
        {"cut before the inventory count", cut(34)},
        {"cut between an item and its flag", cut(36)},
        {"cut before the store count", cut(43)},
        {"cut inside the store list", cut(47)},
        {"cut inside the last line", good[0] + "\n" + good[1] + "\n2"},
        {"a word for a number", with(3, "many")},
        {"a blank line for a number", with(3, "")},
        {"a number with a trailing word", with(8, "1250 xp")},
        {"a number too large for an int", with(26, "99999999999")},
        {"a word for a real", with(15, "seven")},
        {"a real that is not a number", with(20, "nan")},
        {"an unknown area", with(27, "1.5")},
        {"an area that is a word", with(27, "forest")},
        {"x off the map", with(28, "30")},
        {"x negative", with(28, "-1")},
        {"y off the map", with(29, "20")},
        {"a story flag of 2", with(31, "2")},
        {"a word for a flag", with(30, "yes")},
        {"an equipped flag of 2", with(37, "2")},
        {"an inventory id of 0", with(36, "0")},
        {"an inventory id of 20", with(38, "20")},
        {"a store id of 20", with(45, "20")},
        {"an inventory count of -1", with(35, "-1")},
        {"an inventory count of 2000", with(35, "2000")},
        {"a store count of -1", with(44, "-1")},
        {"a store count larger than its lines", with(44, "6")},
        {"an inventory count larger than its lines", with(35, "9")},
        {"a line after the last item", known_warrior_file() + "16\n"},
        {"a line after blank lines", known_warrior_file() + "\n\nextra\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        set_game_in_progress();
        const std::string before = describe_game_state();
        write_file("sav1.sv", c.text);
        clear_console_events();
        clear_sound_calls();
        const auto draws_before = draw_requests().size();
        EXPECT_FALSE(load_slot('1'));
        EXPECT_EQ(describe_game_state(), before);
        EXPECT_EQ(draw_requests().size(), draws_before);
        EXPECT_TRUE(sound_calls().empty());
        EXPECT_EQ(console_transcript(),
                  "{CLEAR}{c=15}Load which slot? Slot 1 or Slot 2? {CLEAR}"
                  "\n\nUnable to load. Save file is damaged.\n\n"
                  "Press any key to continue . . . {PAUSE}\n{CLEAR}");
    }
}

// Catches a reader that only takes the line ends it writes, or that refuses what a person may
// leave in a valid file: CR LF, blank lines at the end, no line end after the last line.
TEST_F(LoadGame, AcceptsEveryLineEndAndTrailingBlankLines) {
    std::string crlf;
    for (const auto& line : lines_of(known_warrior_file())) {
        crlf += line + "\r\n";
    }
    std::string no_final_end = known_warrior_file();
    no_final_end.pop_back();
    for (const std::string& text :
         {crlf, known_warrior_file() + "\n\r\n\n", no_final_end, known_warrior_file()}) {
        set_game_in_progress();
        write_file("sav1.sv", text);
        ASSERT_TRUE(load_slot('1'));
        EXPECT_EQ(player.name, "Aldric");
        EXPECT_EQ(player.armor_name, "Rusty_Shld ");
        EXPECT_EQ(StoreStock.size(), 5u);
        EXPECT_EQ(StoreStock.back().name, "Potion\t    ");
    }
}

// Catches a loader that only takes its own files: a hand-edited name and item lists load, items
// are rebuilt from the catalogue, and carried_weight is taken as the file says.
TEST_F(LoadGame, AHandEditedFileLoads) {
    auto lines = lines_of(known_warrior_file());
    lines[1] = "Brenna";
    lines.resize(34);
    for (const char* line : {"2", "5", "1", "18", "0", "0"}) {
        lines.push_back(line);
    }
    write_file("sav1.sv", text_of(lines));
    ASSERT_TRUE(load_slot('1'));
    EXPECT_EQ(player.name, "Brenna");
    std::vector<Item> inventory;
    hold(inventory, {5, 18});
    inventory[0].equipped = true;
    EXPECT_EQ(describe_items(Inventory), describe_items(inventory));
    EXPECT_TRUE(StoreStock.empty());
    EXPECT_EQ(player.carried_weight, 27);
}

// Catches level-up gains drawn with a huge level held before a load overflowing an int (which
// the sanitizer build reports): a game loaded at level 1,000,000,000, then one at level 1 with a
// billion experience, levels up on every win; what the wins grow stays within what a save holds,
// so the game still saves.
TEST_F(LoadGame, WinsAfterLoadsFromAHugeLevelStayWithinASave) {
    auto lines = lines_of(known_warrior_file());
    lines[9] = "1000000000";
    write_file("sav1.sv", text_of(lines));
    lines[7] = "1000000000";
    lines[9] = "1";
    write_file("sav2.sv", text_of(lines));
    player.level = 1;
    ASSERT_TRUE(load_slot('1'));
    ASSERT_TRUE(load_slot('2'));
    ASSERT_GE(player.hp_per_level, 1000000000);

    current_monster = make_monster_for_roll(11);
    for (int win = 0; win < 5; ++win) {
        script_keys("kk");
        victory(player);
        check_level_up(player);
    }
    const Player& p = player;
    EXPECT_EQ(p.level, 6);
    for (const int grown : {p.armor_rating, p.accuracy, p.weapon_damage_max, p.max_hitpoints,
                            p.max_ether, p.hitpoints, p.ether, p.xp}) {
        EXPECT_EQ(grown, MAX_SAVED_NUMBER);
    }
    script_keys("1k");
    save_game();
    EXPECT_EQ(parse_save_file(read_file("sav1.sv"))->max_hitpoints, MAX_SAVED_NUMBER);
}

// Catches a game levelled past 1000 that can no longer be saved (the next level's experience
// beyond the largest saved number): a Warrior at level 1466 with the experience for the next
// level wins, levels up, saves ("Game Saved.") and loads back at level 1467.
TEST_F(LoadGame, AGameLevelledPastAThousandSavesAndLoadsBack) {
    auto lines = lines_of(known_warrior_file());
    lines[7] = std::to_string(MAX_SAVED_NUMBER);
    lines[8] = std::to_string(MAX_SAVED_NUMBER);
    lines[9] = "1466";
    write_file("sav1.sv", text_of(lines));
    ASSERT_TRUE(load_slot('1'));

    current_monster = make_monster_for_roll(11);
    script_keys("kk");
    victory(player);
    check_level_up(player);
    ASSERT_EQ(player.level, 1467);

    clear_console_events();
    script_keys("2k");
    save_game();
    EXPECT_NE(console_text_since_clear().find("Game Saved."), std::string::npos)
        << console_text_since_clear();
    player.level = 1;
    ASSERT_TRUE(load_slot('2'));
    EXPECT_EQ(player.level, 1467);
    EXPECT_EQ(player.xp_next_level, MAX_SAVED_NUMBER);
}

// Catches the title menu starting play after a refused load: it shows its menu again.
TEST_F(LoadGame, TitleMenuStaysAfterAMissingSlot) {
    script_keys("21k");
    script_key_codes({27});
    EXPECT_EQ(run_game(), 0);
    const std::string text = console_text();
    EXPECT_NE(text.find("Unable to open. Save file does not exist."), std::string::npos);
    EXPECT_TRUE(text.ends_with("\nOPTIONS: \n1)Start Game 2)Load Game 3)Options Esc)Quit - "));
}

// Catches a slot that opens but cannot be read (a folder in its place) being taken as a game.
TEST_F(LoadGame, AFolderInPlaceOfTheFileIsRefused) {
    std::filesystem::create_directory("sav2.sv");
    set_game_in_progress();
    const std::string before = describe_game_state();
    EXPECT_FALSE(load_slot('2'));
    EXPECT_EQ(describe_game_state(), before);
    EXPECT_NE(console_text().find("Unable to load. Save file is damaged."), std::string::npos);
}
