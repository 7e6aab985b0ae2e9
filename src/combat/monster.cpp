#include "combat/monster.h"

#include <utility>

Monster* current_monster = nullptr;

Monster::Monster(std::string name_, int hitpoints_, int accuracy_, int xp_reward_, int defense_,
                 std::string weapon_name_, int min_damage_, int max_damage_, int max_hitpoints_)
    : defense(defense_),
      name(std::move(name_)),
      hitpoints(hitpoints_),
      max_hitpoints(max_hitpoints_),
      accuracy(accuracy_),
      xp_reward(xp_reward_),
      weapon_name(std::move(weapon_name_)),
      min_damage(min_damage_),
      max_damage(max_damage_) {}

// Not built yet: encounters arrive with the combat subsystem.
Monster* roll_encounter() { return nullptr; }
