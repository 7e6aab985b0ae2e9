#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/console.h"
#include "story/story.h"
#include "support/scripted_run.h"
#include "world/area.h"
#include "world/area_maps.h"
#include "world/map_view.h"
#include "world_test_support.h"

namespace {

std::string draw() {
    clear_console_events();
    draw_map_screen(map_cursor);
    return console_transcript();
}

// The line of the drawn screen, colours left out (0 is the first status line).
std::string screen_line(int index) {
    const std::string text = console_text();
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        start = text.find('\n', start) + 1;
    }
    return text.substr(start, text.find('\n', start) - start);
}

}  // namespace

// Golden screens: every glyph substitution, colour, frame count and panel row of an area.
struct GoldenScreen {
    const char* name;
    int class_id;
    void (*set_up)();  // what the screen shows beyond the test player
    double area;
    int x, y;
    const char* golden;
};

const GoldenScreen golden_screens[] = {
    {"SouthMirthAtTheStartAsWarrior", 1, [] {}, AREA_SOUTH_MIRTH, 3, 4,
     "world/golden/south_mirth_warrior.txt"},
    {"ChurchBeforeTheFuneralAsWizard", 2, [] {}, AREA_CHURCH, 1, 1,
     "world/golden/church_before_funeral_wizard.txt"},
    {"ChurchAfterTheFuneralAsWizard", 2,
     [] {
         funeral_done = true;
         player.carried_weight = 12;
         player.xp = 150;
     },
     AREA_CHURCH, 4, 2, "world/golden/church_after_funeral_wizard.txt"},
    {"ValentiaOnTheBridgeAsSummoner", 3,
     [] {
         player.xp = 1500;
         player.carried_weight = 100;
         player.max_weight = 120;
         gold = 250;
     },
     AREA_VALENTIA, 14, 10, "world/golden/valentia_summoner.txt"},
    // A class without a colour is drawn in bright white (left undrawn, the player cannot see
    // where they stand), and the texts keep the colours left in force.
    {"GardensAsNinjaWithNoClassColour", 4, [] {}, AREA_GARDENS, 5, 5,
     "world/golden/gardens_ninja.txt"},
};

class MapViewGolden : public ::testing::TestWithParam<GoldenScreen> {};

TEST_P(MapViewGolden, DrawsTheScreen) {
    const GoldenScreen& screen = GetParam();
    make_player(screen.class_id);
    screen.set_up();
    place_player(screen.area, screen.x, screen.y);
    expect_matches_golden(draw(), screen.golden);
}

INSTANTIATE_TEST_SUITE_P(Areas, MapViewGolden, ::testing::ValuesIn(golden_screens),
                         [](const auto& screen) { return std::string(screen.param.name); });

TEST(MapViewGoldenWalk, MirthCityAndCastleAsWarrior) {
    make_player(1);
    place_player(AREA_MIRTH_CITY, 4, 1);
    std::string both = draw();
    place_player(AREA_CASTLE, 3, 2);
    both += draw();
    place_player(AREA_THRONE_ROOM, 2, 1);
    both += draw();
    expect_matches_golden(both, "world/golden/city_castle_throne_warrior.txt");
}

// The title frame is 31 columns for every area, and the right text sits between the runs.
TEST(MapView, TitleFramesAreThirtyOneColumns) {
    make_player(1);
    const struct {
        double area;
        std::string title;
        int left;
    } frames[] = {
        {AREA_SOUTH_MIRTH, " South Mirth ", 8},         {AREA_CHURCH, " South Mirth Church ", 4},
        {AREA_STORE, " Mirth General Store ", 4},       {AREA_FOREST, " Mirth Forest ", 8},
        {AREA_MIRTH_CITY, " Mirth City ", 9},           {AREA_CASTLE, " Mirth Castle ", 8},
        {AREA_THRONE_ROOM, " Mirth Throne Room ", 5},   {AREA_VALENTIA, " Kingdom of Valentia ", 4},
        {AREA_GARDENS, " Valentian Palace Gardens ", 2}};
    for (const auto& f : frames) {
        place_player(f.area, 1, 1);
        clear_console_events();
        draw_map_screen(map_cursor);
        const std::string line = screen_line(2);
        EXPECT_EQ(line.size(), 31u) << f.title;
        EXPECT_EQ(line.substr(0, static_cast<std::size_t>(f.left)),
                  std::string(static_cast<std::size_t>(f.left), '\xCD'));
        EXPECT_EQ(line.substr(static_cast<std::size_t>(f.left), f.title.size()), f.title);
        EXPECT_EQ(line.back(), '\xBB');
        EXPECT_EQ(text_in_colour(8).substr(0, line.size() + 1), line + "\n");
    }
}

