#include <gtest/gtest.h>

#include "combat/battle.h"
#include "items/item.h"
#include "player/player.h"
#include "shell/main_loop.h"
#include "support/scripted_run.h"
#include "world/area.h"

namespace {

// A world left behind by an earlier game: elsewhere, with gold, carrying an item.
void leave_an_old_game_behind() {
    AreaId = AREA_MIRTH_CITY;
    map_cursor.x = 12;
    map_cursor.y = 7;
    gold = 75;
    Inventory = {*catalogue_item(3)};
    player.carried_weight = 0;
    player_died = true;
    intro_shown = true;
}

}  // namespace

// A new game (as after a defeat) seeds, creates the character again, empties the Inventory and
// puts the player at South Mirth (3, 4) with no gold.
TEST(StartPlay, NewGameStartsFromScratch) {
    leave_an_old_game_behind();
    script_lines({"Ann"});
    script_keys("2");
    run_until_input_ends([] { start_play(true); });
    EXPECT_EQ(seed_calls(), 1);
    EXPECT_EQ(player.class_name, "Wizard");
    EXPECT_TRUE(Inventory.empty());
    EXPECT_EQ(player.carried_weight, 0);
    EXPECT_EQ(gold, 0);
    EXPECT_EQ(AreaId, AREA_SOUTH_MIRTH);
    EXPECT_EQ(map_cursor.x, 3);
    EXPECT_EQ(map_cursor.y, 4);
    EXPECT_FALSE(player_died);
}

// A loaded game keeps its place, purse and Inventory, skips creation, but is seeded and has its
// carried weight recomputed from the Inventory.
TEST(StartPlay, LoadedGameKeepsItsStateAndRecomputesTheWeight) {
    leave_an_old_game_behind();
    player.name = "Kept";
    run_until_input_ends([] { start_play(false); });
    EXPECT_EQ(seed_calls(), 1);
    EXPECT_EQ(player.name, "Kept");
    EXPECT_EQ(console_text().find("Enter your name: "), std::string::npos);
    EXPECT_EQ(gold, 75);
    EXPECT_EQ(Inventory.size(), 1u);
    EXPECT_EQ(player.carried_weight, catalogue_item(3)->weight);
    EXPECT_EQ(AreaId, AREA_MIRTH_CITY);
    EXPECT_FALSE(player_died);
}
