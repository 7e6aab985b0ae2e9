#pragma once
// The item record, the catalogue and the two item lists.

#include <array>
#include <string>
#include <vector>

struct Item {
    int id = 0;  // catalogue number, 1 to 19
    std::string name;
    int weight = 0;
    int attack = 0;
    int defense = 0;  // a shield's armour, otherwise the amount of the effect it describes
    int value = 0;
    std::string description;
    float kind = 0;  // 0 weapon, 1 shield, 2 health ring, 2.1f ether ring, 3 potion
    bool equipped = false;
};

// Kind tests, exactly as the kind codes are compared.
inline bool is_weapon(const Item& i) {
    return i.kind == 0.0f;
}
inline bool is_shield(const Item& i) {
    return i.kind == 1.0f;
}
inline bool is_health_ring(const Item& i) {
    return i.kind == 2.0f;
}
inline bool is_ether_ring(const Item& i) {
    return i.kind > 2 && i.kind < 2.2;
}
inline bool is_ring_to_equip(const Item& i) {
    return i.kind >= 2.0f && i.kind <= 2.9f;
}
inline bool is_potion(const Item& i) {
    return i.kind == 3.0f;
}

constexpr int CATALOGUE_SIZE = 19;

// The 19 constant items, in id order.
extern const std::array<Item, CATALOGUE_SIZE> catalogue;

// The catalogue entry of an id from 1 to 19; null for any other id.
const Item* catalogue_item(int id);

// Saved. The player's items, in listing order.
extern std::vector<Item> Inventory;
// Saved. The general store's items.
extern std::vector<Item> StoreStock;

// Puts the globals above back to their program-start values.
void reset_item_globals();

// Regroups in place, stably: weapons, shields, rings, potions.
void group_items_by_kind(std::vector<Item>& items);

// Writes one listing line: "Slot[n]: name: Wght: ..." with its aligned columns.
void print_item_line(int slot, const Item& item);
