#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/music.h"
#include "platform/console.h"
#include "shell/main_loop.h"
#include "story/story.h"
#include "support/scripted_run.h"
#include "world/area.h"
#include "world/area_maps.h"
#include "world/map_view.h"
#include "world/movement.h"
#include "world_test_support.h"

namespace {

constexpr const char* NO_SOUND = "";
constexpr int UNCHANGED = -7;  // encounter_level before the step; a refused step keeps it

struct StepCase {
    char key;
    unsigned char tile;
    double area;
    bool story_done;  // funeral_done and equipment_received both set
    int roll;         // scripted draw: step_roll is roll + 1
    bool moved;
    bool message;
    int level;
    const char* sound;
};

const StepCase step_cases[] = {
    // Roads: the footstep follows step_roll; a house is a road except from below.
    {'w', 0xBA, AREA_SOUTH_MIRTH, false, 0, true, false, 0, SFX_FOOTSTEPS_L2},
    {'s', 0xCD, AREA_FOREST, false, 1, true, false, 0, SFX_FOOTSTEPS_L3},
    {'d', 0xB6, AREA_VALENTIA, false, 2, true, false, 0, SFX_FOOTSTEPS_R4},
    {'a', 0xBC, AREA_FOREST, false, 3, true, false, 0, SFX_FOOTSTEPS_R3},
    {'d', 0xBB, AREA_FOREST, false, 0, true, false, 0, SFX_FOOTSTEPS_L2},
    {'a', TILE_HOUSE, AREA_SOUTH_MIRTH, false, 0, true, false, 0, SFX_FOOTSTEPS_L2},
    {'s', TILE_HOUSE, AREA_MIRTH_CITY, false, 2, true, false, 0, SFX_FOOTSTEPS_R4},
    {'w', TILE_HOUSE, AREA_MIRTH_CITY, false, 0, true, false, 0, SFX_CREAKY_DOOR},
    // Forest: the danger depends on the area and, beyond the forest and the city, on the story.
    {'w', TILE_FOREST, AREA_SOUTH_MIRTH, true, 0, true, false, 0, SFX_LEAVES},
    {'w', TILE_FOREST, AREA_FOREST, false, 1, true, false, 1, SFX_LEAVES},
    {'s', TILE_FOREST, AREA_MIRTH_CITY, false, 2, true, false, 1, SFX_FOREST_LEAVES},
    {'d', TILE_FOREST, AREA_VALENTIA, false, 3, true, false, 0, SFX_FOREST_LEAVES},
    {'d', TILE_BLUE_TREE, AREA_VALENTIA, true, 0, true, false, 3, SFX_LEAVES},
    {'a', TILE_FLOWERS, AREA_GARDENS, true, 3, true, false, 3, SFX_FOREST_LEAVES},
    // Shades: open ground outdoors, carpet in the castle and the throne room.
    {'w', TILE_MEDIUM_SHADE, AREA_GARDENS, false, 0, true, false, 2, SFX_EARTH},
    {'w', TILE_DARK_SHADE, AREA_VALENTIA, false, 0, true, false, 2, SFX_EARTH},
    {'w', TILE_DARK_SHADE, AREA_MIRTH_CITY, false, 0, true, false, 1, SFX_EARTH},
    {'s', TILE_MEDIUM_SHADE, AREA_CASTLE, false, 0, true, false, 0, SFX_CARPET},
    {'a', TILE_DARK_SHADE, AREA_THRONE_ROOM, false, 0, true, false, 0, SFX_CARPET},
    {'d', TILE_FLOOR, AREA_CHURCH, false, 0, true, false, 0, SFX_WOOD},
    // Doorways sound by area.
    {'w', TILE_ARROW_NORTH, AREA_MIRTH_CITY, false, 0, true, false, 0, SFX_CREAKY_DOOR},
    {'w', TILE_ARROW_NORTH, AREA_THRONE_ROOM, false, 0, true, false, 0, SFX_CREAKY_DOOR},
    {'s', TILE_SHOP, AREA_SOUTH_MIRTH, false, 0, true, false, 0, SFX_FOOTSTEPS_R3},
    {'s', TILE_ARROW_SOUTH, AREA_FOREST, false, 0, true, false, 0, SFX_FOOTSTEPS_R3},
    {'d', TILE_LOWER_HALF, AREA_VALENTIA, false, 0, true, false, 0, SFX_FOOTSTEPS_R3},
    {'d', TILE_CROSS, AREA_SOUTH_MIRTH, false, 0, true, false, 0, SFX_FOOTSTEPS_R3},
    {'a', TILE_ARROW_WEST, AREA_CHURCH, false, 0, true, false, 0, SFX_WOOD},
    {'a', TILE_ARROW_WEST, AREA_STORE, false, 0, true, false, 0, SFX_LOCK},
    {'s', TILE_ARROW_SOUTH, AREA_CASTLE, false, 0, true, false, 0, SFX_LOCK},
    {'w', TILE_ARROW_NORTH, AREA_GARDENS, false, 0, true, false, 0, SFX_LOCK},
    {'s', TILE_CASTLE_GATE, AREA_MIRTH_CITY, false, 0, true, false, 0, SFX_CREAKY_DOOR},
    {'d', 0x3E, AREA_FOREST, false, 0, true, false, 0, SFX_FOOTSTEPS_R3},
    {'d', 0xFE, AREA_FOREST, false, 0, true, false, 0, SFX_FOOTSTEPS_R3},
    // Void: only a step north says so.
    {'w', TILE_VOID, AREA_SOUTH_MIRTH, false, 0, false, true, UNCHANGED, NO_SOUND},
    {'s', TILE_VOID, AREA_SOUTH_MIRTH, false, 0, false, false, UNCHANGED, NO_SOUND},
    {'d', TILE_VOID, AREA_SOUTH_MIRTH, false, 0, false, false, UNCHANGED, NO_SOUND},
    {'a', TILE_VOID, AREA_SOUTH_MIRTH, false, 0, false, false, UNCHANGED, NO_SOUND},
    // Walls and people are refused without a word.
    {'w', 0xB3, AREA_GARDENS, false, 0, false, false, UNCHANGED, NO_SOUND},
    {'d', TILE_FULL_BLOCK, AREA_GARDENS, false, 0, false, false, UNCHANGED, NO_SOUND},
    {'a', TILE_COLUMN, AREA_THRONE_ROOM, false, 0, false, false, UNCHANGED, NO_SOUND},
    {'s', TILE_TORCH, AREA_CASTLE, false, 0, false, false, UNCHANGED, NO_SOUND},
    {'w', TILE_PERSON, AREA_FOREST, false, 0, false, false, UNCHANGED, NO_SOUND},
};

// Puts the player in the middle of an open grid with `tile` in every direction.
void stand_among(double area, unsigned char tile, int x = 10, int y = 10) {
    place_player(area, x, y);
    map_cursor.width = 30;
    map_cursor.height = 20;
    tile_north = tile_south = tile_east = tile_west = tile;
}

}  // namespace

