// The save slots in a save folder of their own, through the real file backend. The folders of a
// run are chosen once, so each case sets its environment before its first save and runs in a
// process of its own (as CTest runs every case).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/files.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class SaveFolder : public ::testing::Test {
  protected:
    void SetUp() override { root_ = make_temp_folder("sarnwick-saves-"); }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

mode_t mode_of(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// Catches: a save folder not created on the first save (or created open to other users, or only
// its last part made), and a slot that does not load back from it.
TEST_F(SaveFolder, FirstSaveCreatesTheFolderPrivateAndLoadsBack) {
    const fs::path folder = root_ / "data" / "sarnwick";
    setenv("SARNWICK_SAVE_DIR", folder.c_str(), 1);
    std::string text;
    EXPECT_EQ(read_save_file("sav1.sv", text, 1 << 20), SaveFileRead::MISSING);
    EXPECT_FALSE(fs::exists(folder)) << "a load must not create the folder";

    ASSERT_TRUE(write_save_file("sav1.sv", "1\nAnn\n"));
    EXPECT_EQ(mode_of(root_ / "data"), 0700u);
    EXPECT_EQ(mode_of(folder), 0700u);
    ASSERT_EQ(read_save_file("sav1.sv", text, 1 << 20), SaveFileRead::LOADED);
    EXPECT_EQ(text, "1\nAnn\n");
    EXPECT_TRUE(fs::exists(folder / "sav1.sv"));
    EXPECT_FALSE(fs::exists("sav1.sv")) << "the slot must not land in the working directory";
}

// Catches: a save folder that cannot be made reported as saved, or the save falling back to
// some other folder. A file where a folder should be defeats root as well.
TEST_F(SaveFolder, FolderThatCannotBeMadeFailsTheSaveCalmly) {
    std::ofstream(root_ / "data") << "not a folder";
    setenv("SARNWICK_SAVE_DIR", (root_ / "data" / "sarnwick").c_str(), 1);
    EXPECT_FALSE(write_save_file("sav1.sv", "1\n"));
    std::string text;
    EXPECT_EQ(read_save_file("sav1.sv", text, 1 << 20), SaveFileRead::MISSING);
    EXPECT_FALSE(fs::exists("sav1.sv"));
}

// Sets the entry's time of last change to `minutes` ago, on the entry itself (a link's own).
void written_ago(const fs::path& path, int minutes) {
    timespec now{};
    ASSERT_EQ(clock_gettime(CLOCK_REALTIME, &now), 0);
    const timespec then{now.tv_sec - minutes * 60, 0};
    const timespec times[2] = {then, then};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// Every entry of a folder with its kind and bytes (a link's target), so a removal or a change
// shows as a difference.
std::map<std::string, std::string> entries_of(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const fs::file_status status = entry.symlink_status();
        std::string what = std::to_string(static_cast<int>(status.type())) + " ";
        if (fs::is_symlink(status)) {
            what += fs::read_symlink(entry.path()).string();
        } else if (fs::is_regular_file(status)) {
            what += (std::stringstream() << std::ifstream(entry.path()).rdbuf()).str();
        }
        entries[entry.path().filename().string()] = what;
    }
    return entries;
}

// Catches: temporary files of killed saves piling up, and a clean-up that removes what is not a
// stale temporary file of the slot: a fresh one a running save may own, a link at such a name or
// what it points to, a folder, another slot's, names of another shape, other files.
TEST_F(SaveFolder, ASaveRemovesOnlyItsSlotsStaleTemporaryFiles) {
    const fs::path folder = root_ / "saves";
    fs::create_directory(folder);
    std::ofstream(root_ / "outside") << "someone else's file\n";
    written_ago(root_ / "outside", 60);
    setenv("SARNWICK_SAVE_DIR", folder.c_str(), 1);
    const char* const stale[] = {"sav1.sv.Ab3-_xYz9.tmp", "sav1.sv.000000000.tmp"};
    struct Kept {
        const char* name;
        int minutes_ago;
    };
    const Kept kept[] = {
        {"sav1.sv.fresh0000.tmp", 0},
        {"sav1.sv.nineMinut.tmp", 9},
        {"sav2.sv.otherSlot.tmp", 60},
        {"sav1.sv.tmp", 60},
        {"sav1.sv.eightLet.tmp", 60},
        {"sav1.sv.tenLetters.tmp", 60},
        {"sav1.sv.not.right.tmp", 60},
        {"sav1.sv.Ab3-_xYz9.tmp.bak", 60},
        {"xsav1.sv.Ab3-_xYz9.tmp", 60},
        {"sav1.sv.Ab3-_xYz9.TMP", 60},
        {"notes.txt", 60},
    };
    for (const char* name : stale) {
        std::ofstream(folder / name) << "part of a killed save\n";
        written_ago(folder / name, 11);
    }
    for (const Kept& k : kept) {
        std::ofstream(folder / k.name) << k.name << "\n";
        written_ago(folder / k.name, k.minutes_ago);
    }
    fs::create_symlink("../outside", folder / "sav1.sv.linkLinkL.tmp");
    written_ago(folder / "sav1.sv.linkLinkL.tmp", 60);
    fs::create_directory(folder / "sav1.sv.folderFol.tmp");
    written_ago(folder / "sav1.sv.folderFol.tmp", 60);
    std::map<std::string, std::string> expected = entries_of(folder);
    for (const char* name : stale) {
        expected.erase(name);
    }

    ASSERT_TRUE(write_save_file("sav1.sv", "1\nAnn\n"));
    expected["sav1.sv"] = std::to_string(static_cast<int>(fs::file_type::regular)) + " 1\nAnn\n";
    EXPECT_EQ(entries_of(folder), expected);
    EXPECT_EQ(entries_of(root_)["outside"],
              std::to_string(static_cast<int>(fs::file_type::regular)) + " someone else's file\n");
}

}  // namespace
