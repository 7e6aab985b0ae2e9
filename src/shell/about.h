#pragma once
// The credits and about screens of the title menu's options.

#include <array>
#include <string>

// Run-wide: the about screen's 40 lines, filled each time the screen is shown; 0 to 38 are shown.
extern std::array<std::string, 40> about_lines;

// Puts the globals above back to their program-start values.
void reset_about_globals();

void show_credits();
void show_about();
