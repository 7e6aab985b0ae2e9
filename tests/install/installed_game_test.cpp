// The game as installed (by `cmake --install` into a prefix of the test's own, or by the Debian
// package or a user's own install: SARNWICK_INSTALLED_BINARY names the program then), started
// in a pseudo-terminal from a folder that has nothing of the game in it, with a home of the
// test's own, or from the home of a real user that SARNWICK_TEST_HOME names.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "playthrough/game_in_pty.h"
#include "support/temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr std::string_view TITLE_MENU = "Esc)Quit - ";
constexpr std::string_view MAP_SHOWN = "5)Options  ===============";
// Without the pause's trailing blank: a frame sends nothing for a cell that is already blank.
constexpr std::string_view PAUSE = "Press any key to continue . . .";

std::string installed_binary() {
    const char* named = std::getenv("SARNWICK_INSTALLED_BINARY");
    return named != nullptr && *named != '\0' ? named : INSTALL_PREFIX "/games/sarnwick";
}

// <prefix>/share/games/sarnwick for <prefix>/games/sarnwick.
fs::path installed_data_dir() {
    return fs::path(installed_binary()).parent_path().parent_path() / "share/games/sarnwick";
}

// The repository's files the test reads: SARNWICK_TEST_SOURCE_DIR holds a copy of them for a
// user who cannot reach the repository.
fs::path source_dir() {
    const char* named = std::getenv("SARNWICK_TEST_SOURCE_DIR");
    return named != nullptr ? named : SARNWICK_SOURCE_DIR;
}

// The home of the user running the test, to play from, or none.
fs::path real_home() {
    const char* named = std::getenv("SARNWICK_TEST_HOME");
    return named != nullptr ? named : "";
}

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The command line of a desktop entry's Exec value, as a menu reads it: the value's escapes
// undone, then the arguments split, double quotes taking their text whole (a backslash in them
// escapes the next character), and %% a plain %. Empty when the entry has no Exec line.
std::vector<std::string> exec_arguments(const std::string& entry) {
    std::istringstream lines(entry);
    std::string line;
    std::string value;
    while (std::getline(lines, line)) {
        if (line.starts_with("Exec=")) {
            value = line.substr(5);
        }
    }
    std::string unescaped;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            unescaped += value[i];
            continue;
        }
        switch (value[++i]) {
            case 's':
                unescaped += ' ';
                break;
            case 'n':
                unescaped += '\n';
                break;
            case 't':
                unescaped += '\t';
                break;
            case 'r':
                unescaped += '\r';
                break;
            case '\\':
                unescaped += '\\';
                break;
            default:
                unescaped += {'\\', value[i]};
        }
    }
    std::vector<std::string> arguments;
    std::string argument;
    bool in_argument = false;
    bool quoted = false;
    for (std::size_t i = 0; i < unescaped.size(); ++i) {
        const char c = unescaped[i];
        if (quoted && c == '\\' && i + 1 < unescaped.size()) {
            argument += unescaped[++i];
        } else if (c == '"') {
            quoted = !quoted;
            in_argument = true;
        } else if (c == '%' && i + 1 < unescaped.size() && unescaped[i + 1] == '%') {
            argument += '%';
            ++i;
            in_argument = true;
        } else if (!quoted && c == ' ') {
            if (in_argument) {
                arguments.push_back(argument);
            }
            argument.clear();
            in_argument = false;
        } else {
            argument += c;
            in_argument = true;
        }
    }
    if (in_argument) {
        arguments.push_back(argument);
    }
    return arguments;
}

// The program as a launcher finds it: a name without a slash looked up on the PATH.
std::string on_path(const std::string& program, const std::string& path) {
    if (program.find('/') != std::string::npos) {
        return program;
    }
    std::istringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const fs::path candidate = fs::path(folder) / program;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return "";
}

mode_t mode_of(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// Whether the process holds the file open.
bool has_open(pid_t pid, const fs::path& file) {
    std::error_code error;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        std::error_code ignored;
        if (fs::read_symlink(fd.path(), ignored) == file) {
            return true;
        }
    }
    return false;
}

