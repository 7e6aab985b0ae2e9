#pragma once

#include "world/area.h"

// Run-wide counters of the walk-in animation (only scene 1 has frames).
extern int scene_number;
extern int scene_step;
extern int scene_last_step;

// Puts the globals above back to their program-start values.
void reset_church_walk_in_globals();

// The mother's walk to the front pew before the funeral.
void church_walk_in(MapCursor& cursor);
