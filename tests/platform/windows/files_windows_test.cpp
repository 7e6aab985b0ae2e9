// The save files on Windows: the same bytes as everywhere, replaced whole, and nothing but a
// plain file read as a save.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/files.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t LIMIT = 1 << 20;

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

void put(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

int entries_in(const fs::path& folder) {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) {
        ++n;
    }
    return n;
}

// Every byte value, LF line ends and a CR LF pair: what the format needs kept exactly.
std::string all_bytes() {
    std::string text = "line one\nline two\r\n";
    for (int b = 0; b < 256; ++b) {
        text += static_cast<char>(b);
    }
    return text + "\n";
}

// Catches a text-mode write or read (LF turned into CR LF, a byte 0x1A read as the end), a
// rename that does not replace an existing slot on Windows, and a temporary file left behind.
TEST(WindowsSaveFiles, WritesReplaceTheSlotByteForByte) {
    const WorkInTempFolder work("sarnwick-files-");
    put("sav1.sv", "the old game\n");
    ASSERT_TRUE(write_save_file("sav1.sv", all_bytes()));
    EXPECT_EQ(contents("sav1.sv"), all_bytes());
    EXPECT_EQ(entries_in(work.folder()), 1) << "a temporary file was left beside the slot";
    std::string text;
    ASSERT_EQ(read_save_file("sav1.sv", text, LIMIT), SaveFileRead::LOADED);
    EXPECT_EQ(text, all_bytes());
}

// Catches a save that writes into whatever stands at a temporary name (a stale file of a game
// that crashed, or a folder) instead of a fresh one.
TEST(WindowsSaveFiles, StaleTemporaryNamesAreLeftAlone) {
    const WorkInTempFolder work("sarnwick-files-");
    put("sav1.sv.tmp", "a stale temporary file\n");
    fs::create_directory("sav1.sv.tmp.d");
    ASSERT_TRUE(write_save_file("sav1.sv", "new\n"));
    EXPECT_EQ(contents("sav1.sv"), "new\n");
    EXPECT_EQ(contents("sav1.sv.tmp"), "a stale temporary file\n");
    EXPECT_TRUE(fs::is_directory("sav1.sv.tmp.d"));
    EXPECT_EQ(entries_in(work.folder()), 3);
}

// Catches a failed save that harms what is there or leaves a temporary file: a slot that is a
// folder, a folder that does not exist.
TEST(WindowsSaveFiles, AFailedWriteChangesNothing) {
    const WorkInTempFolder work("sarnwick-files-");
    fs::create_directory("sav1.sv");
    EXPECT_FALSE(write_save_file("sav1.sv", "new\n"));
    EXPECT_TRUE(fs::is_directory("sav1.sv"));
    EXPECT_FALSE(write_save_file("no such folder/sav2.sv", "new\n"));
    EXPECT_EQ(entries_in(work.folder()), 1);
}

// Catches a save that harms the old file or leaves a temporary file when the slot cannot be
// replaced because another program holds it open (a file manager, a virus scanner).
TEST(WindowsSaveFiles, ASlotHeldOpenElsewhereKeepsTheOldGame) {
    const WorkInTempFolder work("sarnwick-files-");
    put("sav1.sv", "the old game\n");
    {
        const std::ifstream held("sav1.sv", std::ios::binary);
        EXPECT_FALSE(write_save_file("sav1.sv", "new\n"));
    }
    EXPECT_EQ(contents("sav1.sv"), "the old game\n");
    EXPECT_EQ(entries_in(work.folder()), 1);
}

