#include "world/area_maps.h"

// Not built yet: the layouts arrive with the world subsystem.
AreaGrid build_area_grid(double) { return AreaGrid{}; }

unsigned char grid_cell(const AreaGrid& grid, int x, int y) {
    if (x < 0 || y < 0 || x >= GRID_WIDTH || y >= GRID_HEIGHT) {
        return TILE_VOID;
    }
    return grid[static_cast<unsigned>(y)][static_cast<unsigned>(x)];
}
