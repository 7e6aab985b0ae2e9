#include <gtest/gtest.h>

#include "audio/engines.h"
#include "combat/battle.h"
#include "combat/monster.h"
#include "items/store.h"
#include "platform/scripted/random_scripted.h"
#include "savegame/save_test_support.h"
#include "shell/about.h"
#include "shell/printing.h"
#include "support/fresh_game.h"
#include "world/church_walk_in.h"
#include "world/map_view.h"
#include "world/movement.h"

// Catches a global or a scripted double left out of the reset that lets a test program run all
// its cases in one process: a game changed all over, with input queued and output captured,
// comes back as the program started.
TEST(FreshGame, EveryChangeIsUndoneBeforeTheNextCase) {
    const std::string start = describe_game_state();
    set_summoner_game();
    scene_number = 7;
    shop_gold = 3;
    battle_over = true;
    current_monster = make_monster_for_roll(11);
    music_volume = 0.1;
    step_roll = 9;
    tile_north = 'x';
    map_buffer[4][7] = 'y';
    about_lines[0] = "changed";
    script_keys("abc");
    script_draws({1, 2});
    print("text");
    ASSERT_NE(describe_game_state(), start);

    restore_game_start();
    EXPECT_EQ(describe_game_state(), start);
    EXPECT_EQ(scene_number, 1);
    EXPECT_EQ(shop_gold, 500);
    EXPECT_FALSE(battle_over);
    EXPECT_EQ(current_monster, nullptr);
    EXPECT_EQ(music_volume, 0.8);
    EXPECT_EQ(step_roll, 1);
    EXPECT_EQ(tile_north, 0);
    EXPECT_EQ(map_buffer[4][7], 0);
    EXPECT_NE(about_lines[0], "changed");
    EXPECT_EQ(keys_left(), 0u);
    EXPECT_EQ(draws_left(), 0u);
    EXPECT_TRUE(console_events().empty());
}
