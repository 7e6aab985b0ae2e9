#pragma once
// The two save slots, "sav1.sv" and "sav2.sv", kept by the file seam in the save folder.

// Asks for a slot and writes the game to it. A save that fails leaves the slot's old file as it
// was and says "Unable to open"; a game that the loader would not take back is not written.
void save_game();

// Asks for a slot and loads it; true only when a complete, valid game was loaded. A missing or
// damaged file changes nothing.
bool load_game();
