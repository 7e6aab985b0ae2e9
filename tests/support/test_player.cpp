/*
 * Fills in the Warrior's figures whatever the class, then overwrites those that differ for class
 * 2.
 */
#include "support/test_player.h"

Player test_player(int class_id) {
    Player p;
    p.name = "Hero";
    p.class_id = class_id;
    // Any id other than 2, 3 or 4 is named Warrior, yet class_id keeps the number given: 9 yields
    // a "Warrior" of class 9.
    p.class_name = class_id == 2   ? "Wizard"
                   : class_id == 3 ? "Summoner"
                   : class_id == 4 ? "Ninja"
                                   : "Warrior";
    p.level = 1;
    p.xp_next_level = 1000;
    p.hitpoints = p.max_hitpoints = 30;
    p.ether = p.max_ether = 20;
    p.accuracy = 10;
    p.armor_rating = 3;
    p.armor_boost = 4;
    p.weapon_name = "Sword";
    p.weapon_damage_min = 2;
    p.weapon_damage_max = 6;
    p.ether_per_attack = 1;
    p.spell_count = 2;
    p.spell_damage_min = 5;
    p.spell_damage_max = 7;
    // In these three counters -1, not 0, marks an effect that is not running.
    p.magic_effect_time = -1;
    p.enchant_turns = -1;
    p.armor_boost_turns = -1;
    p.max_weight = 40;
    // Must follow the shared figures, which would otherwise undo it; what it leaves out, such as
    // max_weight 40, stays the Warrior's.
    if (class_id == 2) {
        p.hitpoints = p.max_hitpoints = 20;
        p.ether = p.max_ether = 150;
        p.accuracy = 5;
        p.armor_rating = 2;
        p.armor_boost = 1;
        p.weapon_name = "None";
        p.weapon_damage_min = p.weapon_damage_max = 0;
        p.ether_per_attack = 8;
        p.spell_count = 3;
        p.spell_damage_min = 6;
        p.spell_damage_max = 12;
        p.heal_amount = 10;
    }
    return p;
}
