/*
 * Checks the global player record and purse as they stand at program start, and the two functions
 * that turn a class number into colours. The first test reads the globals themselves, so it holds
 * only while nothing earlier in the same process has changed them.
 */
#include <gtest/gtest.h>

#include "player/player.h"

// Before any game the record reads "Default" as name and class, "Default Weapon Name" as weapon,
// -1 turns of armour boost, and zero or empty everywhere else; the purse is empty.
TEST(PlayerRecord, ProgramStartValues) {
    EXPECT_EQ(player.name, "Default");
    EXPECT_EQ(player.class_name, "Default");
    EXPECT_EQ(player.weapon_name, "Default Weapon Name");
    EXPECT_EQ(player.armor_boost_turns, -1);
    // The whole numbers are copied into one list so that a single check covers them; a failure
    // prints the value but not which field held it. gold is the purse, a variable outside the
    // record.
    for (const int value : {player.battle_pending,
                            player.accuracy_per_level,
                            player.hp_per_level,
                            player.ether_per_level,
                            player.armor_per_level,
                            player.attack_max_per_level,
                            player.enchant_turns,
                            player.hitpoints,
                            player.class_id,
                            player.carried_weight,
                            player.max_weight,
                            player.weapon_damage_min,
                            player.weapon_damage_max,
                            player.armor_rating,
                            player.battles_fought,
                            player.ether,
                            player.battle_gold,
                            player.accuracy,
                            player.max_hitpoints,
                            player.xp,
                            player.xp_next_level,
                            player.level,
                            player.armor_boost,
                            player.class_reserve,
                            player.heal_amount,
                            player.rest_hp,
                            player.rest_ether,
                            player.spell_count,
                            player.max_ether,
                            player.ether_per_attack,
                            player.magic_effect_time,
                            player.burn_turns,
                            player.spell_damage_min,
                            player.spell_damage_max,
                            gold}) {
        EXPECT_EQ(value, 0);
    }
    EXPECT_EQ(player.weapon_grade, 0.0f);
    EXPECT_EQ(player.armor_grade, 0.0f);
    // Addresses go into the list, so the loop reads the record's own strings and copies none.
    for (const auto* text :
         {&player.weapon_enchantment, &player.armor_name, &player.armor_enchantment,
          &player.item_name, &player.item_enchantment}) {
        EXPECT_EQ(*text, "");
    }
}

// Only the three named classes have colours; the Ninja's class 4 and any other number have none.
TEST(PlayerRecord, ClassColours) {
    // bar is text times 16 in every row: 12 gives 192, 9 gives 144 and 10 gives 160. That moves
    // the colour into the upper four bits, where a Windows console attribute keeps the background.
    // Numbers without a colour give 0 for both.
    const struct {
        int class_id, text, bar;
    } cases[] = {{1, 12, 192}, {2, 9, 144}, {3, 10, 160}, {4, 0, 0}, {0, 0, 0}, {7, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(class_text_colour(c.class_id), c.text) << "class " << c.class_id;
        EXPECT_EQ(class_bar_colour(c.class_id), c.bar) << "class " << c.class_id;
    }
}
