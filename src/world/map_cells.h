#pragma once
// How one map cell is written: each tile's glyph and colour, and the player's glyph.

// The glyph and colour a tile is written with in an area; `white_after` asks for colour 15 to be
// set once the glyph is written. Cells (x, y) matter only for the people in the church.
struct TileLook {
    unsigned char glyph;
    int colour;
    bool white_after;
};
TileLook tile_look(unsigned char tile, double area, int x, int y);

// Writes one cell: a void cell as a blank in the colour in force, any other tile by tile_look.
void write_tile(unsigned char tile, double area, int x, int y);

// Writes the player's glyph ("i" before the funeral, 0xAD after) in the class's colour, or in
// bright white (15) for a class with no colour, so the player is always seen on the map.
void write_player_glyph(int class_id);