struct Finished {
    int status = -1;
    std::string out;
    std::string err;
};

std::string read_all(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return text;
}

// Runs the installed program with the arguments, outside any terminal, to its end.
Finished run_installed(const std::vector<std::string>& arguments, const std::string& home) {
    int out[2];
    int err[2];
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(err), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    const std::string program = installed_binary();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<std::string> variables{"HOME=" + home};
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string variable = *e;
        if (!variable.starts_with("HOME=") && !variable.starts_with("XDG_DATA_HOME=") &&
            !variable.starts_with("SARNWICK_")) {
            variables.push_back(variable);
        }
    }
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    Finished finished;
    finished.out = read_all(out[0]);
    finished.err = read_all(err[0]);
    if (spawned == 0) {
        waitpid(pid, &finished.status, 0);
    }
    return finished;
}

class InstalledGame : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = make_temp_folder("sarnwick-installed-");
        home_ = real_home().empty() ? root_ / "home" : real_home();
        fs::create_directories(home());
        fs::create_directory(root_ / "elsewhere");
        home_before_ = names_in(home());
    }

    void TearDown() override {
        game_.reset();
        if (HasFailure()) {
            std::cerr << "folder kept: " << root_ << "\n";
        } else {
            fs::remove_all(root_);
            if (!real_home().empty()) {
                fs::remove_all(xdg_saves());
            }
        }
    }

    fs::path home() const { return home_; }
    // The folder the game is started from: the real user's home, or one with nothing in it.
    fs::path elsewhere() const { return real_home().empty() ? root_ / "elsewhere" : home_; }
    // Nothing new in the folder the game ran from, but the save folder's parents.
    ::testing::AssertionResult left_nothing_where_it_ran() const {
        const bool from_home = elsewhere() == home();
        const std::set<std::string> before = from_home ? home_before_ : std::set<std::string>{};
        for (const std::string& name : names_in(elsewhere())) {
            if (!before.contains(name) && !(from_home && name == ".local")) {
                return ::testing::AssertionFailure() << name << " appeared in " << elsewhere();
            }
        }
        return ::testing::AssertionSuccess();
    }
    fs::path xdg_saves() const { return home() / ".local/share/sarnwick"; }

    // The game with the test's home and a sound device that writes to a file, so the music is
    // really opened.
    void start(std::vector<std::pair<std::string, std::string>> environment = {},
               std::vector<std::string> unset = {"XDG_DATA_HOME"},
               const std::string& program = installed_binary()) {
        GameStart launch;
        launch.program = program;
        launch.environment = {{"HOME", home().string()},
                              {"SDL_AUDIODRIVER", "disk"},
                              {"SDL_DISKAUDIOFILE", (root_ / "audio.raw").string()}};
        launch.environment.insert(launch.environment.end(), environment.begin(), environment.end());
        launch.unset = std::move(unset);
        launch.unset.insert(launch.unset.end(), {"SARNWICK_DATA_DIR", "SARNWICK_SAVE_DIR"});
        game_ = std::make_unique<GameInPty>(elsewhere().string(), launch);
    }

    ::testing::AssertionResult shown(std::string_view text) { return game_->shows(text); }

    // From the title menu to the village with a new Warrior, then the save menu's slot 1.
    ::testing::AssertionResult new_game_saved_to_slot_1() {
        const std::pair<std::string_view, std::string_view> answers[] = {
            {"Enter your name: ", "Ann\r"},
            {"2)Wizard", "1"},
            {MAP_SHOWN, "5"},
            {"9)Sound Options", "3"},
            {"Save which slot? Slot 1 or Slot 2? ", "1"},
        };
        game_->send("1");
        for (const auto& [question, answer] : answers) {
            if (auto asked = shown(question); !asked) {
                return asked;
            }
            game_->send(answer);
        }
        return ::testing::AssertionSuccess();
    }

    void no_sanitizer_reports() {
        for (const auto& entry : fs::directory_iterator(root_)) {
            EXPECT_FALSE(entry.path().filename().string().starts_with("sanitizer"))
                << "sanitizer report in " << entry.path();
        }
    }

    fs::path root_;
    fs::path home_;
    std::set<std::string> home_before_;
    std::unique_ptr<GameInPty> game_;
};

