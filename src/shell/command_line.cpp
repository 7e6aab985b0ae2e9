/*
 * Turns the program's arguments into an answer that says whether to play or what to print and
 * which status to end with. It prints nothing and ends nothing itself; the caller does both.
 */
#include "shell/command_line.h"

namespace {

constexpr int USAGE_ERROR = 2;

// The two special values get words in place of a path: an empty folder means none was found, and
// "." would tell the player little.
std::string save_place(const std::string& save_dir) {
    if (save_dir.empty()) {
        return "none can be found (set HOME or SARNWICK_SAVE_DIR)";
    }
    if (save_dir == ".") {
        return "the folder the game is started from (it runs from its build folder)";
    }
    return save_dir;
}

// What the player typed, shown back without the control characters that would steer their
// terminal.
std::string printable(const std::string& argument) {
    std::string shown;
    for (const char c : argument) {
        const auto byte = static_cast<unsigned char>(c);
        // The unsigned byte matters: where char is signed, bytes from 0x80 up would be negative
        // and count as below 0x20. As it is, an escape byte (0x1B) becomes '?' and UTF-8 letters
        // pass unchanged.
        shown += byte < 0x20 || byte == 0x7F ? '?' : c;
    }
    return shown;
}

}  // namespace

CommandLineAnswer read_command_line(const std::vector<std::string>& arguments,
                                    const std::string& save_dir, const ProgramGuide& guide) {
    CommandLineAnswer answer;
    if (arguments.empty()) {
        return answer;
    }
    if (arguments.size() == 1 && arguments[0] == "--speech") {
        answer.speech = true;
        return answer;
    }
    // Every path below ends the program, with status 0 unless the last branch changes it.
    answer.play = false;
    const auto asks_for_help = [&guide](const std::string& argument) {
        return argument == "--help" ||
               (guide.asks_for_help != nullptr && argument == guide.asks_for_help);
    };
    if (arguments.size() == 1 && arguments[0] == "--version") {
        answer.out = "Sarnwick " SARNWICK_VERSION "\n";
    } else if (arguments.size() == 1 && asks_for_help(arguments[0])) {
        answer.out =
            "Usage: sarnwick [--speech | --help | --version]\n"
            "Sarnwick, a single-player, turn-based role-playing game for " +
            std::string(guide.plays_in) +
            ".\n"
            "Keys: w a s d or the arrow keys move, i opens the inventory, 5 or o the options\n"
            "(rest, help, save, load, sound), digits choose in menus, Esc quits at the title.\n"
            "--speech: after each step a sentence under the map tells a screen reader where\n"
            "you stand and what lies one step north, south, east and west.\n"
            "Saved games: " +
            save_place(save_dir) + "\nMore in " + guide.more + "\n";
    } else {
        const bool known = arguments[0] == "--version" || asks_for_help(arguments[0]) ||
                           arguments[0] == "--speech";
        // A known word gets this far only when more arguments follow it, so arguments[1] exists.
        // "--help extra" names "extra", while "extra --help" names "extra" as the first word.
        const std::string& wrong = known ? arguments[1] : arguments[0];
        answer.exit_status = USAGE_ERROR;
        answer.err =
            "sarnwick: unknown argument '" + printable(wrong) + "'; try 'sarnwick --help'\n";
    }
    return answer;
}
