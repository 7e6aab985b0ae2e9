#pragma once

#include "player/player.h"

// Sets carried_weight to the sum of the Inventory's weights.
void recompute_carried_weight();

// Regroups the Inventory and lists it, equipped items in colour 9.
void show_inventory_list();

// The inventory menu (equip/use, drop) until the player leaves with 0.
void inventory_menu(Player& p);
