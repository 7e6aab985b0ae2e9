#pragma once
// How one map cell is written: each tile's glyph and colour (the tile table's, the church's people
// each in their own), and the player's glyph.

#include "world/tiles.h"

// The tile as the map draws it at (x, y) of an area: the tile table's, with the colour of the
// person who stands there (cells matter only for the people in the church).
Tile tile_look(unsigned char tile, double area, int x, int y);

// Writes one cell: a void cell as a blank in the colour in force, any other tile by tile_look.
void write_tile(unsigned char tile, double area, int x, int y);

// Writes the player's glyph ("i" before the funeral, 0xAD after) in the class's colour, or in
// bright white (15) for a class with no colour, so the player is always seen on the map.
void write_player_glyph(int class_id);
