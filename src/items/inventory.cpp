#include "items/inventory.h"

#include "items/item.h"

void recompute_carried_weight() {
    int total = 0;
    for (const auto& item : Inventory) {
        total += item.weight;
    }
    player.carried_weight = total;
}

// Not built yet: the inventory screens arrive with the items subsystem.
void show_inventory_list() {}
void inventory_menu(Player&) {}
