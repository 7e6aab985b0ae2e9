#include "items/item.h"

// Not built yet: the catalogue arrives with the items subsystem.
const std::array<Item, CATALOGUE_SIZE> catalogue{};

std::vector<Item> Inventory;
std::vector<Item> StoreStock;

const Item* catalogue_item(int id) {
    if (id < 1 || id > CATALOGUE_SIZE) {
        return nullptr;
    }
    return &catalogue[static_cast<unsigned>(id - 1)];
}

void group_items_by_kind(std::vector<Item>&) {}
void print_item_line(int, const Item&) {}
