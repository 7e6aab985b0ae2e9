/*
 * Keeps the constant item catalogue and the two changing item lists, and gives a list its order
 * and its printed lines. Catalogue entries are found by id and are never changed, whereas the
 * items in a list are separate values with their own equipped flag. Regrouping builds the new
 * order in one scratch vector shared by all calls and then swaps it in, so two calls must not
 * overlap.
 */
#include "items/item.h"

#include <string>

#include "shell/printing.h"

// Fixed at start-up; held against the game's item table row by row.
const std::array<Item, CATALOGUE_SIZE> catalogue{{
    {1, "Rusty_Sword", 14, 9, 0, 100, "None", 0.0f, false},
    {2, "Iron_Sword ", 16, 11, 0, 300, "None", 0.0f, false},
    {3, "Steel_Sword", 19, 14, 0, 500, "None", 0.0f, false},
    {4, "Gold_Sword ", 22, 20, 0, 1000, "None", 0.0f, false},
    {5, "Perf_Sword ", 25, 30, 0, 2000, "None", 0.0f, false},
    {6, "Weak_Staff ", 5, 4, 5, 100, "+5_Ether", 0.0f, false},
    {7, "Med_Staff  ", 8, 7, 10, 300, "+10_Ether", 0.0f, false},
    {8, "High_Staff ", 9, 11, 20, 500, "+20_Ether", 0.0f, false},
    {9, "Great_Staff", 10, 14, 50, 1000, "+50_Ether", 0.0f, false},
    {10, "Perf_Staff ", 12, 20, 100, 2000, "+100_Ether", 0.0f, false},
    {11, "Rusty_Shld ", 10, 0, 4, 100, "None", 1.0f, false},
    {12, "Iron_Shield", 12, 0, 7, 300, "None", 1.0f, false},
    {13, "Steel_Shld ", 14, 0, 10, 500, "None", 1.0f, false},
    {14, "Gold_Shield", 15, 0, 15, 1000, "None", 1.0f, false},
    {15, "Perf_Shield", 17, 0, 20, 2000, "None", 1.0f, false},
    {16, "Potion\t    ", 1, 0, 10, 15, "10_Health", 3.0f, false},
    {17, "Wk_HP_Ring ", 1, 0, 2, 50, "+2_Health", 2.0f, false},
    {18, "Med_HP_Ring", 1, 0, 5, 200, "+5_Health", 2.0f, false},
    {19, "Wk_Eth_Ring", 1, 0, 10, 60, "+10_Ether", 2.1f, false},
}};

std::vector<Item> Inventory;
std::vector<Item> StoreStock;

void reset_item_globals() {
    Inventory.clear();
    StoreStock.clear();
}

namespace {

// Only used inside group_items_by_kind; empty between calls.
std::vector<Item> regroup_scratch;

// Right-aligns in `columns` columns the way the listing does: the padding depends on the
// magnitude alone, so a negative number gets the padding of a number below 10.
std::string aligned(int number, int columns) {
    // One column is kept for the last digit and each further digit takes one blank away: 14 in 3
    // columns starts with 2 blanks, loses one at bound 10 and stops at bound 100. A number wider
    // than its columns is printed whole, with no blanks.
    int blanks = columns - 1;
    for (int bound = 10; blanks > 0 && number >= bound; bound *= 10) {
        --blanks;
    }
    return std::string(static_cast<std::size_t>(blanks), ' ') + std::to_string(number);
}

}  // namespace

// Ids start at 1 and the array at 0, so id 16 is at index 15. The pointer leads into the constant
// array and stays valid for the whole run.
const Item* catalogue_item(int id) {
    if (id < 1 || id > CATALOGUE_SIZE) {
        return nullptr;
    }
    return &catalogue[static_cast<unsigned>(id - 1)];
}

// Each pass copies one group in its existing order, which makes the result stable. An item that
// matches no pass is not in the result, so a new kind code needs a pass here.
void group_items_by_kind(std::vector<Item>& items) {
    regroup_scratch.clear();
    for (const auto& item : items) {
        if (item.kind == 0.0f) {
            regroup_scratch.push_back(item);
        }
    }
    for (const auto& item : items) {
        if (item.kind == 1.0f) {
            regroup_scratch.push_back(item);
        }
    }
    for (const auto& item : items) {
        // The range puts 2.0f and 2.1f rings in one group, where they keep their order among
        // themselves.
        if (item.kind >= 2.0f && item.kind < 3.0f) {
            regroup_scratch.push_back(item);
        }
    }
    for (const auto& item : items) {
        if (item.kind == 3.0f) {
            regroup_scratch.push_back(item);
        }
    }
    // The swap changes the list's storage, so pointers and iterators taken before the call no
    // longer refer to the list.
    items.swap(regroup_scratch);
    regroup_scratch.clear();
}

void print_item_line(int slot, const Item& item) {
    print("Slot[", slot, "]: ", item.name, ": Wght: ", aligned(item.weight, 3),
          " Att: ", aligned(item.attack, 3), " Def: ", aligned(item.defense, 3),
          " Val: ", aligned(item.value, 4), " Desc: ", item.description, "\n");
}
