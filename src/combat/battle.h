#pragma once
// The battle loop and the monster's attack.

#include <string>

#include "player/player.h"

// Run-wide: set once the running battle has ended by any route.
extern bool battle_over;
// Run-wide: set by a defeat; the main loop then returns to the title menu.
extern bool player_died;

// Puts the globals above back to their program-start values.
void reset_battle_globals();

// 79 "=" and a line end: the battle's separator.
extern const std::string separator_line;

// Runs the battle against current_monster to its end (victory, flight or defeat).
void run_battle();

// The battle against current_monster to its end, then the monster freed and no battle pending.
void fight();

// One attack of current_monster on the player.
void monster_attack(Player& p);

// The player's part of the battle header, without a line end.
void player_status_line(const Player& p);
