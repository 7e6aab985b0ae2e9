#pragma once
// Players and positions shared by the world tests.

#include "player/player.h"
#include "support/test_player.h"
#include "world/area.h"

// The test player of the class, with figures that show every status-bar field.
inline void make_player(int class_id) {
    player = test_player(class_id);
    player.name = "Tam";
    player.hitpoints = 95;
    player.max_hitpoints = 100;
    player.ether = player.max_ether = class_id == 2 ? 150 : 20;
    player.max_weight = 50;
    player.xp_next_level = 100;
    player.weapon_name = "Fists";
    player.weapon_damage_min = 1;
    player.weapon_damage_max = 3;
    player.armor_rating = 3;
    player.weapon_enchantment = player.armor_enchantment = player.item_enchantment = "None";
    player.armor_name = "Tunic";
    player.item_name = "None";
}

inline void place_player(double area, int x, int y) {
    AreaId = area;
    map_cursor.x = x;
    map_cursor.y = y;
}
