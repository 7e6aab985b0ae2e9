#include "combat/battle.h"

bool battle_over = false;
bool player_died = false;

// Not built yet: battles arrive with the combat subsystem.
void run_battle() { battle_over = true; }
void monster_attack(Player&) {}
void player_status_line(const Player&) {}
