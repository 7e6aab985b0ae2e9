#include "player/character_creation.h"

// Not built yet: character creation arrives with the player subsystem.
void create_character(Player&) {}
