// Where the game looks for its sounds and keeps its saves, from the facts a POSIX system gives:
// the environment, the program's own path and the folders that exist.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/locations/locations.h"
#include "platform/posix/locations_posix.h"

namespace {

const std::string BUILD_FOLDER = "/home/ann/sarnwick/build";

struct FakeSystem {
    std::map<std::string, std::string> environment;
    std::string executable;
    std::set<std::string> folders;
    std::string build_folder = BUILD_FOLDER;
};

Locations chosen_for(const FakeSystem& fake) {
    PosixSystem system;
    system.environment = [&fake](const char* name) -> const char* {
        const auto found = fake.environment.find(name);
        return found == fake.environment.end() ? nullptr : found->second.c_str();
    };
    system.executable = fake.executable;
    system.build_folder = fake.build_folder;
    system.is_folder = [&fake](const std::string& path) { return fake.folders.count(path) > 0; };
    return choose_locations(gather_posix_facts(system));
}

struct Case {
    const char* name;
    FakeSystem system;
    const char* data_dir;
    const char* save_dir;
};

const std::set<std::string> INSTALLED_IN_USR = {"/usr/share/games/sarnwick"};
const std::string INSTALLED_BINARY = "/usr/games/sarnwick";
const std::string BUILD_BINARY = BUILD_FOLDER + "/sarnwick";

// Catches: a wrong order of precedence, the build tree taken for an installed game (its saves
// would leave build/) or the reverse (an installed game silent and saving wherever it was
// started), saves that move when the sounds are missing or the program is copied out of its
// place, a prefix other than /usr not found, XDG_DATA_HOME taken when relative, and a game
// without a home saving into the working directory instead of refusing.
const Case CASES[] = {
    {"build tree", {{{"HOME", "/home/ann"}}, BUILD_BINARY, {}}, "../lib", "."},
    {"build tree with a data folder override",
     {{{"HOME", "/home/ann"}, {"SARNWICK_DATA_DIR", "/srv/sounds"}}, BUILD_BINARY, {}},
     "/srv/sounds",
     "."},
    {"build tree with a save folder override",
     {{{"SARNWICK_SAVE_DIR", "/tmp/saves"}}, BUILD_BINARY, {}},
     "../lib",
     "/tmp/saves"},
    {"installed in /usr",
     {{{"HOME", "/home/ann"}}, INSTALLED_BINARY, INSTALLED_IN_USR},
     "/usr/share/games/sarnwick",
     "/home/ann/.local/share/sarnwick"},
    {"installed under another prefix",
     {{{"HOME", "/home/ann"}}, "/opt/rpg/games/sarnwick", {"/opt/rpg/share/games/sarnwick"}},
     "/opt/rpg/share/games/sarnwick",
     "/home/ann/.local/share/sarnwick"},
    {"installed with XDG_DATA_HOME",
     {{{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data/ann"}}, INSTALLED_BINARY, INSTALLED_IN_USR},
     "/usr/share/games/sarnwick",
     "/data/ann/sarnwick"},
    {"installed with a relative XDG_DATA_HOME",
     {{{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "data"}}, INSTALLED_BINARY, INSTALLED_IN_USR},
     "/usr/share/games/sarnwick",
     "/home/ann/.local/share/sarnwick"},
    {"installed with both overrides",
     {{{"HOME", "/home/ann"}, {"SARNWICK_DATA_DIR", "/srv/sounds"}, {"SARNWICK_SAVE_DIR", "s"}},
      INSTALLED_BINARY,
      INSTALLED_IN_USR},
     "/srv/sounds",
     "s"},
    {"installed with empty overrides",
     {{{"HOME", "/home/ann"}, {"SARNWICK_DATA_DIR", ""}, {"SARNWICK_SAVE_DIR", ""}},
      INSTALLED_BINARY,
      INSTALLED_IN_USR},
     "/usr/share/games/sarnwick",
     "/home/ann/.local/share/sarnwick"},
    {"installed without a home",
     {{}, INSTALLED_BINARY, INSTALLED_IN_USR},
     "/usr/share/games/sarnwick",
     ""},
    {"installed with an empty home",
     {{{"HOME", ""}}, INSTALLED_BINARY, INSTALLED_IN_USR},
     "/usr/share/games/sarnwick",
     ""},
    {"installed without a home but with a save folder override",
     {{{"SARNWICK_SAVE_DIR", "/tmp/saves"}}, INSTALLED_BINARY, INSTALLED_IN_USR},
     "/usr/share/games/sarnwick",
     "/tmp/saves"},
    {"build tree without a home", {{}, BUILD_BINARY, {}}, "../lib", "."},
    {"installed, its sounds removed",
     {{{"HOME", "/home/ann"}}, INSTALLED_BINARY, {}},
     "../lib",
     "/home/ann/.local/share/sarnwick"},
    {"copied out of its prefix",
     {{{"HOME", "/home/ann"}}, "/home/ann/bin/sarnwick", INSTALLED_IN_USR},
     "../lib",
     "/home/ann/.local/share/sarnwick"},
    {"installed into a prefix inside the build folder",
     {{{"HOME", "/home/ann"}},
      BUILD_FOLDER + "/prefix/games/sarnwick",
      {BUILD_FOLDER + "/prefix/share/games/sarnwick"}},
     "/home/ann/sarnwick/build/prefix/share/games/sarnwick",
     "/home/ann/.local/share/sarnwick"},
    {"built where it runs, but by a build that names no folder",
     {{{"HOME", "/home/ann"}}, BUILD_BINARY, {}, ""},
     "../lib",
     "/home/ann/.local/share/sarnwick"},
    {"program path unknown",
     {{{"HOME", "/home/ann"}}, "", INSTALLED_IN_USR},
     "../lib",
     "/home/ann/.local/share/sarnwick"},
};

TEST(Locations, ChosenFromTheFactsOfTheSystem) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        const Locations chosen = chosen_for(c.system);
        EXPECT_EQ(chosen.data_dir, c.data_dir);
        EXPECT_EQ(chosen.save_dir, c.save_dir);
    }
}

// Catches: the game's names no longer reaching the data folder (a silent installed game), the
// doubled slashes of the effects' names left unmapped, and names of other files rewritten.
TEST(Locations, SoundNamesOfTheGameMapToTheDataFolder) {
    const Locations installed{"/usr/share/games/sarnwick", "/home/ann/.local/share/sarnwick"};
    const Locations build_tree{"../lib", "."};
    const Locations trailing_slash{"/srv/sounds/", ""};
    EXPECT_EQ(data_file_path(installed, "../lib/zan.mp3"), "/usr/share/games/sarnwick/zan.mp3");
    EXPECT_EQ(data_file_path(installed, "..//lib//Grunts Male.wav"),
              "/usr/share/games/sarnwick/Grunts Male.wav");
    EXPECT_EQ(data_file_path(build_tree, "..//lib//sword.wav"), "../lib/sword.wav");
    EXPECT_EQ(data_file_path(trailing_slash, "../lib/spira.mp3"), "/srv/sounds/spira.mp3");
    EXPECT_EQ(data_file_path(installed, "/srv/other/zan.mp3"), "/srv/other/zan.mp3");
    EXPECT_EQ(data_file_path(installed, "/../lib/zan.mp3"), "/../lib/zan.mp3");
    EXPECT_EQ(data_file_path(installed, "../lib/deeper/zan.mp3"), "../lib/deeper/zan.mp3");
    EXPECT_EQ(data_file_path(installed, ""), "");
}

// Catches: a slot written outside the save folder, the build tree's slots moved out of the
// working directory, and a game without a save folder writing somewhere anyway.
TEST(Locations, SlotNamesLandInTheSaveFolder) {
    EXPECT_EQ(save_file_path({"d", "/home/ann/.local/share/sarnwick"}, "sav1.sv"),
              "/home/ann/.local/share/sarnwick/sav1.sv");
    EXPECT_EQ(save_file_path({"d", "."}, "sav2.sv"), "sav2.sv");
    EXPECT_EQ(save_file_path({"d", ""}, "sav1.sv"), "");
}

}  // namespace
