#include "world/church_walk_in.h"

int scene_number = 1;
int scene_step = 0;
int scene_last_step = 0;

// Not built yet: the walk-in arrives with the world subsystem.
void church_walk_in(MapCursor&) {}
