#pragma once
// The main screen: status bar, title frame, the coloured area with the player, side panel.

#include <string_view>

#include "player/player.h"
#include "world/area.h"

// Run-wide scratch: the current area's grid sits in its top left 30 x 20 cells.
extern unsigned char map_buffer[100][100];

// Run-wide: the tiles around the player as of the last drawing.
extern unsigned char tile_north;
extern unsigned char tile_south;
extern unsigned char tile_east;
extern unsigned char tile_west;

// Puts the globals above back to their program-start values.
void reset_map_view_globals();

// Draws the whole map screen (never clears) and sets the neighbour tiles; ends with colour 15.
void draw_map_screen(MapCursor& cursor);

// The two status lines, in the colour in force.
void draw_status_bar(const Player& p);

// The run of "=" that ends the second status line, by the number of digits of xp.
void pad_after_xp(const Player& p);

// Copies an area's grid into the top left of map_buffer.
void fill_map_buffer(double area);

// The map_buffer cell at (x, y) of the 30 x 20 grid; TILE_VOID outside it, whatever x and y hold.
unsigned char map_buffer_cell(long long x, long long y);

// The area's name as the title of its map shows it ("South Mirth"); empty for an area that is
// none of the nine.
std::string_view area_name(double area);
