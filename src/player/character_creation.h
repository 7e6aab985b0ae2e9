#pragma once

#include "player/player.h"

// Asks for the name, runs the class generator until a class is chosen and fills the record with
// that class's starting values and rolls. The generator has been seeded by the caller.
void create_character(Player& p);
