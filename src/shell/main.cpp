/*
 * Hands the arguments to read_command_line, then either runs the game or writes the answer and
 * ends with its status, or with 1 if the writing fails.
 */
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/locations/locations.h"
#include "shell/command_line.h"
#include "shell/main_loop.h"
#include "shell/title_menu.h"

int main(int argc, char** argv) {
    // With argc 0 there is no program name to skip, and the range stays empty.
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CommandLineAnswer answer =
        read_command_line(arguments, platform_locations().save_dir, program_guide());
    if (answer.play) {
        speech_output = answer.speech;
        return run_game();
    }
    return write_program_answer(answer.out, answer.err) ? answer.exit_status : 1;
}