// Each ground class moves or refuses, sets the danger and plays its footstep; a wrong class or
// sound table shows in one row.
TEST(Movement, StepTable) {
    for (const auto& c : step_cases) {
        SCOPED_TRACE(testing::Message() << c.key << " tile 0x" << std::hex << int{c.tile}
                                        << std::dec << " area " << c.area);
        funeral_done = c.story_done;
        equipment_received = c.story_done;
        stand_among(c.area, c.tile);
        encounter_level = UNCHANGED;
        player.battle_pending = 1;
        blocked_once = false;
        clear_console_events();
        clear_sound_calls();
        script_keys(std::string(1, c.key));
        script_draws({c.roll});
        handle_command(map_cursor);
        EXPECT_EQ(step_roll, c.roll + 1);
        const bool moved = map_cursor.x != 10 || map_cursor.y != 10;
        EXPECT_EQ(moved, c.moved);
        EXPECT_EQ(console_text(), c.message ? "\nCan't go that way.\n" : "");
        EXPECT_EQ(encounter_level, c.level);
        EXPECT_EQ(player.battle_pending, c.message ? 0 : 1);
        const std::vector<std::string> sounds = files_played(1);
        if (*c.sound == '\0') {
            EXPECT_TRUE(sounds.empty());
        } else {
            EXPECT_EQ(sounds, std::vector<std::string>{c.sound});
        }
    }
}

