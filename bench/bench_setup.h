#pragma once
// The game state both benchmark programs measure: a Warrior after the farewell, with the
// father's sword, ring and potion, standing on the trees of Mirth Forest. The character itself
// comes from the class generator (the caller feeds it the name "Bob" and the key "1").

#include "items/item.h"
#include "items/store.h"
#include "player/player.h"
#include "shell/main_loop.h"
#include "story/story.h"
#include "world/area.h"

inline void after_the_farewell() {
    stock_store_for_new_game(player.class_id);
    Inventory.clear();
    for (const int id : {1, 17, 16}) {
        Inventory.push_back(*catalogue_item(id));
    }
    Inventory[0].equipped = true;
    player.weapon_name = Inventory[0].name;
    player.weapon_enchantment = Inventory[0].description;
    player.weapon_damage_min = 1;
    player.weapon_damage_max = Inventory[0].attack;
    player.carried_weight = 16;
    funeral_done = true;
    equipment_received = true;
    intro_shown = true;
    gold = 43;
    AreaId = 2;
    map_cursor.x = 4;
    map_cursor.y = 14;
}
