#include "combat/player_turn.h"

bool monster_burning = false;
bool stats_viewed = false;
int turn_roll = 0;
int spell_roll = 0;

// Not built yet: the player's battle actions arrive with the combat subsystem.
bool player_turn(Player&) { return true; }