// Catches: an install that leaves out the program, its sounds, the manual page, the desktop entry
// with its icon, the AppStream metadata under the entry's id, the changelog or the notices.
TEST_F(InstalledGame, EverythingIsInItsPlace) {
    const fs::path share = installed_data_dir().parent_path().parent_path();
    const fs::path doc = share / "doc/sarnwick";
    for (const fs::path& file :
         {fs::path(installed_binary()), installed_data_dir() / "zan.mp3",
          installed_data_dir() / "Grunts Male.wav", share / "man/man6/sarnwick.6.gz",
          share / "applications" / SARNWICK_APP_ID ".desktop",
          share / "metainfo" / SARNWICK_APP_ID ".metainfo.xml",
          share / "icons/hicolor/scalable/apps/sarnwick.svg", doc / "changelog.gz"}) {
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
    }
    // The music carries the sound font's samples: its notice goes with the game's licence, in
    // Debian's copyright file or beside the project's own.
    if (fs::exists(doc / "copyright")) {
        std::ifstream copyright(doc / "copyright");
        const std::string notices((std::istreambuf_iterator<char>(copyright)), {});
        EXPECT_NE(notices.find("MuseScore General sound font"), std::string::npos) << notices;
    } else {
        EXPECT_TRUE(fs::is_regular_file(doc / "LICENSE"));
        EXPECT_TRUE(fs::is_regular_file(doc / "MuseScore_General.txt"));
    }
}

// Catches: sounds looked for beside the working directory (a silent game anywhere but build/),
// saves written where the game was started, a save folder open to other users, and a save that
// does not load back in a new run.
TEST_F(InstalledGame, PlaysItsMusicAndKeepsItsSavesInThePlayersDataFolder) {
    start();
    ASSERT_TRUE(shown(TITLE_MENU));
    const fs::path title_track = installed_data_dir() / "zan.mp3";
    bool music = false;
    for (int tries = 0; tries < 100 && !(music = has_open(game_->pid(), title_track)); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(music) << "the title track " << title_track << " was never opened";

    ASSERT_TRUE(new_game_saved_to_slot_1());
    ASSERT_TRUE(shown("Game Saved."));
    ASSERT_TRUE(shown(PAUSE));
    game_->send(" ");
    ASSERT_TRUE(shown(MAP_SHOWN));
    game_->hang_up();
    EXPECT_TRUE(fs::is_regular_file(xdg_saves() / "sav1.sv"));
    EXPECT_EQ(mode_of(xdg_saves()), 0700u);
    EXPECT_TRUE(left_nothing_where_it_ran());

    start();
    ASSERT_TRUE(shown(TITLE_MENU));
    game_->send("2");
    ASSERT_TRUE(shown("Load which slot? Slot 1 or Slot 2? "));
    game_->send("1");
    ASSERT_TRUE(shown("Game Loaded"));
    ASSERT_TRUE(shown(PAUSE));
    game_->send(" ");
    ASSERT_TRUE(shown(MAP_SHOWN));
    EXPECT_TRUE(game_->screen().find(" South Mirth ").found()) << game_->screen().text();
    game_->hang_up();
    no_sanitizer_reports();
}

// Catches: saves that follow the sounds: the program without its data folder (a prefix that lost
// its share/, the program copied out of its prefix) loading from the folder it was started from
// instead of the player's.
TEST_F(InstalledGame, WithoutItsSoundsTheGameStillLoadsFromThePlayersFolder) {
    fs::create_directories(xdg_saves());
    fs::copy_file(source_dir() / "tests/savegame/fixtures/known_warrior.txt",
                  xdg_saves() / "sav1.sv");
    for (const fs::path& copy : {root_ / "prefix/games/sarnwick", root_ / "bin-copy/sarnwick"}) {
        SCOPED_TRACE(copy);
        fs::create_directories(copy.parent_path());
        fs::copy_file(installed_binary(), copy);
        start({}, {"XDG_DATA_HOME"}, copy.string());
        ASSERT_TRUE(shown(TITLE_MENU));
        game_->send("2");
        ASSERT_TRUE(shown("Load which slot? Slot 1 or Slot 2? "));
        game_->send("1");
        ASSERT_TRUE(shown("Game Loaded"));
        game_->hang_up();
        EXPECT_TRUE(left_nothing_where_it_ran());
    }
    no_sanitizer_reports();
}

// Catches: a game without a usable data folder that saves somewhere else instead, reports a
// save it did not make, or stops.
TEST_F(InstalledGame, WithoutAUsableDataFolderASaveFailsCalmlyAndPlayGoesOn) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> environment;
        std::vector<std::string> unset;
    };
    const fs::path not_a_folder = root_ / "data-home";
    const Case cases[] = {
        {"no home", {}, {"HOME", "XDG_DATA_HOME"}},
        {"data home is a file", {{"XDG_DATA_HOME", not_a_folder.string()}}, {}},
    };
    {
        std::ofstream file(not_a_folder);
        file << "not a folder\n";
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.environment, c.unset);
        ASSERT_TRUE(shown(TITLE_MENU));
        ASSERT_TRUE(new_game_saved_to_slot_1());
        ASSERT_TRUE(shown("Unable to open"));
        for (int pauses = 0; pauses < 3 && game_->wait_for_any({MAP_SHOWN, PAUSE}) == 1; ++pauses) {
            game_->send(" ");
        }
        game_->send("i");
        EXPECT_TRUE(shown("0) Exit")) << "the game goes on after the failed save";
        game_->hang_up();
        EXPECT_TRUE(left_nothing_where_it_ran());
        EXPECT_EQ(names_in(home()), home_before_);
        EXPECT_FALSE(fs::exists(xdg_saves()));
    }
    no_sanitizer_reports();
}

