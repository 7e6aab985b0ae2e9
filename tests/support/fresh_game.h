#pragma once
// Every case of the game's test programs starts from the game as the program starts it: the
// game's globals and the scripted doubles (console, draws, sound log) back to their program-start
// values, before each case (fresh_game.cpp registers it with the shared test main), so a program
// can run all its cases in one process (as it does under wine and node, where a process per case
// costs most of the run).

// Puts the game's globals back to their program-start values and resets the scripted doubles.
void restore_game_start();
