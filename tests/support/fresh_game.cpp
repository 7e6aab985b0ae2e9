#include "support/fresh_game.h"

#include <stdlib.h>

#include "platform/scripted/console_scripted.h"
#include "platform/scripted/random_scripted.h"
#include "platform/scripted/sound_recording.h"
#include "shell/main_loop.h"
#include "support/test_main.h"

void restore_game_start() {
    reset_game_globals();
    reset_scripted_console();
    reset_scripted_draws();
    reset_sound_recording();
}

namespace {

// Every case saves in the folder it runs in, as a game started from its build tree does. The
// folder is named rather than left to the build-tree check: under node the program running is
// node itself, and the player's folder would be taken.
bool save_here() {
    static char setting[] = "SARNWICK_SAVE_DIR=.";
    return putenv(setting) == 0;
}

[[maybe_unused]] const bool game_starts_fresh =
    save_here() && run_before_each_case(restore_game_start);

}  // namespace