// Every direction moves the cursor the right way; the arrow keys and "H", "P", "M", "K" move like
// w, s, d, a, and an arrow is one key press, with no second code left for the next read.
TEST(Movement, DirectionKeysMoveOneCell) {
    const struct {
        int key;
        int dx;
        int dy;
    } cases[] = {{'w', 0, -1},    {'s', 0, 1},      {'d', 1, 0},       {'a', -1, 0},
                 {'H', 0, -1},    {'P', 0, 1},      {'M', 1, 0},       {'K', -1, 0},
                 {KEY_UP, 0, -1}, {KEY_DOWN, 0, 1}, {KEY_RIGHT, 1, 0}, {KEY_LEFT, -1, 0}};
    for (const auto& c : cases) {
        stand_among(AREA_FOREST, TILE_FOREST);
        script_key_codes({c.key});
        handle_command(map_cursor);
        EXPECT_EQ(map_cursor.x, 10 + c.dx) << c.key;
        EXPECT_EQ(map_cursor.y, 10 + c.dy) << c.key;
        EXPECT_EQ(keys_left(), 0u) << c.key;
    }
}

// The edges of the grid refuse with the message (south only over void); a loaded position
// beyond the edges cannot walk further out.
TEST(Movement, EdgesOfTheGrid) {
    const struct {
        char key;
        int x;
        int y;
        unsigned char tile;
        bool message;
    } cases[] = {{'w', 5, 0, TILE_FOREST, true},   {'a', 0, 5, TILE_FOREST, true},
                 {'d', 29, 5, TILE_FOREST, true},  {'s', 5, 19, TILE_VOID, true},
                 {'s', 5, 19, TILE_FOREST, false}, {'d', 40, 5, TILE_FOREST, true},
                 {'s', 5, 25, TILE_FOREST, false}};
    for (const auto& c : cases) {
        stand_among(AREA_VALENTIA, c.tile, c.x, c.y);
        player.battle_pending = 1;
        blocked_once = false;
        clear_console_events();
        clear_sound_calls();
        script_keys(std::string(1, c.key));
        handle_command(map_cursor);
        EXPECT_EQ(map_cursor.x, c.x) << c.key << c.x << "," << c.y;
        EXPECT_EQ(map_cursor.y, c.y) << c.key << c.x << "," << c.y;
        EXPECT_EQ(console_text(), c.message ? "\nCan't go that way.\n" : "") << c.key;
        EXPECT_EQ(blocked_once, c.message);
        EXPECT_TRUE(files_played(1).empty());
    }
}

// blocked_once is set by the first refusal with the message and changes what a non-moving
// command does next: return to the main loop before, read on without a redraw after.
TEST(Movement, FirstRefusalWithMessageKeepsTheHandlerReading) {
    stand_among(AREA_FOREST, TILE_VOID);
    script_keys("xsw");
    handle_command(map_cursor);  // "x": back to the main loop
    EXPECT_EQ(keys_left(), 2u);
    handle_command(map_cursor);  // silent refusal south: back to the main loop
    EXPECT_EQ(keys_left(), 1u);
    EXPECT_FALSE(blocked_once);
    handle_command(map_cursor);  // refusal with the message: ends the command
    EXPECT_TRUE(blocked_once);

    tile_north = TILE_FOREST;
    script_keys("xsw");
    handle_command(map_cursor);  // "x" and the silent "s" no longer end the command
    EXPECT_EQ(keys_left(), 0u);
    EXPECT_EQ(map_cursor.y, 9);
}

// The handler sets the effects engine to full volume once on entry.
TEST(Movement, EffectsEngineAtFullVolume) {
    stand_among(AREA_FOREST, TILE_FOREST);
    script_keys("w");
    handle_command(map_cursor);
    ASSERT_FALSE(sound_calls().empty());
    EXPECT_EQ(sound_calls().front().engine, 1);
    EXPECT_EQ(sound_calls().front().op, "setSoundVolume");
    EXPECT_EQ(sound_calls().front().values, std::vector<float>{1.0f});
}

