/*
 * Checks the drawn layouts of the areas and the grids built from them: sizes, tile bytes, single
 * cells, ASCII fallbacks and the cells that change with the story. Most expectations sit in tables
 * that the tests walk, comparing them with what build_area_grid and grid_cell give. The story
 * flags are globals that shape a grid when it is built, so a test that depends on them sets them
 * before building.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "platform/screen/cp437.h"
#include "story/story.h"
#include "world/area.h"
#include "world/area_layouts.h"
#include "world/area_maps.h"
#include "world/map_cells.h"

namespace {

// Expected size and tile set of one area. The set is compared for equality, so a listed byte that
// the drawing never uses fails just as an unlisted one does.
struct LayoutCase {
    double area;
    int width;
    int height;
    std::set<int> bytes;  // every byte the drawing uses, as its list under the drawing gives them
};

// Both the decoding test and the ASCII fallback test walk this table, so an area without a row
// here gets neither check.
const LayoutCase layout_cases[] = {
    {AREA_SOUTH_MIRTH, 8, 8, {0x24, 0x2A, 0x5E, 0x7F, 0xBA, 0xC5, 0xCC, 0xCD, 0xCE}},
    {AREA_CHURCH, 9, 3, {0x3C, 0xAD, 0xB0, 0xBA, 0xC5}},
    {AREA_STORE, 7, 3, {0x3C, 0xAD, 0xB0, 0xBA}},
    {AREA_FOREST, 16, 16, {0x2A, 0x3C, 0x5E, 0x76, 0x7F, 0xB9, 0xBA, 0xBC, 0xC9, 0xCD, 0xCE}},
    {AREA_MIRTH_CITY, 7, 6, {0x2A, 0x5E, 0x7F, 0xB2, 0xBA, 0xCB, 0xCD, 0xCE, 0xD2, 0xDD, 0xDE}},
    {AREA_CASTLE, 7, 6, {0x5B, 0x5D, 0x5E, 0x76, 0xB1, 0xB2, 0xC1, 0xC2, 0xF4}},
    {AREA_THRONE_ROOM, 5, 5, {0x5E, 0x86, 0xB1, 0xB2, 0xD8}},
    {AREA_VALENTIA,
     30,
     20,
     {0x09, 0x0A, 0x18, 0x2A, 0x5E, 0x76, 0x7F, 0xB2, 0xB3, 0xB6, 0xB9, 0xBA, 0xC8, 0xCB, 0xCD,
      0xCE, 0xDB, 0xDC, 0xDF}},
    {AREA_GARDENS, 30, 20, {0x00, 0x09, 0x1E, 0x2A, 0x5E, 0x76, 0x7F, 0xB1,
                            0xB3, 0xB4, 0xB9, 0xBA, 0xBF, 0xC0, 0xC3, 0xC4,
                            0xC9, 0xCA, 0xCD, 0xD7, 0xD9, 0xDA, 0xDB, 0xDC}},
};

// Story flags that show each layout exactly as drawn.
void show_as_drawn() {
    // With both flags set, South Mirth has its north arrow in place of the mother, and the church
    // has neither mourners nor coffin.
    funeral_done = true;
    equipment_received = true;
}

}  // namespace

// A drawn row with a wrong width, a glyph missing from the decoding table or a byte outside the
// drawing's list would put a wrong tile on the map.
TEST(AreaLayouts, EveryDrawingDecodesToItsSizeAndListedBytes) {
    // The loop below walks layout_cases rather than the layouts, so an added layout would go
    // unnoticed. This count equals the number of cases and has to grow together with the table.
    ASSERT_EQ(area_layouts().size(), 9u);
    show_as_drawn();
    for (const auto& c : layout_cases) {
        SCOPED_TRACE(c.area);
        const AreaLayout* layout = nullptr;
        for (const auto& l : area_layouts()) {
            if (l.area == c.area) {
                layout = &l;
            }
        }
        // The pointer is dereferenced next, so a missing layout has to end the test here.
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->width, c.width);
        ASSERT_EQ(static_cast<int>(layout->rows.size()), c.height);
        for (const auto& row : layout->rows) {
            unsigned char cells[GRID_WIDTH];
            // The result counts cells, not bytes: a box-drawing glyph takes three bytes of UTF-8
            // but fills one cell.
            EXPECT_EQ(decode_layout_row(row, cells, GRID_WIDTH), c.width) << row;
        }
        const AreaGrid grid = build_area_grid(c.area);
        std::set<int> used;
        // The walk covers the full grid, not just the drawing. For the church, 9 by 3, cell (8, 2)
        // adds its byte to the set, while (9, 2) and (8, 3) must be void.
        for (int y = 0; y < GRID_HEIGHT; ++y) {
            for (int x = 0; x < GRID_WIDTH; ++x) {
                const bool inside = x < c.width && y < c.height;
                if (inside) {
                    used.insert(grid_cell(grid, x, y));
                } else {
                    EXPECT_EQ(grid_cell(grid, x, y), TILE_VOID) << x << "," << y;
                }
            }
        }
        EXPECT_EQ(used, c.bytes);
    }
}

// Malformed UTF-8, an unknown glyph or an overlong row must be reported, not half-decoded.
TEST(AreaLayouts, DecodingRefusesBadRows) {
    unsigned char cells[4];
    // The last two bytes begin a three-byte sequence that is cut short.
    EXPECT_EQ(decode_layout_row("*\xE2\x95", cells, 4), -1);
    EXPECT_EQ(decode_layout_row("*\xC2\xA9", cells, 4), -1);  // the copyright sign is no tile
    // Five glyphs do not fit the four cells given.
    EXPECT_EQ(decode_layout_row("*****", cells, 4), -1);
    // Five bytes make three cells: the star, the dot that stands for a void cell, and one
    // three-byte glyph that decodes to 0xBA.
    EXPECT_EQ(decode_layout_row("*.\xE2\x95\x91", cells, 4), 3);
    EXPECT_EQ(cells[1], TILE_VOID);
    EXPECT_EQ(cells[2], 0xBA);
}

// One expected tile. Columns and rows count from zero at the top left, so an area's north arrow
// has y 0 and the south arrow of a 20-row area has y 19.
struct CellCase {
    double area;
    int x;
    int y;
    unsigned char tile;
};

// Spot checks of each drawing against the named cells of the world: a shifted row or column shows.
TEST(AreaLayouts, NamedCellsHoldTheirTiles) {
    // Needed for the cells that follow the story: without the flags, (3, 0) in South Mirth would
    // hold a person instead of the arrow, and (2, 0) in the church a mourner instead of 0xBA.
    show_as_drawn();
    const CellCase cells[] = {
        {AREA_SOUTH_MIRTH, 3, 0, TILE_ARROW_NORTH},
        {AREA_SOUTH_MIRTH, 3, 4, 0xCE},
        {AREA_SOUTH_MIRTH, 6, 4, TILE_CROSS},
        {AREA_SOUTH_MIRTH, 3, 7, TILE_SHOP},
        {AREA_SOUTH_MIRTH, 1, 2, TILE_HOUSE},
        {AREA_SOUTH_MIRTH, 1, 6, TILE_HOUSE},
        {AREA_SOUTH_MIRTH, 1, 4, 0xCC},
        {AREA_CHURCH, 0, 1, TILE_ARROW_WEST},
        {AREA_CHURCH, 6, 1, TILE_PERSON},
        {AREA_CHURCH, 8, 1, TILE_CROSS},
        {AREA_CHURCH, 2, 0, 0xBA},
        {AREA_CHURCH, 3, 2, 0xBA},
        {AREA_CHURCH, 7, 1, TILE_FLOOR},
        {AREA_STORE, 0, 1, TILE_ARROW_WEST},
        {AREA_STORE, 5, 0, 0xBA},
        {AREA_STORE, 6, 1, TILE_PERSON},
        {AREA_FOREST, 3, 0, TILE_ARROW_NORTH},
        {AREA_FOREST, 11, 0, TILE_ARROW_NORTH},
        {AREA_FOREST, 10, 3, TILE_HOUSE},
        {AREA_FOREST, 11, 4, 0xB9},
        {AREA_FOREST, 6, 7, 0xBC},
        {AREA_FOREST, 0, 7, TILE_ARROW_WEST},
        {AREA_FOREST, 3, 15, TILE_ARROW_SOUTH},
        {AREA_FOREST, 11, 15, TILE_ARROW_SOUTH},
        {AREA_MIRTH_CITY, 4, 0, TILE_ARROW_NORTH},
        {AREA_MIRTH_CITY, 1, 5, TILE_CASTLE_GATE},
        {AREA_MIRTH_CITY, 0, 5, 0xDE},
        {AREA_MIRTH_CITY, 2, 5, 0xDD},
        {AREA_MIRTH_CITY, 4, 4, TILE_HOUSE},
        {AREA_CASTLE, 0, 0, TILE_BRACKET_CLOSE},
        {AREA_CASTLE, 1, 0, TILE_BRACKET_OPEN},
        {AREA_CASTLE, 2, 4, TILE_TORCH},
        {AREA_CASTLE, 4, 4, TILE_TORCH},
        {AREA_CASTLE, 3, 5, TILE_ARROW_SOUTH},
        {AREA_THRONE_ROOM, 2, 4, TILE_THRONE},
        {AREA_THRONE_ROOM, 1, 2, TILE_COLUMN},
        {AREA_VALENTIA, 14, 0, TILE_ARROW_NORTH},
        {AREA_VALENTIA, 14, 19, TILE_ARROW_SOUTH},
        {AREA_VALENTIA, 14, 9, TILE_BRIDGE},
        {AREA_VALENTIA, 14, 11, TILE_BRIDGE},
        {AREA_VALENTIA, 13, 13, 0xB3},
        {AREA_VALENTIA, 13, 16, TILE_UPPER_HALF},
        {AREA_VALENTIA, 19, 5, TILE_HOUSE},
        {AREA_VALENTIA, 25, 8, TILE_HOUSE},
        {AREA_VALENTIA, 24, 16, TILE_LOWER_HALF},
        {AREA_VALENTIA, 23, 16, TILE_GATE_POST},
        {AREA_VALENTIA, 25, 16, TILE_GATE_POST},
        {AREA_VALENTIA, 23, 9, TILE_BLUE_TREE},
        {AREA_VALENTIA, 3, 2, TILE_FLOWERS},
        {AREA_GARDENS, 5, 2, TILE_PALACE_DOOR},
        {AREA_GARDENS, 11, 0, TILE_ARROW_NORTH},
        {AREA_GARDENS, 3, 19, TILE_ARROW_SOUTH},
        {AREA_GARDENS, 11, 15, TILE_HOUSE},
        {AREA_GARDENS, 2, 0, TILE_TURRET},
        {AREA_GARDENS, 4, 1, TILE_LOWER_HALF},
        {AREA_GARDENS, 1, 2, 0xDA},
        {AREA_GARDENS, 9, 7, 0xD9},
    };
    for (const auto& c : cells) {
        EXPECT_EQ(grid_cell(build_area_grid(c.area), c.x, c.y), c.tile)
            << c.area << " (" << c.x << ", " << c.y << ")";
    }
    // Empty cells among the drawn ones at the top of the gardens. The turret at (2, 0) has (1, 0)
    // and (3, 0) empty beside it, so a shift of one column either way puts a tile where none
    // belongs.
    for (const auto& [x, y] : {std::pair{0, 0},
                               {1, 0},
                               {3, 0},
                               {4, 0},
                               {6, 0},
                               {7, 0},
                               {9, 0},
                               {0, 1},
                               {1, 1},
                               {3, 1},
                               {7, 1},
                               {9, 1}}) {
        EXPECT_EQ(grid_cell(build_area_grid(AREA_GARDENS), x, y), TILE_VOID) << x << "," << y;
    }
}

// The mother bars the north exit until both flags are set; a wrong condition (either flag alone)
// would open the way north too early.
TEST(AreaLayouts, MotherStandsInTheNorthExitUntilTheFarewell) {
    // All four combinations are listed because each mixed one rules out a different mistake: true
    // with false fails a test of the funeral alone, and false with true fails a test of the
    // equipment alone.
    const struct {
        bool funeral;
        bool equipment;
        unsigned char tile;
    } cases[] = {{false, false, TILE_PERSON},
                 {true, false, TILE_PERSON},
                 {false, true, TILE_PERSON},
                 {true, true, TILE_ARROW_NORTH}};
    for (const auto& c : cases) {
        // The flags go first, since the grid built below takes its north exit from them.
        funeral_done = c.funeral;
        equipment_received = c.equipment;
        EXPECT_EQ(grid_cell(build_area_grid(AREA_SOUTH_MIRTH), 3, 0), c.tile)
            << c.funeral << c.equipment;
    }
}

// Before the funeral the church holds the mourners and the coffin; after it only the priest.
TEST(AreaLayouts, ChurchLosesMournersAndCoffinAfterTheFuneral) {
    funeral_done = false;
    AreaGrid before = build_area_grid(AREA_CHURCH);
    EXPECT_EQ(grid_cell(before, 2, 0), TILE_PERSON);
    EXPECT_EQ(grid_cell(before, 3, 2), TILE_PERSON);
    EXPECT_EQ(grid_cell(before, 6, 1), TILE_PERSON);
    EXPECT_EQ(grid_cell(before, 7, 1), TILE_LOWER_HALF);
    funeral_done = true;
    // The change of flag shows in a newly built grid, so the church is built a second time.
    AreaGrid after = build_area_grid(AREA_CHURCH);
    EXPECT_EQ(grid_cell(after, 2, 0), 0xBA);
    EXPECT_EQ(grid_cell(after, 3, 2), 0xBA);
    EXPECT_EQ(grid_cell(after, 7, 1), TILE_FLOOR);
    // Counting over the whole grid also finds a mourner left in a cell not checked above. The one
    // person expected is the priest at (6, 1).
    int people = 0;
    for (int y = 0; y < GRID_HEIGHT; ++y) {
        for (int x = 0; x < GRID_WIDTH; ++x) {
            people += grid_cell(after, x, y) == TILE_PERSON;
        }
    }
    EXPECT_EQ(people, 1);
}

// A loaded game may hold any area number and any position: no layout, no out-of-grid read.
TEST(AreaLayouts, UnknownAreaAndOutOfGridCellsAreVoid) {
    // Areas are numbered with doubles, so a fractional value can reach the lookup; 1.5 matches no
    // layout and must give an entirely void grid.
    const AreaGrid none = build_area_grid(1.5);
    for (int y = 0; y < GRID_HEIGHT; ++y) {
        for (int x = 0; x < GRID_WIDTH; ++x) {
            EXPECT_EQ(grid_cell(none, x, y), TILE_VOID);
        }
    }
    const AreaGrid forest = build_area_grid(AREA_FOREST);
    // The pairs step past each of the four sides in turn. The last one uses the extremes of int,
    // where an index worked out before the range check could overflow.
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {30, 0}, {0, 20}, {INT_MIN, INT_MAX}}) {
        EXPECT_EQ(grid_cell(forest, x, y), TILE_VOID);
    }
}

// Without UTF-8 every glyph falls back to one ASCII character; a house that fell back to the
// exits' '^' would read as a way out. The player's glyphs count as drawn too.
TEST(AreaLayouts, HouseHasAnAsciiFallbackNoOtherTileShares) {
    show_as_drawn();
    for (const LayoutCase& layout : layout_cases) {
        // The look is asked for per area, so the house's fallback is worked out anew for each
        // layout.
        const char house = cp437_ascii(tile_look(TILE_HOUSE, layout.area, 0, 0).glyph);
        std::set<int> others = layout.bytes;
        // The house would otherwise be compared with itself and fail. Erasing does nothing in
        // areas without one, such as the church.
        others.erase(TILE_HOUSE);
        for (const int byte : others) {
            const unsigned char glyph =
                tile_look(static_cast<unsigned char>(byte), layout.area, 0, 0).glyph;
            EXPECT_NE(cp437_ascii(glyph), house) << "area " << layout.area << ", tile " << byte;
        }
        // These two are already glyphs, so they go straight to cp437_ascii without tile_look. The
        // cast gives both list elements the same type.
        for (const unsigned char player_glyph : {TILE_PERSON, static_cast<unsigned char>('i')}) {
            EXPECT_NE(cp437_ascii(player_glyph), house) << "area " << layout.area;
        }
    }
}
