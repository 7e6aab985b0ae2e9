#pragma once
// The facts of a Windows system that the choice of the game's folders rests on.

#include <functional>
#include <string>

#include "platform/locations/locations.h"

// What the facts are read from: the real system, or a fake in tests. Texts are UTF-8.
struct WindowsSystem {
    // The value of an environment variable; empty when unset.
    std::function<std::string(const char* name)> environment;
    // The full path of the running program (sarnwick.exe); empty when unknown.
    std::string executable;
    // The player's roaming application data folder (%APPDATA%); empty when unknown.
    std::string roaming_app_data;
    // The folder the program was built in, as Windows names it (for a build made on Linux, the
    // folder as wine shows it); empty when unknown.
    std::string build_folder;
    // Whether the path names a folder.
    std::function<bool(const std::string& path)> is_folder;
};

// The game unpacked from its archive is a folder with sarnwick.exe and its sounds in the
// "sounds" folder beside it; its saves go to %APPDATA%\Sarnwick, whether the sounds are there or
// not. Only the program in the folder it was built in is the build tree. Empty variables count as
// unset.
LocationFacts gather_windows_facts(const WindowsSystem& system);
