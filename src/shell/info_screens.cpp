#include "shell/info_screens.h"

// Not built yet: the information screens arrive with the shell screens.
void show_player_stats(const Player&) {}
void show_annotated_stats(const Player&) {}
void show_lore() {}