// Catches: a desktop entry whose command a menu cannot start: a bare name that is not on the
// users' PATH (a prefix other than /usr), or an installed path that the entry's quoting mangles.
TEST_F(InstalledGame, TheDesktopEntrysCommandStartsTheGame) {
    const fs::path desktop = installed_data_dir().parent_path().parent_path() / "applications" /
                             SARNWICK_APP_ID ".desktop";
    std::ifstream file(desktop);
    ASSERT_TRUE(file) << desktop;
    const std::string entry((std::istreambuf_iterator<char>(file)), {});
    const std::vector<std::string> command = exec_arguments(entry);
    ASSERT_EQ(command.size(), 1u) << entry;
    // Debian's PATH for every user (login.defs), which has no user's own folders in it.
    const std::string program =
        on_path(command[0], "/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games");
    ASSERT_FALSE(program.empty()) << command[0] << " is not on the PATH";
    EXPECT_TRUE(fs::equivalent(program, installed_binary())) << program;
    GameStart launch;
    launch.program = program;
    launch.environment = {{"HOME", home().string()}};
    game_ = std::make_unique<GameInPty>(elsewhere().string(), launch);
    EXPECT_TRUE(shown(TITLE_MENU));
    game_->hang_up();
}

// Catches: a version other than the build's, help that does not say where the saves are, and an
// unknown argument that starts the game or ends with a success status.
TEST_F(InstalledGame, AnswersVersionHelpAndABadArgument) {
    const Finished version = run_installed({"--version"}, home());
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "Sarnwick " SARNWICK_VERSION "\n");

    const Finished help = run_installed({"--help"}, home());
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Saved games: " + xdg_saves().string() + "\n"), std::string::npos)
        << help.out;
    EXPECT_NE(help.out.find("man 6 sarnwick"), std::string::npos) << help.out;

    const Finished wrong = run_installed({"--wizard"}, home());
    ASSERT_TRUE(WIFEXITED(wrong.status)) << wrong.status;
    EXPECT_EQ(WEXITSTATUS(wrong.status), 2);
    EXPECT_EQ(wrong.out, "");
    EXPECT_EQ(wrong.err, "sarnwick: unknown argument '--wizard'; try 'sarnwick --help'\n");
}

}  // namespace
