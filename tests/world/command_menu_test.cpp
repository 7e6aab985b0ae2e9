#include <gtest/gtest.h>

#include <string>

#include "combat/battle.h"
#include "platform/console.h"
#include "support/scripted_run.h"
#include "world/area.h"
#include "world/area_maps.h"
#include "world/map_view.h"
#include "world/movement.h"
#include "world_test_support.h"

namespace {

const std::string menu_prompt =
    "\nWhat would you like to do? \n1)Rest, 2)Help/Info 3)Save 4)Load 9)Sound Options";
const std::string info_prompt =
    "What would you like info on? \n"
    "1) Map Legend, 2) PlayerStats, 3) Game Help 4) about SRWK 5) Read Intro\n";

void open_menu_with(const std::string& keys) {
    script_keys(keys);
    run_until_input_ends([] { handle_command(map_cursor); });
}

}  // namespace

// "5" and "o" open the menu; it clears battle_pending whatever is chosen.
TEST(CommandMenu, OpensOnFiveAndOAndClearsBattlePending) {
    for (const std::string keys : {"57", "o7", "5x"}) {
        make_player(1);
        player.battle_pending = 1;
        clear_console_events();
        open_menu_with(keys);
        EXPECT_EQ(console_text(), menu_prompt) << keys;
        EXPECT_EQ(player.battle_pending, 0);
    }
}

// An arrow at the menu is one key the menu does not know: nothing happens and nothing is left for
// the map (read as two keys, "5" then an arrow walked the player).
TEST(CommandMenu, AnArrowAtTheMenuIsOneUnknownKey) {
    for (const int arrow : {KEY_UP, KEY_DOWN, KEY_RIGHT, KEY_LEFT}) {
        make_player(1);
        place_player(AREA_FOREST, 5, 5);
        tile_north = tile_south = tile_east = tile_west = TILE_FOREST;
        clear_console_events();
        script_key_codes({'5', arrow});
        EXPECT_FALSE(run_until_input_ends([] { handle_command(map_cursor); })) << arrow;
        EXPECT_EQ(console_text(), menu_prompt) << arrow;
        EXPECT_EQ(keys_left(), 0u) << arrow;
        EXPECT_EQ(map_cursor.x, 5) << arrow;
        EXPECT_EQ(map_cursor.y, 5) << arrow;
    }
}

// The legend's texts, glyph bytes and colours, "YOU!" in the player's class colour; a class
// without one (the Ninja's) shows it in the legend's green, left in force.
TEST(CommandMenu, MapLegend) {
    for (const auto& [class_id, you] : {std::pair{1, "{c=12}\xAD = YOU!\n{c=2}"},
                                        {2, "{c=9}\xAD = YOU!\n{c=2}"},
                                        {3, "{c=10}\xAD = YOU!\n{c=2}"},
                                        {4, "\xAD = YOU!\n"}}) {
        SCOPED_TRACE(class_id);
        clear_console_events();
        make_player(class_id);
        open_menu_with("521 ");
        EXPECT_EQ(console_transcript(),
                  "{c=15}" + menu_prompt + info_prompt +
                      "{c=2}==============\nMap Legend:  \n==============\n" + you +
                      "* = Forest.\n"
                      "{c=14}$ = Shop.\n"
                      "{c=15}\xBA = Road/Path.\n\xCF = Cave.\n\x7F = City/Building.\n\xDB = "
                      "Snow.\n"
                      "{c=2}\xB1 = Grass.\n"
                      "{c=9}\xB0 = Water.\n"
                      "{c=15}Press any key to continue . . . {PAUSE}\n");
    }
}

TEST(CommandMenu, HowToPlayAndAbout) {
    make_player(1);
    open_menu_with("523");
    EXPECT_EQ(console_text().substr(0, menu_prompt.size() + info_prompt.size() + 134),
              menu_prompt + info_prompt +
                  "================\n = How to play =\n================\n"
                  "Keys: Use the arrow keys or wasd keys to move player. (Be sure Caps Lock is "
                  "off!).\n");
    clear_console_events();
    open_menu_with("524xy");
    EXPECT_EQ(console_transcript(),
              "{c=15}" + menu_prompt + info_prompt +
                  "\t===================================================================\n"
                  "\t===================== Sarnwick =========================\n"
                  "\t===================================================================\n"
                  "\n\n\nPress any key to continue . . . {PAUSE}\n \n\n"
                  "Press any key to continue . . . {PAUSE}\n");
}

TEST(CommandMenu, SoundOptionsBack) {
    make_player(1);
    open_menu_with("590");
    EXPECT_EQ(console_text(),
              menu_prompt +
                  "\nSound Options: \n1)Echo ON\\OFF 2)Reverb ON\\Off 3)Music Volume 0)Back - \n");
}

// A game loaded with an area number that has no layout still reaches the menu (and its load).
TEST(CommandMenu, ReachableInAnUnknownArea) {
    make_player(1);
    place_player(4.5, 3, 4);
    draw_map_screen(map_cursor);
    clear_console_events();
    script_keys("wsda57");
    run_until_input_ends([] {
        for (;;) {
            handle_command(map_cursor);
        }
    });
    EXPECT_NE(console_text().find(menu_prompt), std::string::npos);
}

// A defeat while resting must hand control back to the main loop (which returns to the title),
// even after the first refusal, instead of walking on in the reset world.
TEST(CommandMenu, DefeatWhileRestingEndsTheCommand) {
    make_player(1);
    player.hitpoints = 1;
    player.accuracy = 0;
    blocked_once = true;
    encounter_level = 3;
    // The highest encounter roll brings a monster; every later low roll lets it hit.
    set_draw_source([first = true](int n) mutable {
        const int value = first ? n - 1 : 0;
        first = false;
        return value;
    });
    script_keys("51");
    script_keys(std::string(40, '1'));
    script_keys("wwww");
    tile_north = 0xBA;
    run_until_input_ends([] { handle_command(map_cursor); });
    ASSERT_TRUE(player_died);
    EXPECT_GE(keys_left(), 4u);
}
