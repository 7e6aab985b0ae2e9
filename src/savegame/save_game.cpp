#include "savegame/save_game.h"

// Not built yet: saved games arrive with the savegame subsystem.
void save_game() {}
bool load_game() { return false; }
