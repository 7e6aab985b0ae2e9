#pragma once
// Victory, level-up and defeat.

#include "player/player.h"

void victory(Player& p);
void check_level_up(Player& p);
void game_over_box();
// Puts the world back to the start of a new game (the Player record itself is left as it is).
void reset_after_death();
