/*
 * Turns the drawings into fixed 30 by 20 grids and lays the story's people over them. The decoded
 * drawings are shared and never changed; build_area_grid copies the matching one and applies the
 * story cells to the copy, so a change of flags shows in the next grid built.
 */
#include "world/area_maps.h"

#include <cstddef>

#include "story/story.h"
#include "world/area.h"
#include "world/area_layouts.h"

namespace {

struct DecodedLayout {
    double area;
    AreaGrid grid;
};

AreaGrid empty_grid() {
    AreaGrid grid;
    for (auto& row : grid) {
        row.fill(TILE_VOID);
    }
    return grid;
}

// The drawings are decoded once, on first use. A row that does not decode is left all void; the
// layout tests catch such a row.
const std::array<DecodedLayout, 9>& decoded_layouts() {
    static const std::array<DecodedLayout, 9> decoded = [] {
        std::array<DecodedLayout, 9> out{};
        const auto layouts = area_layouts();
        for (std::size_t i = 0; i < out.size() && i < layouts.size(); ++i) {
            out[i].area = layouts[i].area;
            out[i].grid = empty_grid();
            for (std::size_t y = 0; y < layouts[i].rows.size() && y < GRID_HEIGHT; ++y) {
                auto& row = out[i].grid[y];
                if (decode_layout_row(layouts[i].rows[y], row.data(), GRID_WIDTH) < 0) {
                    row.fill(TILE_VOID);
                }
            }
        }
        return out;
    }();
    return decoded;
}

// Does no range check: x must be below GRID_WIDTH and y below GRID_HEIGHT, neither negative.
void set_cell(AreaGrid& grid, int x, int y, unsigned char tile) {
    grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = tile;
}

}  // namespace

AreaGrid build_area_grid(double area) {
    AreaGrid grid = empty_grid();
    for (const auto& layout : decoded_layouts()) {
        if (layout.area == area) {
            grid = layout.grid;
        }
    }
    // (3, 0) is the north arrow in the drawing. The person replaces it until both flags are set,
    // and then the arrow shows again.
    if (area == AREA_SOUTH_MIRTH && !(funeral_done && equipment_received)) {
        set_cell(grid, 3, 0, TILE_PERSON);
    }
    if (area == AREA_CHURCH && !funeral_done) {
        set_cell(grid, 2, 0, TILE_PERSON);
        set_cell(grid, 3, 2, TILE_PERSON);
        set_cell(grid, 7, 1, TILE_LOWER_HALF);
    }
    return grid;
}

unsigned char grid_cell(const AreaGrid& grid, int x, int y) {
    // Neighbours of an edge cell may be asked for, such as x = -1, so the range is tested before
    // the casts to unsigned.
    if (x < 0 || y < 0 || x >= GRID_WIDTH || y >= GRID_HEIGHT) {
        return TILE_VOID;
    }
    return grid[static_cast<unsigned>(y)][static_cast<unsigned>(x)];
}
