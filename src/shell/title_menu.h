#pragma once
// Start-up and the title menu.

// Names the window, starts the title track, shows the title and runs the title menu until Esc.
// Returns the program's exit status.
int run_game();

// The title menu prompt and its choices, until Esc.
void title_menu();
