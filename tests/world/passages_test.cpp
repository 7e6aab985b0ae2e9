#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/console.h"
#include "story/story.h"
#include "support/scripted_run.h"
#include "world/area.h"
#include "world/area_maps.h"
#include "world/church_walk_in.h"
#include "world/passages.h"
#include "world_test_support.h"

namespace {

struct PassageCase {
    double from;
    int x;
    int y;
    unsigned char exit_tile;  // what stands on the trigger cell (with the story finished)
    double to;
    int to_x;
    int to_y;
};

const PassageCase passages[] = {
    {AREA_SOUTH_MIRTH, 3, 0, TILE_ARROW_NORTH, AREA_FOREST, 3, 14},
    {AREA_SOUTH_MIRTH, 6, 4, TILE_CROSS, AREA_CHURCH, 1, 1},
    {AREA_CHURCH, 0, 1, TILE_ARROW_WEST, AREA_SOUTH_MIRTH, 5, 4},
    {AREA_SOUTH_MIRTH, 3, 7, TILE_SHOP, AREA_STORE, 1, 1},
    {AREA_STORE, 0, 1, TILE_ARROW_WEST, AREA_SOUTH_MIRTH, 3, 6},
    {AREA_FOREST, 3, 15, TILE_ARROW_SOUTH, AREA_SOUTH_MIRTH, 3, 1},
    {AREA_FOREST, 10, 3, TILE_HOUSE, AREA_MIRTH_CITY, 4, 1},
    {AREA_FOREST, 11, 0, TILE_ARROW_NORTH, AREA_VALENTIA, 14, 18},
    {AREA_VALENTIA, 14, 19, TILE_ARROW_SOUTH, AREA_FOREST, 11, 1},
    {AREA_MIRTH_CITY, 4, 0, TILE_ARROW_NORTH, AREA_FOREST, 10, 4},
    {AREA_CASTLE, 4, 0, TILE_ARROW_NORTH, AREA_MIRTH_CITY, 1, 4},
    {AREA_MIRTH_CITY, 1, 5, TILE_CASTLE_GATE, AREA_CASTLE, 4, 1},
    {AREA_THRONE_ROOM, 2, 0, TILE_ARROW_NORTH, AREA_CASTLE, 3, 4},
    {AREA_CASTLE, 3, 5, TILE_ARROW_SOUTH, AREA_THRONE_ROOM, 2, 1},
    {AREA_VALENTIA, 24, 16, TILE_LOWER_HALF, AREA_GARDENS, 11, 1},
    {AREA_GARDENS, 11, 0, TILE_ARROW_NORTH, AREA_VALENTIA, 24, 15},
};

bool is_road_floor_or_carpet(unsigned char tile) {
    switch (tile) {
        case 0xB9:
        case 0xBA:
        case 0xBC:
        case 0xC8:
        case 0xC9:
        case 0xCA:
        case 0xCB:
        case 0xCC:
        case 0xCD:
        case 0xCE:
        case TILE_FLOOR:
        case TILE_MEDIUM_SHADE:
            return true;
        default:
            return false;
    }
}

struct RuleCase {
    double from;
    int x;
    int y;
    bool funeral;  // funeral_done before the call
    double to;
    int to_x;
    int to_y;
};

// The passages, then the church and store cells with the flags that decide them.
const RuleCase rule_cases[] = {
    {AREA_CHURCH, 4, 0, false, AREA_CHURCH, 4, 2},  // front pews: walk-in seats the player
    {AREA_CHURCH, 4, 2, false, AREA_CHURCH, 4, 2}, {AREA_CHURCH, 4, 0, true, AREA_CHURCH, 4, 0},
    {AREA_CHURCH, 4, 1, false, AREA_CHURCH, 4, 1}, {AREA_CHURCH, 7, 1, false, AREA_CHURCH, 7, 1},
    {AREA_CHURCH, 7, 1, true, AREA_CHURCH, 7, 1},  {AREA_STORE, 5, 0, false, AREA_STORE, 4, 1},
    {AREA_STORE, 5, 1, true, AREA_STORE, 4, 1},    {AREA_STORE, 5, 2, false, AREA_STORE, 4, 1},
    {AREA_STORE, 5, 3, false, AREA_STORE, 5, 3},
};

// Resolves the passages from the cell and checks where the player is then; every passage is one
// call and ends in colour 15.
void expect_passage(double from, int x, int y, double to, int to_x, int to_y) {
    place_player(from, x, y);
    set_text_color(4);
    resolve_passages(map_cursor);
    EXPECT_EQ(AreaId, to);
    EXPECT_EQ(map_cursor.x, to_x);
    EXPECT_EQ(map_cursor.y, to_y);
    EXPECT_EQ(console_colour(), 15);
}

}  // namespace

// A wrong cell, destination or order in the passage table strands the player or sends them to
// the wrong place.
TEST(Passages, EachExitLeadsToItsDestination) {
    for (const bool funeral : {false, true}) {
        for (const auto& p : passages) {
            SCOPED_TRACE(testing::Message() << p.from << " (" << p.x << ", " << p.y << ")");
            funeral_done = funeral;
            expect_passage(p.from, p.x, p.y, p.to, p.to_x, p.to_y);
        }
    }
}

