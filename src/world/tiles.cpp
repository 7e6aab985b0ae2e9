/*
 * Answers what a tile code means in a given area from two constant tables: one for the general
 * meaning and a short one for areas that differ. make_index spreads the general table over all 256
 * codes and marks the codes that have an area row. tile_in then reads the index directly and
 * searches the short table only for marked codes. Nothing here changes at run time, so the
 * references handed out stay valid for the whole program.
 */
#include "world/tiles.h"

#include <array>
#include <cstddef>

#include "world/area.h"
#include "world/area_maps.h"

namespace {

// The code is kept apart from the glyph because the two may differ: TILE_BRIDGE is drawn as 0xB9
// but has its own colour and words.
struct TileRow {
    unsigned char code;
    Tile tile;
};

// Every tile the layouts and the story place. The person's colour is the map view's: it depends
// on where the person stands.
constexpr std::array<TileRow, 52> tile_rows = {{
    {TILE_VOID, {' ', 15, false, Ground::VOID, "the edge"}},
    {TILE_FLOWERS, {'*', 13, true, Ground::FOREST, "flowers"}},
    {TILE_BLUE_TREE, {'*', 11, false, Ground::FOREST, "trees"}},
    {TILE_GATE_POST, {TILE_GATE_POST, 15, false, Ground::WALL, "a gate post"}},
    {TILE_TURRET, {TILE_TURRET, 8, false, Ground::WALL, "a turret"}},
    {TILE_SHOP, {'$', 14, false, Ground::DOORWAY, "the store"}},
    {TILE_FOREST, {'*', 2, false, Ground::FOREST, "forest"}},
    {TILE_ARROW_WEST, {TILE_ARROW_WEST, 15, false, Ground::DOORWAY, "a passage"}},
    {'>', {'>', 15, false, Ground::DOORWAY, "a passage"}},
    {TILE_BRACKET_OPEN, {TILE_BRACKET_OPEN, 15, false, Ground::WALL, "a wall"}},
    {TILE_BRACKET_CLOSE, {TILE_BRACKET_CLOSE, 15, false, Ground::WALL, "a wall"}},
    {TILE_ARROW_NORTH, {TILE_ARROW_NORTH, 15, false, Ground::DOORWAY, "a passage"}},
    {TILE_ARROW_SOUTH, {TILE_ARROW_SOUTH, 15, false, Ground::DOORWAY, "a passage"}},
    {TILE_HOUSE, {TILE_HOUSE, 15, false, Ground::HOUSE, "a house"}},
    {TILE_THRONE, {TILE_THRONE, 11, false, Ground::WALL, "the throne"}},
    {TILE_PERSON, {TILE_PERSON, 6, false, Ground::PERSON, "a person"}},
    {TILE_FLOOR, {TILE_FLOOR, 6, false, Ground::FLOOR, "floor"}},
    {TILE_MEDIUM_SHADE, {TILE_MEDIUM_SHADE, 2, false, Ground::OPEN_GROUND, "grass"}},
    {TILE_DARK_SHADE, {TILE_DARK_SHADE, 5, false, Ground::OPEN_GROUND, "open ground"}},
    {0xB3, {0xB3, 15, false, Ground::WALL, "a wall"}},
    {0xB4, {0xB4, 12, false, Ground::WALL, "a wall"}},
    {TILE_BRIDGE, {0xB9, 15, false, Ground::ROAD, "a bridge"}},
    {0xB9, {0xB9, 7, false, Ground::ROAD, "road"}},
    {0xBA, {0xBA, 7, false, Ground::ROAD, "road"}},
    {0xBB, {0xBB, 15, false, Ground::ROAD, "road"}},
    {0xBC, {0xBC, 7, false, Ground::ROAD, "road"}},
    {0xBF, {0xBF, 15, true, Ground::WALL, "a wall"}},
    {0xC0, {0xC0, 15, true, Ground::WALL, "a wall"}},
    {0xC1, {0xC1, 15, false, Ground::WALL, "a pillar"}},
    {0xC2, {0xC2, 15, false, Ground::WALL, "a pillar"}},
    {0xC3, {0xC3, 12, false, Ground::WALL, "a wall"}},
    {0xC4, {0xC4, 12, false, Ground::WALL, "a wall"}},
    {TILE_CROSS, {TILE_CROSS, 15, false, Ground::DOORWAY, "a door"}},
    {0xC8, {0xC8, 7, false, Ground::ROAD, "road"}},
    {0xC9, {0xC9, 7, false, Ground::ROAD, "road"}},
    {0xCA, {0xCA, 7, false, Ground::ROAD, "road"}},
    {0xCB, {0xCB, 7, false, Ground::ROAD, "road"}},
    {0xCC, {0xCC, 7, false, Ground::ROAD, "road"}},
    {0xCD, {0xCD, 7, false, Ground::ROAD, "road"}},
    {0xCE, {0xCE, 7, false, Ground::ROAD, "road"}},
    {TILE_CASTLE_GATE, {TILE_CASTLE_GATE, 7, false, Ground::DOORWAY, "a gate"}},
    {TILE_PALACE_DOOR, {TILE_CROSS, 8, false, Ground::WALL, "a closed door"}},
    {TILE_COLUMN, {TILE_COLUMN, 7, false, Ground::WALL, "a column"}},
    {0xD9, {0xD9, 15, true, Ground::WALL, "a wall"}},
    {0xDA, {0xDA, 15, true, Ground::WALL, "a wall"}},
    {TILE_FULL_BLOCK, {TILE_FULL_BLOCK, 15, false, Ground::WALL, "a wall"}},
    {TILE_LOWER_HALF, {TILE_LOWER_HALF, 15, false, Ground::DOORWAY, "a doorway"}},
    {0xDD, {0xDD, 7, false, Ground::WALL, "a wall"}},
    {0xDE, {0xDE, 7, false, Ground::WALL, "a wall"}},
    {TILE_UPPER_HALF, {TILE_UPPER_HALF, 15, false, Ground::WALL, "a wall"}},
    {TILE_TORCH, {TILE_TORCH, 12, false, Ground::WALL, "a torch"}},
    {0xFE, {0xFE, 15, false, Ground::DOORWAY, "a doorway"}},
}};

// One exception, found by area and code together. It replaces the whole tile, so the fields that
// do not differ must be repeated too.
struct AreaTileRow {
    double area;
    unsigned char code;
    Tile tile;
};

// In Valentia TILE_DARK_SHADE is drawn with the medium shade in colour 9 and called water, yet
// stays open ground that can be walked on. The array size must match the number of rows: too many
// rows do not compile, while too few leave a zeroed entry with code 0 and null words.
constexpr std::array<AreaTileRow, 9> area_tile_rows = {{
    {AREA_CASTLE, TILE_MEDIUM_SHADE, {TILE_MEDIUM_SHADE, 4, false, Ground::CARPET, "carpet"}},
    {AREA_CASTLE, TILE_DARK_SHADE, {TILE_DARK_SHADE, 5, false, Ground::CARPET, "carpet"}},
    {AREA_THRONE_ROOM, TILE_MEDIUM_SHADE, {TILE_MEDIUM_SHADE, 4, false, Ground::CARPET, "carpet"}},
    {AREA_THRONE_ROOM, TILE_DARK_SHADE, {TILE_DARK_SHADE, 5, false, Ground::CARPET, "carpet"}},
    {AREA_VALENTIA, TILE_DARK_SHADE, {TILE_MEDIUM_SHADE, 9, false, Ground::OPEN_GROUND, "water"}},
    {AREA_GARDENS, 0xB3, {0xB3, 12, false, Ground::WALL, "a wall"}},
    {AREA_CHURCH, 0xBA, {0xBA, 6, false, Ground::ROAD, "a pew"}},
    {AREA_CHURCH, TILE_LOWER_HALF, {TILE_LOWER_HALF, 7, false, Ground::DOORWAY, "the coffin"}},
    {AREA_STORE, 0xBA, {0xBA, 7, false, Ground::ROAD, "the counter"}},
}};

// Both arrays are indexed by tile code, and their 256 entries cover every value of an unsigned
// char.
struct TileIndex {
    std::array<Tile, 256> tiles;
    std::array<bool, 256> area_own;  // some area has the code its own way
};

// By code, so the map's 600 cells a frame cost a look-up each.
constexpr TileIndex make_index() {
    // The braces clear everything, so area_own starts false for all codes.
    TileIndex index{};
    for (auto& tile : index.tiles) {
        // Default for a code without a row: it cannot be stepped onto, and its words are never
        // null. The glyph 0 only holds the place until the next loop.
        tile = {0, 15, false, Ground::WALL, "a wall"};
    }
    // The counter is wider than a byte on purpose: an unsigned char would wrap from 255 to 0 and
    // the loop would never end.
    for (std::size_t code = 0; code < index.tiles.size(); ++code) {
        index.tiles[code].glyph = static_cast<unsigned char>(code);
    }
    // Must follow the two default loops, which would otherwise overwrite the table. If a code had
    // two rows, the later one would win.
    for (const auto& row : tile_rows) {
        index.tiles[row.code] = row.tile;
    }
    for (const auto& row : area_tile_rows) {
        // Only marks the code. The tile itself cannot go into the index, which has a single slot
        // per code and knows no area.
        index.area_own[row.code] = true;
    }
    return index;
}

// Computed during compilation, so it is ready before any other global is set up.
constexpr TileIndex tile_index = make_index();

}  // namespace

// For 0xB3 in the gardens the mark is set and the area row gives colour 12. For 0xB3 in another
// area the search finds nothing and falls through to the general tile, colour 15.
const Tile& tile_in(unsigned char code, double area) {
    if (tile_index.area_own[code]) {
        for (const auto& row : area_tile_rows) {
            // The area is a double compared exactly, so it must hold precisely the value of the
            // area constant.
            if (row.code == code && row.area == area) {
                return row.tile;
            }
        }
    }
    // An unsigned char cannot exceed 255, so the index needs no range check.
    return tile_index.tiles[code];
}
