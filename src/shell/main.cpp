#include <cstdio>
#include <string>
#include <vector>

#include "platform/locations/locations.h"
#include "shell/command_line.h"
#include "shell/title_menu.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CommandLineAnswer answer = read_command_line(arguments, platform_locations().save_dir);
    if (answer.play) {
        return run_game();
    }
    std::fputs(answer.err.c_str(), stderr);
    // An answer that could not be written (a full disk, a closed pipe) is no success.
    const bool written = std::fputs(answer.out.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
    return written ? answer.exit_status : 1;
}
