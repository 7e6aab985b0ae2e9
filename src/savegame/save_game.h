#pragma once
// The two save slots, "sav1.sv" and "sav2.sv" in the working directory.

// Asks for a slot and writes the game to it.
void save_game();

// Asks for a slot and loads it; true only when a complete, valid game was loaded.
bool load_game();
