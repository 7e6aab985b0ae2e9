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

// How often `needle` occurs in `text`.
inline int occurrences(const std::string& text, const std::string& needle) {
    int n = 0;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
        ++n;
    }
    return n;
}
