#pragma once
// Movement on the map and the in-game command menu.

#include "world/area.h"

// Run-wide: danger of the cell last entered, 0 to 3; read by the encounter roll.
extern int encounter_level;
// Run-wide: the footstep roll of the last direction key, 1 to 4.
extern int step_roll;
// Run-wide: set the first time "Can't go that way." is written; never cleared.
extern bool blocked_once;

// Puts the globals above back to their program-start values.
void reset_movement_globals();

enum class CommandEnd {
    DONE,      // a command was carried out: the main loop goes on (an encounter roll, a redraw)
    MAP_GONE,  // a talk left the screen without the map: draw it again, then read on as before
};

// Reads keys until one command (a step, the inventory, the command menu) has been carried out,
// or until a talk that would otherwise leave the next key to be read on a screen without the map.
CommandEnd handle_command(MapCursor& cursor);
