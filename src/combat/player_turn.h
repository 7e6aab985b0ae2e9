#pragma once
// The player's half of a battle pass: lasting effects, the battle menu, actions and spells.

#include "player/player.h"

// Run-wide battle state.
extern bool monster_burning;
extern bool stats_viewed;
extern int turn_roll;
extern int spell_roll;

// One player turn; true when the player ran away.
bool player_turn(Player& p);