// The status line lengths follow the class and the carried weight; the pad follows xp alone.
TEST(MapView, StatusLinesFollowClassWeightAndXp) {
    const struct {
        int class_id;
        int weight;
        int xp;
        std::string line1_end;
        std::string pad;
    } cases[] = {
        {1, 9, 0, "XP =========", "========"},  {1, 10, 9, "XP ==========", "========"},
        {2, 99, 10, "XP ==========", "======"}, {1, 100, 999, "XP =========", "======"},
        {1, 0, 1000, "XP =========", "===="},   {1, 0, 99999, "XP =========", "=="},
        {1, 0, 100000, "XP =========", "="},    {1, 0, -1, "XP =========", ""},
    };
    for (const auto& c : cases) {
        make_player(c.class_id);
        player.carried_weight = c.weight;
        player.xp = c.xp;
        clear_console_events();
        draw_status_bar(player);
        const std::string prefix = c.class_id == 2 ? "== HP ====== Eth" : "== HP ==== Eth";
        const std::string line1 = screen_line(0);
        EXPECT_EQ(line1.substr(0, prefix.size()), prefix);
        EXPECT_EQ(line1.substr(line1.size() - c.line1_end.size()), c.line1_end) << c.weight;
        EXPECT_EQ(screen_line(1), " 95/100 == " + std::to_string(player.ether) + "/" +
                                      std::to_string(player.ether) +
                                      " === 3 ==== " + std::to_string(c.weight) +
                                      "/50 == " + std::to_string(c.xp) + "/100 " + c.pad)
            << c.xp;
    }
}

// The player is drawn over the tile at (x, y) as "i" before the funeral and as 0xAD after it.
TEST(MapView, PlayerGlyphFollowsTheFuneral) {
    make_player(1);
    place_player(AREA_FOREST, 5, 5);
    draw();
    EXPECT_EQ(screen_line(3 + 5).substr(0, 7), "***\xBA*i\xBA");
    EXPECT_EQ(text_in_colour(12), "i");
    funeral_done = true;
    draw();
    EXPECT_EQ(screen_line(3 + 5).substr(0, 7), "***\xBA*\xAD\xBA");
    EXPECT_EQ(text_in_colour(12), "\xAD");
}

// A class with no class colour (the Ninja) is still drawn where it stands.
TEST(MapView, PlayerWithoutClassColourIsDrawn) {
    make_player(4);
    place_player(AREA_FOREST, 5, 5);
    draw();
    EXPECT_EQ(screen_line(3 + 5).substr(0, 7), "***\xBA*i\xBA");
}

// Neighbour tiles outside the grid must read as void (a stale or wild read lets the player walk
// off the map); a loaded game may put the player anywhere.
TEST(MapView, NeighbourTilesAreVoidOutsideTheGrid) {
    make_player(1);
    const struct {
        double area;
        int x;
        int y;
        unsigned char north, south, east, west;
    } cases[] = {
        {AREA_SOUTH_MIRTH, 3, 4, 0xBA, 0xBA, 0xCD, 0xCD},
        {AREA_SOUTH_MIRTH, 0, 0, 0, 0x2A, 0x2A, 0},
        {AREA_VALENTIA, 29, 19, 0x2A, 0, 0, 0x2A},
        {AREA_SOUTH_MIRTH, 7, 4, 0x2A, 0x2A, 0, 0xC5},
        {AREA_GARDENS, -1, 5, 0, 0, 0x2A, 0},
        {AREA_FOREST, INT_MAX, INT_MIN, 0, 0, 0, 0},
        {AREA_FOREST, INT_MIN, INT_MAX, 0, 0, 0, 0},
        {AREA_VALENTIA, 30, 10, 0, 0, 0, 0x2A},
    };
    for (const auto& c : cases) {
        place_player(c.area, c.x, c.y);
        tile_north = tile_south = tile_east = tile_west = 0x55;
        draw();
        EXPECT_EQ(tile_north, c.north) << c.x << "," << c.y;
        EXPECT_EQ(tile_south, c.south) << c.x << "," << c.y;
        EXPECT_EQ(tile_east, c.east) << c.x << "," << c.y;
        EXPECT_EQ(tile_west, c.west) << c.x << "," << c.y;
        EXPECT_EQ(map_cursor.width, 30);
        EXPECT_EQ(map_cursor.height, 20);
        EXPECT_EQ(console_colour(), 15);
    }
}

// An area number from an edited save draws a blank area under a plain frame, not garbage.
TEST(MapView, UnknownAreaDrawsAnEmptyMap) {
    make_player(1);
    place_player(7.5, 3, 4);
    draw();
    EXPECT_EQ(screen_line(2), std::string(30, '\xCD') + "\xBB");
    EXPECT_EQ(screen_line(3), std::string(30, ' ') + "\xBA Level: 1 Warrior");
    EXPECT_EQ(screen_line(3 + 4), "   i" + std::string(26, ' ') + "\xBA Enchantment: None");
    EXPECT_EQ(tile_north, TILE_VOID);
}
