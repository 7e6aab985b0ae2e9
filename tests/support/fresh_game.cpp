#include "support/fresh_game.h"

#include "platform/scripted/console_scripted.h"
#include "platform/scripted/random_scripted.h"
#include "platform/scripted/sound_recording.h"
#include "shell/main_loop.h"

void restore_game_start() {
    reset_game_globals();
    reset_scripted_console();
    reset_scripted_draws();
    reset_sound_recording();
}
