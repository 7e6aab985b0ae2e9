#pragma once
// The opponent of one battle and the encounter roll.

#include <string>

struct Monster {
    Monster(std::string name, int hitpoints, int accuracy, int xp_reward, int defense,
            std::string weapon_name, int min_damage, int max_damage, int max_hitpoints);

    std::string get_name() const { return name; }

    int defense;
    std::string name;
    int hitpoints;
    int max_hitpoints;
    int accuracy;
    int xp_reward;
    std::string weapon_name;
    int min_damage;
    int max_damage;
};

// Run-wide: the monster of the running battle, or null.
extern Monster* current_monster;

// The number of outcomes of the encounter roll for a danger level (levels outside 0..3 count as
// the nearest one).
int encounter_outcomes(int level);

// A new monster of the kind an encounter roll of 11 to 20 meets; null for 10 or less.
Monster* make_monster_for_roll(int roll);

// Rolls against encounter_level. On a meeting: battle music, the monster built, announced and
// counted; the caller owns it (also in current_monster). Otherwise null, and nothing else happens.
Monster* roll_encounter();
