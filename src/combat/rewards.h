#pragma once
// Victory, level-up and defeat.

#include "player/player.h"

// The gold a beaten monster leaves, by its defense: one draw for the chance, one for the amount.
int roll_found_gold(int defense);

void victory(Player& p);
void check_level_up(Player& p);
void game_over_box();
// Puts the world back to the start of a new game (the Player record itself is left as it is).
void reset_after_death();
