#pragma once
// Players and positions shared by the world tests.

#include <string>

#include "player/player.h"
#include "world/area.h"

// A freshly created character of the class, with figures that show every status-bar field.
inline void make_player(int class_id, const std::string& class_name) {
    player.class_id = class_id;
    player.class_name = class_name;
    player.name = "Tam";
    player.level = 1;
    player.hitpoints = 95;
    player.max_hitpoints = 100;
    player.ether = class_id == 2 ? 150 : 20;
    player.max_ether = player.ether;
    player.armor_rating = 3;
    player.carried_weight = 0;
    player.max_weight = 50;
    player.xp = 0;
    player.xp_next_level = 100;
    player.weapon_name = "Fists";
    player.weapon_damage_min = 1;
    player.weapon_damage_max = 3;
    player.weapon_enchantment = "None";
    player.armor_name = "Tunic";
    player.armor_enchantment = "None";
    player.item_name = "None";
    player.item_enchantment = "None";
    gold = 0;
}

inline void place_player(double area, int x, int y) {
    AreaId = area;
    map_cursor.x = x;
    map_cursor.y = y;
}
