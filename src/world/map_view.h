#pragma once
// The main screen: status bar, title frame, the coloured area with the player, side panel.

#include "player/player.h"
#include "world/area.h"

// Run-wide scratch: the current area's grid sits in its top left 30 x 20 cells.
extern unsigned char map_buffer[100][100];

// Run-wide: the tiles around the player as of the last drawing.
extern unsigned char tile_north;
extern unsigned char tile_south;
extern unsigned char tile_east;
extern unsigned char tile_west;

// Draws the whole map screen (never clears) and sets the neighbour tiles; ends with colour 15.
void draw_map_screen(MapCursor& cursor);
