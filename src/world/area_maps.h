#pragma once
// The tile codes and the nine area layouts.

#include <array>

constexpr int GRID_WIDTH = 30;
constexpr int GRID_HEIGHT = 20;

// 20 rows of 30 tile bytes (code page 437 characters); grid[y][x].
using AreaGrid = std::array<std::array<unsigned char, GRID_WIDTH>, GRID_HEIGHT>;

constexpr unsigned char TILE_VOID = 0x00;
constexpr unsigned char TILE_FLOWERS = 0x09;
constexpr unsigned char TILE_BLUE_TREE = 0x0A;
constexpr unsigned char TILE_GATE_POST = 0x18;
constexpr unsigned char TILE_TURRET = 0x1E;
constexpr unsigned char TILE_SHOP = 0x24;
constexpr unsigned char TILE_FOREST = 0x2A;
constexpr unsigned char TILE_ARROW_WEST = 0x3C;
constexpr unsigned char TILE_BRACKET_OPEN = 0x5B;
constexpr unsigned char TILE_BRACKET_CLOSE = 0x5D;
constexpr unsigned char TILE_ARROW_NORTH = 0x5E;
constexpr unsigned char TILE_ARROW_SOUTH = 0x76;
constexpr unsigned char TILE_HOUSE = 0x7F;
constexpr unsigned char TILE_THRONE = 0x86;
constexpr unsigned char TILE_PERSON = 0xAD;
constexpr unsigned char TILE_FLOOR = 0xB0;
constexpr unsigned char TILE_MEDIUM_SHADE = 0xB1;
constexpr unsigned char TILE_DARK_SHADE = 0xB2;
constexpr unsigned char TILE_BRIDGE = 0xB6;
constexpr unsigned char TILE_CROSS = 0xC5;
constexpr unsigned char TILE_CASTLE_GATE = 0xD2;
constexpr unsigned char TILE_PALACE_DOOR = 0xD7;
constexpr unsigned char TILE_COLUMN = 0xD8;
constexpr unsigned char TILE_FULL_BLOCK = 0xDB;
constexpr unsigned char TILE_LOWER_HALF = 0xDC;
constexpr unsigned char TILE_UPPER_HALF = 0xDF;
constexpr unsigned char TILE_TORCH = 0xF4;

// The grid of an area with the story cells applied (reads funeral_done, equipment_received). An
// area that is none of the nine gives an all-void grid.
AreaGrid build_area_grid(double area);

// The cell at (x, y); TILE_VOID outside the grid, whatever x and y hold.
unsigned char grid_cell(const AreaGrid& grid, int x, int y);
