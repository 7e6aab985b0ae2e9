#pragma once
// The opponent of one battle and the encounter roll.

#include <memory>
#include <string>

struct Monster {
    Monster(std::string name, int hitpoints, int accuracy, int xp_reward, int defense,
            std::string weapon_name, int min_damage, int max_damage, int max_hitpoints);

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

// Run-wide: the monster of the running battle, or null; freed when the battle ends.
extern std::unique_ptr<Monster> current_monster;

// Puts the globals above back to their program-start values.
void reset_monster_globals();

// The number of outcomes of the encounter roll for a danger level (levels outside 0..3 count as
// the nearest one).
int encounter_outcomes(int level);

// A new monster of the kind an encounter roll of 11 to 20 meets; null for 10 or less.
std::unique_ptr<Monster> make_monster_for_roll(int roll);

// Rolls against encounter_level. On a meeting: battle music, the monster built into
// current_monster, announced and counted, and true. Otherwise false, and nothing else happens.
bool roll_encounter();
