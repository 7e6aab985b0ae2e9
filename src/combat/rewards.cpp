#include "combat/rewards.h"

// Not built yet: rewards and defeat arrive with the combat subsystem.
void victory(Player&) {}
void check_level_up(Player&) {}
void game_over_box() {}
void reset_after_death() {}
