#include "combat/rest.h"
#include "combat_fixture.h"
#include "world/movement.h"

// Level-0 ground: the roll is made, nothing comes, everything is restored, no battle music.
TEST_F(CombatTest, RestIsSafeOnLevelZeroGround) {
    encounter_level = 0;
    player.hitpoints = 3;
    player.ether = 1;
    script_draws({10});
    script_keys("k");
    rest(player);
    EXPECT_EQ(player.hitpoints, 30);
    EXPECT_EQ(player.ether, 20);
    EXPECT_EQ(draw_requests(), std::vector<int>{11});
    EXPECT_TRUE(sound_calls().empty());
    EXPECT_EQ(text_in_colour(13), "\nAttempting to Rest...\n");
    EXPECT_EQ(text_in_colour(14),
              "Ahhhhh.... You are fully rested...\nPress any key to continue . . . \n");
    EXPECT_EQ(total_sleep_ms(), 2000);
    EXPECT_EQ(console_colour(), 15);
}

// In the forest a Goblin interrupts: the battle runs (here to a flight) and nothing is restored.
TEST_F(CombatTest, RestInterruptedInTheForest) {
    encounter_level = 1;
    player.hitpoints = 12;
    player.battle_pending = 1;
    script_draws({11, 0, 0});  // a Goblin; turn roll; away
    script_keys("k5");
    rest(player);
    EXPECT_EQ(player.hitpoints, 12);
    EXPECT_EQ(player.ether, 20);
    EXPECT_EQ(current_monster, nullptr);
    EXPECT_EQ(player.battle_pending, 0);
    EXPECT_EQ(player.battles_fought, 1);
    const std::string all = console_text();
    EXPECT_NE(all.find("You encountered an Goblin!"), std::string::npos);
    EXPECT_NE(text_in_colour(12).find("You are under attack!!!\nPress any key"), std::string::npos);
    EXPECT_EQ(all.find("fully rested"), std::string::npos);
    EXPECT_EQ(files_played(0),
              (std::vector<std::string>{"../lib/Vampire Killer.mp3", "../lib/zan.mp3"}));
}
