#pragma once
// The facts of a POSIX system that the choice of the game's folders rests on.

#include <functional>
#include <string>

#include "platform/locations/locations.h"

// What the facts are read from: the machine itself (the environment, the program's own path,
// stat), or a fake in tests.
struct PosixSystem {
    // The value of an environment variable; null when unset.
    std::function<const char*(const char* name)> environment;
    // The absolute path of the running program, symbolic links resolved; empty when unknown.
    std::string executable;
    // The folder the program was built in, symbolic links resolved; empty when unknown.
    std::string build_folder;
    // Whether the path names a folder (following symbolic links).
    std::function<bool(const std::string& path)> is_folder;
};

// An installed game is <prefix>/games/sarnwick (or <prefix>/bin/sarnwick) with its sounds in
// <prefix>/share/games/sarnwick; any prefix works. The build tree is the program in the folder it
// was built in; a copy anywhere else, installed or not, is not. Empty variables count as unset.
LocationFacts gather_posix_facts(const PosixSystem& system);
