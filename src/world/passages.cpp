#include "world/passages.h"

#include "shell/console.h"

bool coffin_farewell_shown = false;

// Not built yet: the passages arrive with the world subsystem.
void resolve_passages(MapCursor&) { set_text_color(15); }
