#pragma once

#include <cstddef>

#include "player/player.h"

// The slot a key names among `count` listed items (its code minus that of "0"), or -1 when it
// names none of them; an arrow key names none. 0 means "back".
int slot_from_key(int key, std::size_t count);

// Sets carried_weight to the sum of the Inventory's weights.
void recompute_carried_weight();

// Regroups the Inventory and lists it, equipped items in colour 9.
void show_inventory_list();

// The inventory menu (equip/use, drop) until the player leaves with 0.
void inventory_menu(Player& p);