// Walking into a person talks to them and leaves the player in place, battle_pending as it was.
TEST(Movement, WalkingIntoAPersonStays) {
    stand_among(AREA_FOREST, TILE_PERSON);
    player.battle_pending = 1;
    script_keys("d");
    run_until_input_ends([] { handle_command(map_cursor); });
    EXPECT_EQ(map_cursor.x, 10);
    EXPECT_EQ(player.battle_pending, 1);
    EXPECT_EQ(draw_requests(), std::vector<int>{4});
}

// Catches a talk after the first "Can't go that way." that leaves the next key to be read on a
// screen without the map: the mother reached from beside her says nothing, a mourner's words end
// in their pause. Either way the map is drawn again, the player stays, and nothing is rolled
// but the step's own footstep draw (no encounter roll on the way back to the map).
TEST(Movement, ATalkAfterTheFirstRefusalDrawsTheMapAgainBeforeTheNextKey) {
    const struct {
        double area;
        int x, y;
        const char* keys;
        const char* said;
    } cases[] = {
        {AREA_SOUTH_MIRTH, 4, 0, "a", ""},
        {AREA_CHURCH, 2, 1, "wk", "\"I am so sorry for your loss little Tam.\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        make_player(1);
        place_player(c.area, c.x, c.y);
        intro_shown = true;
        blocked_once = true;
        player.battle_pending = 1;
        clear_console_events();
        script_keys(c.keys);
        script_draws({0});
        const std::size_t draws = draw_requests().size();
        run_until_input_ends([] { main_loop_pass(); });
        const std::string text = console_text();
        const std::string bar = "5)Options  ===============";
        const std::size_t first_map = text.find(bar);
        ASSERT_NE(first_map, std::string::npos) << text;
        const std::size_t said = text.find(c.said, first_map + bar.size());
        ASSERT_NE(said, std::string::npos) << text;
        EXPECT_NE(text.find(bar, said), std::string::npos) << "no map after the talk:\n" << text;
        EXPECT_EQ(map_cursor.x, c.x);
        EXPECT_EQ(map_cursor.y, c.y);
        EXPECT_EQ(player.battle_pending, 1);
        EXPECT_EQ(draw_requests().size(), draws + 1);
        EXPECT_EQ(keys_left(), 0u);
    }
}

// The inventory and unknown keys leave battle_pending alone, so the main loop rolls again.
TEST(Movement, InventoryKeepsBattlePending) {
    stand_among(AREA_FOREST, TILE_FOREST);
    script_keys("w");
    handle_command(map_cursor);
    EXPECT_EQ(player.battle_pending, 1);
    script_keys("i0");
    run_until_input_ends([] { handle_command(map_cursor); });
    EXPECT_EQ(player.battle_pending, 1);
    EXPECT_EQ(map_cursor.y, 9);
}

// One pass of the main loop after the opening: the map of South Mirth with the player at the
// crossroads and the mother in the north exit, then the command bar directly below the last
// row; the step north lands on the road.
TEST(Movement, MainLoopPassDrawsTheVillageThenSteps) {
    make_player(1);
    place_player_at_start();
    intro_shown = true;
    script_keys("w");
    script_draws({0});
    set_draw_source([](int n) { return n - 1; });
    run_until_input_ends([] { main_loop_pass(); });
    const std::string screen = console_text_since_clear();
    EXPECT_EQ(screen.substr(0, 14), "== HP ==== Eth");
    EXPECT_NE(screen.find("\xCD South Mirth \xCD"), std::string::npos);
    EXPECT_NE(screen.find("\n*\xCC\xCDi\xCD\xCD\xC5*"), std::string::npos);
    EXPECT_NE(screen.find("Gold: $0\n=========  w)North s)South d)East a)West i) Inventory "
                          "5)Options  ==============="),
              std::string::npos);
    EXPECT_EQ(text_in_colour(6), "\xAD");
    EXPECT_EQ(map_cursor.x, 3);
    EXPECT_EQ(map_cursor.y, 3);
    EXPECT_EQ(files_played(1), std::vector<std::string>{SFX_FOOTSTEPS_L2});
}
