#include "world/map_view.h"

unsigned char map_buffer[100][100] = {};
unsigned char tile_north = 0;
unsigned char tile_south = 0;
unsigned char tile_east = 0;
unsigned char tile_west = 0;

// Not built yet: the map view arrives with the world subsystem.
void draw_map_screen(MapCursor&) {}
