#pragma once

#include <optional>

#include "world/area.h"

// Run-wide: the farewell at the father's coffin has been shown (at most once per run).
extern bool coffin_farewell_shown;

// Puts the globals above back to their program-start values.
void reset_passages_globals();

// Takes the passage, store counter or church scene that the player's cell holds, if any; always
// ends with colour 15 set.
void resolve_passages(MapCursor& cursor);

// The area that the passage at cell (x, y) of `area` leads to; none where no passage is.
std::optional<double> passage_to(double area, int x, int y);
