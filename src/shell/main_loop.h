#pragma once
// Start of play and the main loop: one pass per player command.

// Saved: the one-time opening has been typed out.
extern bool intro_shown;

// Run-wide, from --speech: the map's sentence is written under the map as well.
extern bool speech_output;

// Puts the globals above back to their program-start values.
void reset_main_loop_globals();

// Every global of the game back to its program-start value, through each subsystem's own reset:
// what a test case starts from.
void reset_game_globals();

// The opening text, typed out once per game.
void show_opening();

// The screen of a pass up to the command it waits for: clear, area update, map, command bar, and
// the map in words (describe_screen; written under it too with speech_output).
void draw_main_screen();

// One pass of the main loop: opening, area update, map, command bar, command, encounter.
void main_loop_pass();

// Seeds the generator, sets up a new game (or continues a loaded one) and runs the main loop
// until the player dies.
void start_play(bool start_new_game);
