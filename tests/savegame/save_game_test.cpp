#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "save_test_support.h"
#include "savegame/save_format.h"
#include "savegame/save_game.h"
#include "support/file_limits.h"
#include "support/scripted_run.h"

namespace {

using SaveGame = SaveFolderTest;

void save_to_slot(char slot) {
    script_keys(std::string(1, slot) + "k");  // the slot, then the key for the pause
    save_game();
}

}  // namespace

// Catches any change to the file's line order, the number and real formats ("2", "0"), the
// texts as held, the regrouped lists and the equipped flags: a known game against its bytes.
TEST_F(SaveGame, KnownGameWritesTheFixtureBytes) {
    set_known_warrior_game();
    save_to_slot('1');
    expect_matches_golden(read_file("sav1.sv"), "savegame/fixtures/known_warrior.txt");
    EXPECT_EQ(
        console_text_since_clear(),
        "Save which slot? Slot 1 or Slot 2? \nGame Saved.\nPress any key to continue . . . \n");
    EXPECT_EQ(folder_entries(), std::vector<std::string>{"sav1.sv"});
}

// The same for a Summoner in the throne room: reals as "9", "6.5" and "2.21", a negative
// purse, and the robe's name with its blanks.
TEST_F(SaveGame, KnownSummonerWritesTheFixtureBytes) {
    set_summoner_game();
    save_to_slot('2');
    expect_matches_golden(read_file("sav2.sv"), "savegame/fixtures/known_summoner.txt");
}

// Catches a save that writes the lists in their old order or leaves memory ungrouped: saving
// regroups the Inventory and the StoreStock in memory too (weapons, shields, rings, potions).
TEST_F(SaveGame, RegroupsBothListsInMemory) {
    set_known_warrior_game();
    save_to_slot('2');
    EXPECT_EQ(describe_items(Inventory), describe_items([] {
                  std::vector<Item> v;
                  hold(v, {1, 11, 17, 16});
                  v[0].equipped = v[1].equipped = true;
                  return v;
              }()));
    std::vector<Item> store;
    hold(store, {4, 11, 18, 19, 16});
    EXPECT_EQ(describe_items(StoreStock), describe_items(store));
    EXPECT_TRUE(std::filesystem::exists("sav2.sv"));
    EXPECT_FALSE(std::filesystem::exists("sav1.sv"));
}

// Catches a slot prompt that takes any key: only "1" and "2" choose, others ask again.
TEST_F(SaveGame, OtherKeysAskForTheSlotAgain) {
    set_known_warrior_game();
    script_keys("x0\x1b");
    save_to_slot('2');
    EXPECT_EQ(events_of(ConsoleEvent::CLEAR), 4);
    EXPECT_TRUE(std::filesystem::exists("sav2.sv"));
}

// Catches a save that truncates the old file before the new one is complete, or leaves a
// shorter new file with the old file's tail: a later save replaces the file whole.
TEST_F(SaveGame, ASecondSaveReplacesTheFileWhole) {
    set_known_warrior_game();
    save_to_slot('1');
    const std::string first = read_file("sav1.sv");
    Inventory.clear();
    StoreStock.clear();
    save_to_slot('1');
    const std::string second = read_file("sav1.sv");
    EXPECT_LT(second.size(), first.size());
    EXPECT_TRUE(second.ends_with("\n0\n0\n"));
    EXPECT_EQ(folder_entries(), std::vector<std::string>{"sav1.sv"});
}

// Catches a failed save reported as saved, or one that leaves its temporary file behind: a
// folder standing where the save file should be cannot be replaced.
TEST_F(SaveGame, AFolderInPlaceOfTheFileFailsCalmly) {
    std::filesystem::create_directory("sav1.sv");
    set_known_warrior_game();
    script_keys("1kk");
    save_game();
    EXPECT_TRUE(std::filesystem::is_directory("sav1.sv"));
    EXPECT_EQ(folder_entries(), std::vector<std::string>{"sav1.sv"});
    EXPECT_EQ(console_text_since_clear(),
              "Save which slot? Slot 1 or Slot 2? Unable to open"
              "Press any key to continue . . . \nPress any key to continue . . . \n");
}

// Catches a save that keeps a half-written file when the disk refuses the rest (as a full disk
// does): the write fails part-way, the old file stays, and no temporary file is left.
TEST_F(SaveGame, AWriteCutShortLeavesTheOldFileAndNoTemporary) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "node's file system knows no file size limit to cut the write short";
#endif
    const std::string old_game = "old\n";
    write_file("sav1.sv", old_game);
    set_known_warrior_game();
    if (!limit_file_size(64)) {
        GTEST_SKIP() << "this system has no file-size limit to cut a write short";
    }
    script_keys("1kk");
    save_game();
    lift_file_size_limit();
    EXPECT_EQ(read_file("sav1.sv"), old_game);
    EXPECT_EQ(folder_entries(), std::vector<std::string>{"sav1.sv"});
    EXPECT_EQ(events_of(ConsoleEvent::PAUSE), 2);
    EXPECT_NE(console_text().find("Unable to open"), std::string::npos);
}

// Catches a save into a folder it may not write that loses the old file (root may write
// anywhere, so the case is skipped then).
TEST_F(SaveGame, AReadOnlyFolderLeavesTheOldFile) {
    if (!read_only_folders_refuse_writes()) {
        GTEST_SKIP() << "read-only folders take new files here (root, or Windows)";
    }
    const std::string old_game = "old\n";
    write_file("sav1.sv", old_game);
    std::filesystem::permissions(
        folder_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    set_known_warrior_game();
    script_keys("1kk");
    save_game();
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
    EXPECT_EQ(read_file("sav1.sv"), old_game);
    EXPECT_EQ(events_of(ConsoleEvent::PAUSE), 2);
}

// Catches "Game Saved." for a file the loader would refuse, which also replaced the last save
// that could load: a game past the loader's limits is not written, says so, and the slot keeps
// its old file.
TEST_F(SaveGame, AGameTheLoaderWouldRefuseIsNotWritten) {
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a name that makes the file too large", [] { player.name = std::string(1 << 20, 'N'); }},
        {"a store list past its longest",
         [] { StoreStock.assign(MAX_SAVED_ITEMS + 1, *catalogue_item(16)); }},
        {"gold past the largest saved number", [] { gold = MAX_SAVED_NUMBER + 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string old_game = "an old game\n";
        write_file("sav1.sv", old_game);
        set_known_warrior_game();
        c.change();
        clear_console_events();
        script_keys("1k");
        save_game();
        EXPECT_EQ(read_file("sav1.sv"), old_game);
        EXPECT_EQ(folder_entries(), std::vector<std::string>{"sav1.sv"});
        EXPECT_EQ(console_text_since_clear(),
                  "Save which slot? Slot 1 or Slot 2? \nUnable to save. This game holds more than "
                  "a save file can; the slot was left untouched.\n"
                  "Press any key to continue . . . \n");
        EXPECT_EQ(keys_left(), 0u);
    }
}