// The pews, the coffin and the counter act by the story flags and leave the player where the
// table says (the store and the story scenes may read keys; they get a leave key or run out).
TEST(Passages, ChurchAndStoreCellsByStoryFlags) {
    for (const auto& r : rule_cases) {
        SCOPED_TRACE(testing::Message()
                     << r.from << " (" << r.x << ", " << r.y << ") funeral " << r.funeral);
        funeral_done = r.funeral;
        scene_number = 1;
        scene_step = 0;
        coffin_farewell_shown = false;
        place_player(r.from, r.x, r.y);
        script_keys("0");
        run_until_input_ends([] { resolve_passages(map_cursor); });
        EXPECT_EQ(AreaId, r.to);
        EXPECT_EQ(map_cursor.x, r.to_x);
        EXPECT_EQ(map_cursor.y, r.to_y);
    }
}

// Arriving on an unwalkable cell, or far from the way back, would trap the player; the exit
// tile itself must be what the map shows there.
TEST(Passages, EveryDestinationIsWalkableBesideTheWayBack) {
    funeral_done = true;
    equipment_received = true;
    for (const auto& p : passages) {
        SCOPED_TRACE(testing::Message() << p.from << " -> " << p.to);
        EXPECT_EQ(grid_cell(build_area_grid(p.from), p.x, p.y), p.exit_tile);
        const AreaGrid dest = build_area_grid(p.to);
        EXPECT_TRUE(is_road_floor_or_carpet(grid_cell(dest, p.to_x, p.to_y)));
        bool beside_way_back = false;
        for (const auto& back : passages) {
            const int distance = std::abs(back.x - p.to_x) + std::abs(back.y - p.to_y);
            if (back.from == p.to && back.to == p.from && distance == 1) {
                beside_way_back = true;
            }
        }
        EXPECT_TRUE(beside_way_back);
    }
}

// Cells next to exits, the arrows that lead nowhere and an unknown area must not move anyone.
TEST(Passages, OtherCellsAndUnknownAreasStayPut) {
    const PassageCase stays[] = {
        {AREA_SOUTH_MIRTH, 3, 4, 0, 0, 0, 0},
        {AREA_FOREST, 3, 0, 0, 0, 0, 0},
        {AREA_FOREST, 11, 15, 0, 0, 0, 0},
        {AREA_FOREST, 0, 7, 0, 0, 0, 0},
        {AREA_VALENTIA, 14, 0, 0, 0, 0, 0},
        {AREA_GARDENS, 3, 19, 0, 0, 0, 0},
        {AREA_CHURCH, 1, 1, 0, 0, 0, 0},
        {1.5, 3, 0, 0, 0, 0, 0},
        {0, 3, 0, 0, 0, 0, 0},
        {AREA_SOUTH_MIRTH, 3, -2147483647 - 1, 0, 0, 0, 0},
    };
    for (const auto& s : stays) {
        expect_passage(s.from, s.x, s.y, s.from, s.x, s.y);
    }
}

// Leaving the counter cell unchanged would reopen the store on every turn.
TEST(Passages, StoreCounterOpensTheStoreAndStepsBack) {
    for (const int y : {0, 1, 2}) {
        place_player(AREA_STORE, 5, y);
        script_keys("0");
        run_until_input_ends([] { resolve_passages(map_cursor); });
        EXPECT_EQ(AreaId, AREA_STORE);
        EXPECT_EQ(map_cursor.x, 4);
        EXPECT_EQ(map_cursor.y, 1);
    }
}

// The farewell at the coffin is once per run and only before the funeral.
TEST(Passages, CoffinFarewellShowsOnce) {
    place_player(AREA_CHURCH, 7, 1);
    script_keys("xx");
    resolve_passages(map_cursor);
    EXPECT_EQ(console_transcript(),
              "{CLEAR}{c=15}\n\n\n\n\n\n\n\nDad... {SLEEP 3000}I'll miss you.\n\n\n\n{SLEEP 4000}"
              "Press any key to continue . . . {PAUSE}\n");
    EXPECT_TRUE(coffin_farewell_shown);
    EXPECT_EQ(map_cursor.x, 7);
    clear_console_events();
    resolve_passages(map_cursor);
    EXPECT_EQ(console_transcript(), "");
    EXPECT_EQ(keys_left(), 1u);
}

TEST(Passages, NoCoffinFarewellAfterTheFuneral) {
    funeral_done = true;
    place_player(AREA_CHURCH, 7, 1);
    resolve_passages(map_cursor);
    EXPECT_FALSE(coffin_farewell_shown);
    EXPECT_EQ(clear_count(), 0);
}

// Both front pews start the walk-in (which seats the player south of the aisle) before the
// funeral; after it they are plain pews.
TEST(Passages, FrontPewsStartTheWalkInBeforeTheFuneral) {
    for (const int y : {0, 2}) {
        scene_number = 1;
        scene_step = 0;
        place_player(AREA_CHURCH, 4, y);
        run_until_input_ends([] { resolve_passages(map_cursor); });
        EXPECT_EQ(AreaId, AREA_CHURCH);
        EXPECT_EQ(map_cursor.x, 4);
        EXPECT_EQ(map_cursor.y, 2);
        EXPECT_EQ(scene_step, 7);
    }
    funeral_done = true;
    scene_number = 1;
    scene_step = 0;
    place_player(AREA_CHURCH, 4, 0);
    clear_console_events();
    resolve_passages(map_cursor);
    EXPECT_EQ(map_cursor.y, 0);
    EXPECT_EQ(scene_number, 1);
    EXPECT_EQ(console_transcript(), "");
}
