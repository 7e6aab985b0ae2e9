#pragma once
// The program's arguments: none starts the game, --speech starts it with the map's sentence
// written under the map; --version and --help answer and end.

#include <string>
#include <vector>

#include "platform/console.h"

struct CommandLineAnswer {
    bool play = true;     // no arguments or --speech: start the game
    bool speech = false;  // --speech
    int exit_status = 0;  // otherwise the program ends with this status...
    std::string out;      // ...after writing this to standard output
    std::string err;      // ...and this to standard error
};

// `arguments` are those after the program's name; `save_dir` is the save folder of this run (as
// the platform's locations hold it) and `guide` the platform's words for the help text.
// --speech: play, with speech. --version: "Sarnwick <version>", status 0. --help (or the
// platform's own way to ask, `guide`'s asks_for_help): what the game is, its keys, where the saves
// are and where to read more, status 0. Anything else: one line naming --help on standard error,
// status 2.
CommandLineAnswer read_command_line(const std::vector<std::string>& arguments,
                                    const std::string& save_dir, const ProgramGuide& guide);
