#pragma once
// The battle's Magic choice: the class spell lists and the Warrior's and Wizard's spells.

#include <span>
#include <string_view>

#include "combat/monster.h"
#include "player/player.h"

struct Spell {
    int number;
    std::string_view name;
    int cost;  // in ether
};

// The class's spell table, found by its exact class_name; empty for classes without spells.
std::span<const Spell> spells_of_class(const std::string& class_name);

// spell_damage_min..spell_damage_max less the monster's defense: Rage Slash, FireStorm and Rock
// Smash.
int roll_spell_damage(const Player& p, const Monster& m);

// The Magic menu, the choice and its spell; ends the turn (tail included).
void cast_magic(Player& p, Monster& m);