// Catches a save that replaces a slot the player made read-only, or changes it at all.
TEST(WindowsSaveFiles, AReadOnlySlotIsRefusedAndKeptByteForByte) {
    const WorkInTempFolder work("sarnwick-files-");
    put("sav1.sv", all_bytes());
    ASSERT_NE(SetFileAttributesW(L"sav1.sv", FILE_ATTRIBUTE_READONLY), 0);
    EXPECT_FALSE(write_save_file("sav1.sv", "new\n"));
    EXPECT_EQ(contents("sav1.sv"), all_bytes());
    EXPECT_EQ(GetFileAttributesW(L"sav1.sv") & FILE_ATTRIBUTE_READONLY,
              static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(entries_in(work.folder()), 1);
    SetFileAttributesW(L"sav1.sv", FILE_ATTRIBUTE_NORMAL);
}

// Catches temporary files of killed saves piling up, and a clean-up that removes what is not a
// stale temporary file of the slot: a fresh one a running save may own, a folder, another
// slot's, names of another shape, other files.
TEST(WindowsSaveFiles, ASaveRemovesOnlyItsSlotsStaleTemporaryFiles) {
    const WorkInTempFolder work("sarnwick-files-");
    // Sets the time of last writing of a file or a folder.
    const auto minutes_ago = [](const fs::path& path, int minutes) {
        const HANDLE entry =
            CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        ASSERT_NE(entry, INVALID_HANDLE_VALUE) << path;
        FILETIME now{};
        GetSystemTimeAsFileTime(&now);
        const unsigned long long then =
            ((static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime) -
            minutes * 60ull * 10'000'000;
        const FILETIME written{static_cast<DWORD>(then), static_cast<DWORD>(then >> 32)};
        EXPECT_NE(SetFileTime(entry, nullptr, nullptr, &written), 0) << path;
        CloseHandle(entry);
    };
    const char* const stale[] = {"sav1.sv.1f2e3d4c5b6a.tmp", "sav1.sv.0.tmp"};
    struct Kept {
        const char* name;
        int minutes_ago;
    };
    const Kept kept[] = {
        {"sav1.sv.notHex.tmp", 60},     {"sav1.sv.abc123.tmp", 0}, {"sav1.sv.abc124.tmp", 9},
        {"sav2.sv.abc123.tmp", 60},     {"sav1.sv.tmp", 60},       {"sav1.sv..tmp", 60},
        {"sav1.sv.abc123.tmp.bak", 60}, {"xsav1.sv.abc.tmp", 60},  {"notes.txt", 60},
    };
    for (const char* name : stale) {
        put(name, "part of a killed save\n");
        minutes_ago(name, 11);
    }
    for (const Kept& k : kept) {
        put(k.name, k.name);
        minutes_ago(k.name, k.minutes_ago);
    }
    fs::create_directory("sav1.sv.dead.tmp");
    minutes_ago("sav1.sv.dead.tmp", 60);

    ASSERT_TRUE(write_save_file("sav1.sv", "new\n"));
    for (const char* name : stale) {
        EXPECT_FALSE(fs::exists(name)) << name;
    }
    for (const Kept& k : kept) {
        EXPECT_EQ(contents(k.name), k.name);
    }
    EXPECT_TRUE(fs::is_directory("sav1.sv.dead.tmp"));
    EXPECT_EQ(contents("sav1.sv"), "new\n");
    EXPECT_EQ(entries_in(work.folder()), static_cast<int>(std::size(kept)) + 2);
}

// Catches a load that calls a save it may not open (another program holds it without sharing)
// missing or damaged, or that changes it.
TEST(WindowsSaveFiles, ASlotLockedElsewhereIsUnreadableAndKept) {
    const WorkInTempFolder work("sarnwick-files-");
    put("sav1.sv", "the old game\n");
    const HANDLE locked = CreateFileW(L"sav1.sv", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    std::string text;
    EXPECT_EQ(read_save_file("sav1.sv", text, LIMIT), SaveFileRead::UNREADABLE);
    CloseHandle(locked);
    EXPECT_EQ(contents("sav1.sv"), "the old game\n");
}

// Catches a load that takes something other than a plain file for a save (a folder, the NUL
// device that reads as empty) or one larger than the limit, or that calls a missing file
// damaged.
TEST(WindowsSaveFiles, OnlyAPlainFileIsRead) {
    const WorkInTempFolder work("sarnwick-files-");
    fs::create_directory("a folder");
    put("too large", std::string(LIMIT + 1, 'x'));
    struct Case {
        const char* path;
        SaveFileRead expected;
    };
    const Case cases[] = {
        {"missing.sv", SaveFileRead::MISSING}, {"no such folder/sav1.sv", SaveFileRead::MISSING},
        {"a folder", SaveFileRead::DAMAGED},   {"NUL", SaveFileRead::DAMAGED},
        {"too large", SaveFileRead::DAMAGED},
    };
    for (const Case& c : cases) {
        std::string text = "untouched";
        EXPECT_EQ(read_save_file(c.path, text, LIMIT), c.expected) << c.path;
    }
}

}  // namespace
