#include <vector>

#include "audio/engines.h"
#include "combat/rewards.h"
#include "combat_fixture.h"
#include "items/item.h"
#include "platform/random.h"
#include "savegame/save_format.h"
#include "shell/main_loop.h"
#include "story/story.h"
#include "world/area.h"

// Every monster, every chance roll and every amount roll: the gold of the design's table, and the
// amount drawn only when there is gold to find.
TEST(Gold, TableByMonster) {
    struct Kind {
        const char* name;
        int defense;
    };
    const std::vector<Kind> kinds = {{"Goblin", 1},   {"Orc", 2},          {"Ogre", 3},
                                     {"Skeleton", 4}, {"Red Skeleton", 5}, {"Vampire", 6}};
    for (const auto& k : kinds) {
        int lowest = 1000, highest = 0, finds = 0;
        const int amounts = k.defense <= 3 ? 8 : 9;
        for (int chance = 0; chance < 4; ++chance) {
            for (int amount = 0; amount < amounts; ++amount) {
                SCOPED_TRACE(std::string(k.name) + " " + std::to_string(chance) + " " +
                             std::to_string(amount));
                script_draws({chance, amount});
                const std::size_t asked = draw_requests().size();
                const int found = roll_found_gold(k.defense);
                const bool drew_amount = draw_requests().size() == asked + 2;
                if (k.defense <= 3 && chance == 0) {
                    EXPECT_EQ(found, 0);
                    EXPECT_FALSE(drew_amount);
                    script_draws({});
                    while (draws_left() > 0)
                        random_below(100);
                    continue;
                }
                ASSERT_TRUE(drew_amount);
                EXPECT_EQ(draw_requests().back(), amounts);
                EXPECT_EQ(found % k.defense, 0);
                lowest = std::min(lowest, found);
                highest = std::max(highest, found);
                ++finds;
            }
        }
        SCOPED_TRACE(k.name);
        EXPECT_EQ(finds, k.defense <= 3 ? 3 * 8 : 4 * 9);
        EXPECT_EQ(lowest, k.defense <= 3 ? k.defense : 2 * k.defense);
        EXPECT_EQ(highest, k.defense <= 3 ? 8 * k.defense : 10 * k.defense);
    }
}

// The victory texts, the gold line only when gold was found, and the gold kept for the purse.
TEST_F(CombatTest, VictoryMessagesAndGold) {
    meet(ORC);
    script_draws({2, 4});  // gold 2 x 5
    script_keys("k");
    victory(player);
    EXPECT_EQ(text_in_colour(12), "You won the battle!\nYou earned 100 experience points!\n\n");
    EXPECT_EQ(text_in_colour(14), "You found 10 Gold!\n");
    EXPECT_EQ(player.battle_gold, 10);
    EXPECT_EQ(player.xp, 100);
    EXPECT_EQ(pause_count(), 1);

    clear_console_events();
    script_draws({0});
    script_keys("k");
    victory(player);
    EXPECT_EQ(text_in_colour(14), "");
    EXPECT_EQ(player.battle_gold, 10);
}

// A won battle moves the found gold into the purse.
TEST_F(CombatTest, WonBattlePutsGoldInThePurse) {
    meet(SKELETON).hitpoints = 0;
    gold = 5;
    script_draws({0, 0});  // always gold for a skeleton: 4 x 2
    script_keys("k");
    run_battle();
    EXPECT_EQ(gold, 13);
    EXPECT_EQ(player.battle_gold, 0);
}

