#pragma once
// Every test case starts from the game as the program starts it: the game's globals and the
// scripted doubles (console, draws, sound log) back to their program-start values. The game's
// test programs do this before each case (support/game_test_main.cpp), so a program can run all its
// cases in one process (as it does under wine and node, where a process per case costs most of the
// run).

// Puts the game's globals back to their program-start values and resets the scripted doubles.
void restore_game_start();
