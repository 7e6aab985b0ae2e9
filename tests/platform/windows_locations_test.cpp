// Where the Windows game looks for its sounds and keeps its saves, from the facts Windows gives:
// the environment, the program's own path, the player's application data folder.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/locations/locations.h"
#include "platform/windows/locations_windows.h"

namespace {

const std::string BUILD_FOLDER = "Z:/src/sarnwick/build-windows";

struct FakeWindows {
    std::map<std::string, std::string> environment;
    std::string executable;
    std::string roaming_app_data;
    std::set<std::string> folders;
    std::string build_folder = BUILD_FOLDER;
};

Locations chosen_for(const FakeWindows& fake) {
    WindowsSystem system;
    system.environment = [&fake](const char* name) {
        const auto found = fake.environment.find(name);
        return found == fake.environment.end() ? std::string() : found->second;
    };
    system.executable = fake.executable;
    system.roaming_app_data = fake.roaming_app_data;
    system.build_folder = fake.build_folder;
    system.is_folder = [&fake](const std::string& path) { return fake.folders.count(path) > 0; };
    return choose_locations(gather_windows_facts(system));
}

const std::string UNPACKED = "C:\\Games\\sarnwick-1.0.0-windows-x64";
const std::string APP_DATA = "C:\\Users\\Ann\\AppData\\Roaming";

struct Case {
    const char* name;
    FakeWindows system;
    const char* data_dir;
    const char* save_dir;
};

// Catches: the unpacked game not finding the sounds beside it (a silent game), its saves left in
// whatever folder it was started from instead of %APPDATA% (with its sounds or without them), a
// build tree taken for the unpacked game or missed for a difference of case or separator,
// overrides ignored, and a game without an application data folder saving anywhere.
const Case CASES[] = {
    {"unpacked game",
     {{}, UNPACKED + "\\sarnwick.exe", APP_DATA, {UNPACKED + "\\sounds"}},
     "C:\\Games\\sarnwick-1.0.0-windows-x64\\sounds",
     "C:\\Users\\Ann\\AppData\\Roaming\\Sarnwick"},
    {"unpacked game with both overrides",
     {{{"SARNWICK_DATA_DIR", "D:\\sounds"}, {"SARNWICK_SAVE_DIR", "D:\\saves"}},
      UNPACKED + "\\sarnwick.exe",
      APP_DATA,
      {UNPACKED + "\\sounds"}},
     "D:\\sounds",
     "D:\\saves"},
    {"unpacked game without an application data folder",
     {{}, UNPACKED + "\\sarnwick.exe", "", {UNPACKED + "\\sounds"}},
     "C:\\Games\\sarnwick-1.0.0-windows-x64\\sounds",
     ""},
    {"unpacked game without its sounds",
     {{}, UNPACKED + "\\sarnwick.exe", APP_DATA, {}},
     "../lib",
     "C:\\Users\\Ann\\AppData\\Roaming\\Sarnwick"},
    {"build tree",
     {{}, "Z:\\src\\sarnwick\\build-windows\\sarnwick.exe", APP_DATA, {}},
     "../lib",
     "."},
    {"build tree named in another case",
     {{}, "z:\\SRC\\Sarnwick\\Build-Windows\\sarnwick.exe", APP_DATA, {}},
     "../lib",
     "."},
    {"a copy of the build tree's program",
     {{}, "Z:\\src\\sarnwick\\build-windows\\copy\\sarnwick.exe", APP_DATA, {}},
     "../lib",
     "C:\\Users\\Ann\\AppData\\Roaming\\Sarnwick"},
    {"program path unknown",
     {{}, "", APP_DATA, {"\\sounds"}},
     "../lib",
     "C:\\Users\\Ann\\AppData\\Roaming\\Sarnwick"},
};

TEST(WindowsLocations, ChoiceFromTheFactsWindowsGives) {
    for (const Case& c : CASES) {
        const Locations chosen = chosen_for(c.system);
        EXPECT_EQ(chosen.data_dir, c.data_dir) << c.name;
        EXPECT_EQ(chosen.save_dir, c.save_dir) << c.name;
    }
}

}  // namespace
