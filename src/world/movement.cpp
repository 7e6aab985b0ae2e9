#include "world/movement.h"

#include "platform/console.h"

int encounter_level = 0;
int step_roll = 1;
bool blocked_once = false;

// Not built yet: movement arrives with the world subsystem.
void handle_command(MapCursor&) { read_key(); }
