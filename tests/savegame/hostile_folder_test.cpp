#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "interleaved_write.h"
#include "platform/files.h"
#include "save_test_support.h"
#include "savegame/save_game.h"

namespace fs = std::filesystem;

namespace {

const char* const MISSING = "Unable to open. Save file does not exist.";
const char* const DAMAGED = "Unable to load. Save file is damaged.";
const char* const UNREADABLE = "Unable to load. Save file cannot be read; it was left untouched.";
const char* const LOADED = "Game Loaded";

using HostileFolder = SaveFolderTest;

// Makes a fresh play folder and goes into it. It sits beside a file of someone else's that no
// save may reach: anything written through a link or a stale name would show there.
void enter_play_folder(const std::string& name) {
    fs::create_directory(name);
    write_file(name + "/victim", "someone else's file\n");
    fs::create_directory(name + "/play");
    fs::current_path(name + "/play");
}

// Every entry of a folder with its kind, permission bits, link target and bytes, so any change
// to any of them shows as a difference.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const fs::file_status status = entry.symlink_status();
        std::string what = std::to_string(static_cast<int>(status.type())) + " " +
                           std::to_string(static_cast<int>(status.permissions())) + " ";
        if (fs::is_symlink(status)) {
            what += fs::read_symlink(entry.path()).string();
        } else if (fs::is_regular_file(status)) {
            what += read_file(entry.path().string());
        }
        entries[entry.path().filename().string()] = what;
    }
    return entries;
}

std::string load_message() {
    clear_console_events();
    script_keys("1k");
    load_game();
    for (const char* line : {MISSING, DAMAGED, UNREADABLE, LOADED}) {
        if (console_text().find(line) != std::string::npos) {
            return line;
        }
    }
    return console_text();
}

std::string known_file(const char* name) {
    return read_file(fixture_path(std::string("fixtures/") + name));
}

}  // namespace

// A hostile or clumsy folder never hangs a save or a load, never has a save written through a
// link or into a stale name, never loses the slot's last whole save and never leaves a mixture
// of two saves. Each row: what stands in the folder; what a load says before the save; whether
// the save replaces the slot, and with which permission bits. Afterwards the slot holds one whole
// save that loads (or, refused with "Unable to open", is as it was byte for byte), and nothing
// else inside or outside the folder has changed. A read-only slot is refused even to root.
TEST_F(HostileFolder, EveryCaseEndsWithOneWholeSaveAndNothingElseTouched) {
    const std::string warrior = known_file("known_warrior.txt");
    const std::string summoner = known_file("known_summoner.txt");
    struct Row {
        const char* what;
        std::function<void()> prepare;
        const char* load_before;
        bool saved = true;
        int mode = -1;  // the slot's permission bits after the save; -1: whatever a new file gets
        bool needs_permission_checks = false;  // root reads and writes whatever the bits say
        std::function<void()> during_save = nullptr;
    };
    const auto make_fifo = [](const char* name) { return [name] { ::mkfifo(name, 0644); }; };
    const auto save_with_mode = [&](mode_t mode) {
        return [&summoner, mode] {
            write_file("sav1.sv", summoner);
            ::chmod("sav1.sv", mode);
        };
    };
    const Row rows[] = {
        {.what = "symlink at a stale temporary name",
         .prepare = [] { fs::create_symlink("../victim", "sav1.sv.tmp"); },
         .load_before = MISSING},
        {.what = "FIFO at a stale temporary name",
         .prepare = make_fifo("sav1.sv.tmp"),
         .load_before = MISSING},
        {.what = "directory at a stale temporary name",
         .prepare = [] { fs::create_directory("sav1.sv.tmp"); },
         .load_before = MISSING},
        {.what = "FIFO at the slot", .prepare = make_fifo("sav1.sv"), .load_before = DAMAGED},
        {.what = "directory at the slot",
         .prepare = [] { fs::create_directory("sav1.sv"); },
         .load_before = DAMAGED,
         .saved = false},
        {.what = "read-only save at the slot",
         .prepare = save_with_mode(0444),
         .load_before = LOADED,
         .saved = false},
        {.what = "save its owner may not write, though others may",
         .prepare = save_with_mode(0466),
         .load_before = LOADED,
         .saved = false},
        {.what = "save its owner may not read",
         .prepare = save_with_mode(0200),
         .load_before = UNREADABLE,
         .mode = 0600,
         .needs_permission_checks = true},
        {.what = "symlink at the slot to a file outside",
         .prepare = [] { fs::create_symlink("../victim", "sav1.sv"); },
         .load_before = DAMAGED},
        {.what = "symlink loop at the slot",
         .prepare = [] { fs::create_symlink("sav1.sv", "sav1.sv"); },
         .load_before = UNREADABLE},
        {.what = "two games saving the slot at once",
         .prepare = [] {},
         .load_before = MISSING,
         // The other game saves whole while this one is part-way through its file.
         .during_save =
             [&] {
                 run_before_next_write([&] { EXPECT_TRUE(write_save_file("sav1.sv", summoner)); });
             }},
    };
    // A save or load that waits on a FIFO would hang the run: it dies instead, and fails.
    ::alarm(60);
    int number = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.needs_permission_checks && ::geteuid() == 0) {
            continue;
        }
        fs::current_path(folder_);
        enter_play_folder("row" + std::to_string(++number));
        row.prepare();
        const auto outside_before = snapshot("..");
        auto inside_before = snapshot(".");
        const std::string slot_before = inside_before["sav1.sv"];
        inside_before.erase("sav1.sv");

        set_known_warrior_game();
        const std::string game = describe_game_state();
        EXPECT_EQ(load_message(), row.load_before);
        if (row.load_before != std::string(LOADED)) {
            EXPECT_EQ(describe_game_state(), game);
        }

        set_known_warrior_game();
        if (row.during_save) {
            row.during_save();
        }
        clear_console_events();
        script_keys("1kk");
        save_game();
        const bool said_saved = console_text().find("Game Saved.") != std::string::npos;
        EXPECT_EQ(said_saved, row.saved);

        auto inside_after = snapshot(".");
        inside_after.erase("sav1.sv");
        EXPECT_EQ(inside_after, inside_before) << "a stale entry touched or a temporary file left";
        EXPECT_EQ(snapshot(".."), outside_before) << "something outside the folder changed";
        if (row.saved) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("sav1.sv")));
            const std::string slot = read_file("sav1.sv");
            EXPECT_TRUE(slot == warrior || slot == summoner) << "not one whole save:\n" << slot;
            if (row.mode >= 0) {
                EXPECT_EQ(static_cast<int>(fs::status("sav1.sv").permissions()), row.mode);
            }
            EXPECT_EQ(load_message(), LOADED);
        } else {
            EXPECT_NE(console_text().find("Unable to open"), std::string::npos) << console_text();
            EXPECT_EQ(snapshot(".")["sav1.sv"], slot_before) << "a refused slot was changed";
            EXPECT_EQ(load_message(), row.load_before);
        }
    }
    ::alarm(0);
}
