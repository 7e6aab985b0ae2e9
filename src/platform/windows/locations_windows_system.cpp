// The real Windows facts behind platform_locations().

#include <shlobj.h>
#include <windows.h>

#include <cwchar>
#include <string>

#include "platform/windows/locations_windows.h"
#include "platform/windows/wide_text.h"

namespace {

std::string roaming_app_data() {
    PWSTR folder = nullptr;
    std::string path;
    // On failure the path stays empty, and gather_windows_facts then sets no user save folder.
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder) == S_OK) {
        path = utf8_text(folder);
    }
    // The shell call requires this release even when it fails; a null pointer is accepted.
    CoTaskMemFree(folder);
    return path;
}

WindowsSystem real_system() {
    WindowsSystem system;
    system.environment = [](const char* name) {
        return utf8_text(_wgetenv(wide_text(name).c_str()));
    };
    system.executable = utf8_text(program_path().c_str());
    system.roaming_app_data = roaming_app_data();
    system.build_folder = SARNWICK_BUILD_FOLDER;
    system.is_folder = [](const std::string& path) {
        const DWORD attributes = GetFileAttributesW(wide_text(path).c_str());
        // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so without the first
        // test a missing path would pass as a folder.
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    };
    return system;
}

}  // namespace

const Locations& platform_locations() {
    // Chosen on the first call and kept, so later changes to the environment have no effect.
    static const Locations chosen = choose_locations(gather_windows_facts(real_system()));
    return chosen;
}
