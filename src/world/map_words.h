#pragma once
// The map screen in words, for a player who listens: what a screen reader says in place of the
// map's rows, and what the --speech option writes under the map.

#include <string>

#include "world/area.h"

// Run-wide: the purse, health and ether as the last sentence said them; `said` is false until
// the first sentence.
struct SpokenStatus {
    bool said = false;
    int gold = 0;
    int hitpoints = 0;
    int max_hitpoints = 0;
    int ether = 0;
    int max_ether = 0;
};
extern SpokenStatus spoken_status;

// Puts the global above back to its program-start value.
void reset_map_words_globals();

// One sentence of the map as last drawn (draw_map_screen): the area's name, what the player
// stands on, what lies one step north, south, east and west (a passage by where it leads), then
// the gold, health and ether that changed since the last sentence (all three in the first).
// "South Mirth. Here: road. North: road. South: the way to Mirth General Store. East: forest.
// West: forest." Remembers what it said in spoken_status.
std::string map_sentence(const MapCursor& cursor);
