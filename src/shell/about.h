#pragma once
// The credits and about screens of the title menu's options.

#include <array>
#include <string>

// Run-wide: the about screen's 40 lines, filled each time the screen is shown; 0 to 38 are shown.
extern std::array<std::string, 40> about_lines;

void show_credits();
void show_about();
