#include "combat/rewards.h"
#include "combat_fixture.h"
#include "items/item.h"
#include "shell/main_loop.h"
#include "shell/title_menu.h"
#include "story/story.h"
#include "world/area.h"
#include "world/movement.h"

// A defeat during a rest ends the running game: the world is reset, the game-over box shows, the
// title menu comes back, and a new game of another class starts from scratch (opening, first
// stock, start position, no gold).
TEST_F(CombatTest, DefeatReturnsToTitleAndNewGameStartsAfresh) {
    player.hitpoints = 1;
    gold = 90;
    Inventory.push_back(*catalogue_item(5));
    funeral_done = equipment_received = intro_shown = true;
    encounter_level = 1;
    // rest: a Goblin; the wasted turn; the Goblin hits for 5-3 = 2
    script_draws({11, 0, 0, 4});
    script_keys("51kxk");  // command menu, Rest, under attack, stray key, game over
    start_play(false);
    EXPECT_TRUE(player_died);
    EXPECT_EQ(current_monster, nullptr);
    EXPECT_EQ(keys_left(), 0u);
    EXPECT_NE(console_text().find("=         GAME OVER!           ="), std::string::npos);
    EXPECT_TRUE(Inventory.empty());
    EXPECT_TRUE(StoreStock.empty());
    EXPECT_EQ(gold, 0);
    EXPECT_FALSE(funeral_done || equipment_received || intro_shown);
    EXPECT_EQ(files_played(0).back(), "../lib/zan.mp3");

    clear_console_events();
    set_draw_source([](int) { return 0; });
    script_lines({"Ann"});
    script_keys("12");  // new game; the Wizard
    EXPECT_TRUE(run_until_input_ends([] { title_menu(); }));
    EXPECT_FALSE(player_died);
    EXPECT_EQ(player.name, "Ann");
    EXPECT_EQ(player.class_name, "Wizard");
    EXPECT_TRUE(Inventory.empty());
    ASSERT_FALSE(StoreStock.empty());
    EXPECT_EQ(StoreStock.back().id, 7);  // Med_Staff, the Wizard's class item
    EXPECT_EQ(AreaId, AREA_SOUTH_MIRTH);
    EXPECT_EQ(map_cursor.x, 3);
    EXPECT_EQ(map_cursor.y, 4);
    EXPECT_EQ(gold, 0);
    EXPECT_TRUE(intro_shown);
    EXPECT_NE(console_text().find("I remember it like it was yesterday"), std::string::npos);
}