// Experience past two thresholds at once raises one level; the next victory raises the next one
// even for little experience. The threshold follows level x level x 1000.
TEST_F(CombatTest, OneLevelPerVictory) {
    player.xp = 3500;
    player.hp_per_level = 2;
    player.armor_per_level = 1;
    player.accuracy_per_level = 3;
    player.ether_per_level = 4;
    player.attack_max_per_level = 2;
    player.hitpoints = 5;
    meet(VAMPIRE);
    script_draws({0, 0, 3});  // gold; carry 5
    script_keys("kk");
    victory(player);
    check_level_up(player);
    EXPECT_EQ(player.xp, 4500);
    EXPECT_EQ(player.level, 2);
    EXPECT_EQ(player.xp_next_level, 4000);
    EXPECT_EQ(player.max_hitpoints, 32);
    EXPECT_EQ(player.hitpoints, 32);
    EXPECT_EQ(player.max_ether, 24);
    EXPECT_EQ(player.ether, 24);
    EXPECT_EQ(player.armor_rating, 4);
    EXPECT_EQ(player.accuracy, 13);
    EXPECT_EQ(player.weapon_damage_max, 8);
    EXPECT_EQ(player.max_weight, 45);
    EXPECT_EQ(text_in_colour(11), "You gained a level!\n");
    EXPECT_NE(text_in_colour(14).find("\nYou are now Level: 2!\nYou gained:\nHP: +2.\nArmor: "
                                      "+1.\nAccuracy: +3.\nEther: +4.\nAttack MAX: +2.\nYou can "
                                      "carry 5 more weight.\n"),
              std::string::npos);

    meet(GOBLIN);
    script_draws({0, 0});
    script_keys("kk");
    victory(player);
    check_level_up(player);
    EXPECT_EQ(player.level, 3);
    EXPECT_EQ(player.xp_next_level, 9000);
    check_level_up(player);
    EXPECT_EQ(player.level, 3);
}

// Experience below the threshold changes nothing and draws nothing.
TEST_F(CombatTest, NoLevelBelowThreshold) {
    player.xp = 999;
    check_level_up(player);
    EXPECT_EQ(player.level, 1);
    EXPECT_TRUE(console_events().empty());
    EXPECT_TRUE(draw_requests().empty());
}

// The armour boost and Enchant Blade come off before the level-up adds to the plain values.
TEST_F(CombatTest, EffectsRemovedBeforeLevelUp) {
    player.xp = 990;
    player.armor_per_level = 1;
    player.attack_max_per_level = 2;
    run_every_effect();
    meet(GOBLIN);
    script_draws({0, 0});
    script_keys("kk");
    victory(player);
    check_level_up(player);
    expect_every_effect_ended(4, 8);
}

// A level an edited save could hold (up to a billion either way) does not overflow the
// threshold's product, which the sanitizer build would report; past level 1000 the threshold
// stays at the largest saved number, so the game can still be saved.
TEST_F(CombatTest, HugeLevelThresholdStaysWithinASave) {
    const struct {
        int level;
        int threshold;
    } cases[] = {
        {998, 998001000},          {1000, MAX_SAVED_NUMBER},       {1466, MAX_SAVED_NUMBER},
        {60000, MAX_SAVED_NUMBER}, {1000000000, MAX_SAVED_NUMBER}, {-1000000000, MAX_SAVED_NUMBER}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        player.level = c.level;
        player.xp = MAX_SAVED_NUMBER;
        player.xp_next_level = 0;
        script_draws({0});
        script_keys("k");
        check_level_up(player);
        EXPECT_EQ(player.xp_next_level, c.threshold);
    }
}

// The reset after a defeat: both lists, the place, the purse and every progress flag; the Player
// record itself is left alone.
TEST_F(CombatTest, ResetAfterDeath) {
    Inventory.push_back(Item{});
    StoreStock.push_back(Item{});
    AreaId = AREA_VALENTIA;
    map_cursor.x = 12;
    map_cursor.y = 9;
    gold = 300;
    special_music = monster_burning = true;
    funeral_done = equipment_received = mother_sent_in = intro_shown = true;
    player.xp = 777;
    reset_after_death();
    EXPECT_TRUE(Inventory.empty());
    EXPECT_TRUE(StoreStock.empty());
    EXPECT_EQ(AreaId, AREA_SOUTH_MIRTH);
    EXPECT_EQ(map_cursor.x, 3);
    EXPECT_EQ(map_cursor.y, 4);
    EXPECT_EQ(gold, 0);
    EXPECT_FALSE(special_music || monster_burning || funeral_done || equipment_received ||
                 mother_sent_in || intro_shown);
    EXPECT_EQ(player.xp, 777);
    EXPECT_EQ(player.name, "Hero");
}
