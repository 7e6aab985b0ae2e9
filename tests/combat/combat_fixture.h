#pragma once
// Shared set-up of the combat tests: known characters, a monster of a chosen kind, and the
// monster released after every case (the sanitizer build reports a leak otherwise).

#include <gtest/gtest.h>

#include <string>

#include "combat/battle.h"
#include "combat/monster.h"
#include "combat/player_turn.h"
#include "player/player.h"
#include "support/scripted_run.h"

// A level-1 Warrior with fixed numbers: accuracy 10, weapon 2-6, armour 3, 30 HP, 20 ether.
inline void make_warrior() {
    player = Player{};
    player.name = "Hero";
    player.class_name = "Warrior";
    player.class_id = 1;
    player.hitpoints = player.max_hitpoints = 30;
    player.ether = player.max_ether = 20;
    player.accuracy = 10;
    player.armor_rating = 3;
    player.armor_boost = 4;
    player.weapon_name = "Sword";
    player.weapon_damage_min = 2;
    player.weapon_damage_max = 6;
    player.level = 1;
    player.xp_next_level = 1000;
    player.ether_per_attack = 1;
    player.spell_count = 2;
    player.spell_damage_min = 5;
    player.spell_damage_max = 7;
    player.magic_effect_time = -1;
    player.enchant_turns = -1;
    player.armor_boost_turns = -1;
    player.max_weight = 40;
}

// A level-1 Wizard: accuracy 5, no weapon, armour 2, 20 HP, 150 ether, spells 6-12, Heal 10.
inline void make_wizard() {
    make_warrior();
    player.class_name = "Wizard";
    player.class_id = 2;
    player.hitpoints = player.max_hitpoints = 20;
    player.ether = player.max_ether = 150;
    player.accuracy = 5;
    player.armor_rating = 2;
    player.armor_boost = 1;
    player.weapon_name = "None";
    player.weapon_damage_min = 0;
    player.weapon_damage_max = 0;
    player.ether_per_attack = 8;
    player.spell_count = 3;
    player.spell_damage_min = 6;
    player.spell_damage_max = 12;
    player.heal_amount = 10;
}

// Encounter rolls that meet each kind.
constexpr int GOBLIN = 11, ORC = 13, OGRE = 15, SKELETON = 17, RED_SKELETON = 19, VAMPIRE = 20;

class CombatTest : public ::testing::Test {
  protected:
    void SetUp() override { make_warrior(); }
    // Puts a monster of the kind the roll meets into current_monster, without announcing it.
    Monster& meet(int roll) {
        current_monster = make_monster_for_roll(roll);
        return *current_monster;
    }
};

// How often `needle` occurs in `text`.
inline int occurrences(const std::string& text, const std::string& needle) {
    int n = 0;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
        ++n;
    }
    return n;
}
