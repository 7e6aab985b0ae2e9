// The unpacked Windows game under wine, started from a folder of its own: where it keeps its saves
// with its sounds beside it and without them, and what --help says of them in the console.

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game_in_pty.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view TITLE_PROMPT = "Esc)Quit -";

const char* setting(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The player's %APPDATA%\Sarnwick in the test's wine prefix, as this machine names it.
fs::path app_data_saves() {
    const passwd* user = getpwuid(geteuid());
    return fs::path(setting("WINEPREFIX")) / "drive_c/users" / (user ? user->pw_name : "") /
           "AppData/Roaming/Sarnwick";
}

class UnpackedUnderWine : public ::testing::Test {
  protected:
    void SetUp() override {
        if (*setting("SARNWICK_EXE") == '\0' || *setting("SARNWICK_WINE") == '\0') {
            GTEST_SKIP() << "SARNWICK_EXE and SARNWICK_WINE name the game and wine";
        }
        root_ = make_temp_folder("sarnwick-unpacked-");
        fs::create_directory(started_here());
    }

    void TearDown() override {
        game_.reset();
        std::error_code ignored;
        if (HasFailure()) {
            std::cerr << "folder kept: " << root_ << "\n";
        } else if (!root_.empty()) {
            fs::remove_all(root_, ignored);
        }
    }

    fs::path started_here() const { return root_ / "started-here"; }

    // The game as a player unpacks it: the program and its two DLLs, with the sounds folder or
    // without it.
    fs::path unpack(const std::string& name, bool with_sounds) {
        const fs::path folder = root_ / name;
        fs::create_directory(folder);
        const fs::path built = fs::path(setting("SARNWICK_EXE")).parent_path();
        for (const char* file : {"sarnwick.exe", "SDL2.dll", "SDL2_mixer.dll"}) {
            fs::copy_file(built / file, folder / file);
        }
        if (with_sounds) {
            fs::create_directory_symlink(fs::path(SARNWICK_SOURCE_DIR) / "lib", folder / "sounds");
        }
        return folder / "sarnwick.exe";
    }

    void start(const fs::path& program, std::vector<std::string> arguments = {},
               std::vector<std::pair<std::string, std::string>> environment = {}) {
        GameStart start{
            setting("SARNWICK_WINE"),
            {program.string()},
            {{"WINEPREFIX", setting("WINEPREFIX")}, {"WINEDEBUG", "-all"}},
            {"LD_PRELOAD", "DISPLAY", "WAYLAND_DISPLAY", "SARNWICK_SAVE_DIR", "SARNWICK_DATA_DIR"}};
        start.arguments.insert(start.arguments.end(), arguments.begin(), arguments.end());
        for (const auto& [name, value] : environment) {
            std::erase(start.unset, name);
            start.environment.emplace_back(name, value);
        }
        game_ = std::make_unique<GameInPty>(started_here().string(), start);
    }

    ::testing::AssertionResult shown(std::string_view text) {
        if (game_->wait_until_shown(text, std::chrono::seconds(30))) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "the screen never showed \"" << text << "\"; it shows:\n"
               << game_->screen().text();
    }

    fs::path root_;
    std::unique_ptr<GameInPty> game_;
};

// Catches: saves that follow the sounds (the game unpacked without its sounds folder loading from
// the folder it was started from, so the player's saves in %APPDATA% seem gone), and help that
// names another folder than the one the game uses.
TEST_F(UnpackedUnderWine, WithOrWithoutItsSoundsTheGameLoadsFromAppData) {
    fs::remove_all(app_data_saves());
    fs::create_directories(app_data_saves());
    fs::copy_file(fs::path(SARNWICK_SOURCE_DIR) / "tests/savegame/fixtures/known_warrior.txt",
                  app_data_saves() / "sav1.sv");
    for (const bool with_sounds : {true, false}) {
        SCOPED_TRACE(with_sounds ? "with its sounds" : "without its sounds");
        const fs::path program =
            unpack(with_sounds ? "with-sounds" : "without-sounds", with_sounds);
        start(program, {"--help"});
        EXPECT_TRUE(shown("AppData\\Roaming\\Sarnwick"));
        game_->wait_for_exit();

        start(program);
        ASSERT_TRUE(shown(TITLE_PROMPT));
        game_->send("2");
        ASSERT_TRUE(shown("Load which slot? Slot 1 or Slot 2?"));
        game_->send("1");
        EXPECT_TRUE(shown("Game Loaded"));
        game_->hang_up();
        EXPECT_TRUE(fs::is_empty(started_here())) << "nothing lands where the game was started";
    }
    fs::remove_all(app_data_saves());
}

// Catches: help written as UTF-8 bytes to a console that reads another code page (a save folder
// named with é or 存 garbled), help that names the terminal's manual page, which the unpacked
// game does not have, instead of its README.txt, and "/?", the way Windows programs are asked
// for help, refused as an unknown argument.
TEST_F(UnpackedUnderWine, HelpShowsANonAsciiSaveFolderAndNamesTheReadme) {
    const fs::path program = unpack("game", true);
    for (const char* asking : {"--help", "/?"}) {
        SCOPED_TRACE(asking);
        start(program, {asking}, {{"SARNWICK_SAVE_DIR", "C:\\Spielstände\\存档"}});
        EXPECT_TRUE(shown("Saved games: C:\\Spielstände\\存档"));
        EXPECT_TRUE(shown("More in README.txt, beside sarnwick.exe"));
        EXPECT_FALSE(game_->screen().find("man 6").found()) << game_->screen().text();
        const int status = game_->wait_for_exit();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}

}  // namespace
