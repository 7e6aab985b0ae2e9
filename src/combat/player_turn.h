#pragma once
// The player's half of a battle pass: lasting effects, the battle menu, actions and spells.

#include "player/player.h"

// Run-wide battle state.
extern bool monster_burning;
extern bool stats_viewed;
extern int turn_roll;
extern int spell_roll;

// Puts the globals above back to their program-start values.
void reset_player_turn_globals();

// Ends a turn that was not a flight: a line end and "=" three times.
void end_of_turn_tail();

// Takes off the armour boost and Enchant Blade and stops their timers (flight and victory).
void end_running_effects(Player& p);

// One player turn; true when the player ran away.
bool player_turn(Player& p);
