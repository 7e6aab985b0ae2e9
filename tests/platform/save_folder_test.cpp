// The save slots in a save folder of their own, through the real file backend. The folders of a
// run are chosen once, so each case sets its environment before its first save and runs in a
// process of its own (as CTest runs every case).

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

class SaveFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sarnwick-saves-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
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

}  // namespace
