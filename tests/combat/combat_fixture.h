#pragma once
// Shared set-up of the combat tests: the test Warrior, a monster of a chosen kind, and the
// monster released after every case (the sanitizer build reports a leak otherwise).

#include <gtest/gtest.h>

#include <string>

#include "combat/battle.h"
#include "combat/monster.h"
#include "combat/player_turn.h"
#include "player/player.h"
#include "support/scripted_run.h"
#include "support/test_player.h"

// Encounter rolls that meet each kind.
constexpr int GOBLIN = 11, ORC = 13, OGRE = 15, SKELETON = 17, RED_SKELETON = 19, VAMPIRE = 20;

class CombatTest : public ::testing::Test {
  protected:
    void SetUp() override { player = test_player(1); }
    // Puts a monster of the kind the roll meets into current_monster, without announcing it.
    Monster& meet(int roll) {
        current_monster = make_monster_for_roll(roll);
        return *current_monster;
    }
};

// Every effect a battle can leave running on the test Warrior: the armour boost (+2 on armour 3),
// Enchant Blade (+1 on the Sword's 2-6) with its magic effect, and the fire on the monster.
inline void run_every_effect() {
    player.armor_boost = 2;
    player.armor_boost_turns = 2;
    player.armor_rating = 5;
    player.weapon_damage_min = 3;
    player.weapon_damage_max = 7;
    player.enchant_turns = 4;
    player.magic_effect_time = 3;
    monster_burning = true;
    player.burn_turns = 3;
}

// Each effect ended, its bonus taken back from the armour and the weapon (which are then as
// given).
inline void expect_every_effect_ended(int armor_rating, int weapon_damage_max) {
    EXPECT_EQ(player.armor_rating, armor_rating);
    EXPECT_EQ(player.armor_boost, 0);
    EXPECT_EQ(player.armor_boost_turns, -1);
    EXPECT_EQ(player.weapon_damage_min, 2);
    EXPECT_EQ(player.weapon_damage_max, weapon_damage_max);
    EXPECT_EQ(player.enchant_turns, -1);
    EXPECT_EQ(player.magic_effect_time, -1);
    EXPECT_FALSE(monster_burning);
}

// How often `needle` occurs in `text`.
inline int occurrences(const std::string& text, const std::string& needle) {
    int n = 0;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
        ++n;
    }
    return n;
}
