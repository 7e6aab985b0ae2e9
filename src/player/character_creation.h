#pragma once

#include <cstddef>

#include "player/player.h"

// The longest name kept, in characters (a code page 437 character is one byte); a longer typed
// word is cut there. A pasted page of text is no name, and would make a save too large to load.
constexpr std::size_t MAX_NAME_LENGTH = 64;

// The values a save file does not hold, drawn again for a loaded Warrior or Wizard: the class's
// dice, with `level` as the "+" of the per-level gains, and its spell damage. Other classes keep
// what they have.
void redraw_unsaved_class_values(Player& p, int class_id, int level);

// Asks for the name, runs the class generator until a class is chosen and fills the record with
// that class's starting values and rolls. The generator has been seeded by the caller.
void create_character(Player& p);
