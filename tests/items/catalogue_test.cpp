/*
 * Tests the item catalogue, the kind tests, the regrouping of a list and the printed item line.
 * Items are taken from the catalogue by id, and the regrouping tests turn lists back into ids so
 * that a failure shows a short row of numbers. The printing test reads its line from the recorded
 * console text, which has to be cleared before each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/item.h"
#include "support/scripted_run.h"

namespace {

std::vector<int> ids_of(const std::vector<Item>& items) {
    std::vector<int> ids;
    for (const auto& item : items) {
        ids.push_back(item.id);
    }
    return ids;
}

// Each id must be in the catalogue, since the lookup's result is dereferenced unchecked. A
// repeated id gives separate copies, which a test can then change one at a time.
std::vector<Item> from_ids(const std::vector<int>& ids) {
    std::vector<Item> items;
    for (int id : ids) {
        items.push_back(*catalogue_item(id));
    }
    return items;
}

}  // namespace

// A wrong value, a lost blank of padding or a kind stored as anything but its float code.
TEST(Catalogue, HoldsEveryEntryWithItsValues) {
    struct Row {
        const char* name;
        int weight, attack, defense, value;
        const char* description;
        float kind;
    };
    // The rows stand in id order, so row 0 is id 1 and the last row is id 19. Moving a row changes
    // the id it is checked against.
    const Row rows[CATALOGUE_SIZE] = {
        {"Rusty_Sword", 14, 9, 0, 100, "None", 0},
        {"Iron_Sword ", 16, 11, 0, 300, "None", 0},
        {"Steel_Sword", 19, 14, 0, 500, "None", 0},
        {"Gold_Sword ", 22, 20, 0, 1000, "None", 0},
        {"Perf_Sword ", 25, 30, 0, 2000, "None", 0},
        {"Weak_Staff ", 5, 4, 5, 100, "+5_Ether", 0},
        {"Med_Staff  ", 8, 7, 10, 300, "+10_Ether", 0},
        {"High_Staff ", 9, 11, 20, 500, "+20_Ether", 0},
        {"Great_Staff", 10, 14, 50, 1000, "+50_Ether", 0},
        {"Perf_Staff ", 12, 20, 100, 2000, "+100_Ether", 0},
        {"Rusty_Shld ", 10, 0, 4, 100, "None", 1},
        {"Iron_Shield", 12, 0, 7, 300, "None", 1},
        {"Steel_Shld ", 14, 0, 10, 500, "None", 1},
        {"Gold_Shield", 15, 0, 15, 1000, "None", 1},
        {"Perf_Shield", 17, 0, 20, 2000, "None", 1},
        {"Potion\t    ", 1, 0, 10, 15, "10_Health", 3},
        {"Wk_HP_Ring ", 1, 0, 2, 50, "+2_Health", 2},
        {"Med_HP_Ring", 1, 0, 5, 200, "+5_Health", 2},
        {"Wk_Eth_Ring", 1, 0, 10, 60, "+10_Ether", 2.1f},
    };
    for (int id = 1; id <= CATALOGUE_SIZE; ++id) {
        const Row& row = rows[id - 1];
        const Item* item = catalogue_item(id);
        // Stops the test here on a missing entry, before the pointer is used below.
        ASSERT_NE(item, nullptr) << id;
        SCOPED_TRACE(row.name);
        EXPECT_EQ(item->id, id);
        EXPECT_EQ(item->name, row.name);
        // Blanks and tabs count as characters: the potion's name is 6 letters, a tab and 4 blanks,
        // 11 in all.
        EXPECT_EQ(item->name.size(), 11u);
        EXPECT_EQ(item->weight, row.weight);
        EXPECT_EQ(item->attack, row.attack);
        EXPECT_EQ(item->defense, row.defense);
        EXPECT_EQ(item->value, row.value);
        EXPECT_EQ(item->description, row.description);
        EXPECT_EQ(item->kind, row.kind);
        EXPECT_FALSE(item->equipped);
    }
    // The ids just outside both ends, 0 and 20, must give null and not a neighbouring entry.
    EXPECT_EQ(catalogue_item(0), nullptr);
    EXPECT_EQ(catalogue_item(20), nullptr);
}

// Each catalogue kind answers exactly one kind test (the ether ring's 2.1f against the double
// bound 2.2, and both rings sharing the ring slot).
TEST(Catalogue, KindTestsSortEveryEntryIntoOneCategory) {
    for (const auto& item : catalogue) {
        SCOPED_TRACE(item.name);
        // Each bool adds 0 or 1, so a sum of 0 means an item no test claims and 2 means an
        // overlap.
        const int categories = is_weapon(item) + is_shield(item) + is_health_ring(item) +
                               is_ether_ring(item) + is_potion(item);
        EXPECT_EQ(categories, 1);
        EXPECT_EQ(is_ring_to_equip(item), is_health_ring(item) || is_ether_ring(item));
    }
    // The sum above would still be 1 if the two ring tests were swapped, so id 19 pins which is
    // which.
    EXPECT_TRUE(is_ether_ring(*catalogue_item(19)));
    EXPECT_FALSE(is_health_ring(*catalogue_item(19)));
}

// A regrouping that is not stable, drops an item or puts a group out of order.
TEST(GroupItemsByKind, RegroupsStablyByKind) {
    struct Case {
        const char* what;
        std::vector<int> before, after;
    };
    // In the last case both ring kinds form one group in their old order: 19, 17, 18, 19. Sorting
    // by the kind number would move the 2.1 rings behind the 2 rings and give 17, 18, 19, 19.
    const Case cases[] = {
        {"potion, sword, ring, shield, staff", {16, 1, 17, 11, 6}, {1, 6, 11, 17, 16}},
        {"empty list", {}, {}},
        {"already grouped", {2, 12, 18, 16}, {2, 12, 18, 16}},
        {"ether ring among health rings keeps its place",
         {19, 16, 17, 4, 18, 11, 19},
         {4, 11, 19, 17, 18, 19, 16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Item> items = from_ids(c.before);
        group_items_by_kind(items);
        EXPECT_EQ(ids_of(items), c.after);
        // Grouped input must come out unchanged, as slot numbers follow the list's positions.
        group_items_by_kind(items);
        EXPECT_EQ(ids_of(items), c.after) << "a second regrouping changed the order";
    }
}

// Copies that differ only in a field the regrouping must carry along (equipped) keep it.
TEST(GroupItemsByKind, KeepsEveryFieldOfEachItem) {
    std::vector<Item> items = from_ids({16, 1, 1});
    // Only the second of two equal swords is marked, so it must come out second, at index 1, once
    // the potion has moved to the end.
    items[2].equipped = true;
    group_items_by_kind(items);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_FALSE(items[0].equipped);
    EXPECT_TRUE(items[1].equipped);
    EXPECT_EQ(items[2].name, "Potion\t    ");
}

// A column padded by the wrong rule, a missing label, or the potion's tab misplaced.
TEST(PrintItemLine, AlignsEachColumnByItsMagnitude) {
    struct Case {
        int slot;
        Item item;
        const char* line;
    };
    // Negative numbers get the padding of a one-digit number: -5 has three blanks before it, as 9
    // has, and -20 has four where 15 has three. The columns after them therefore shift right.
    Item negative = *catalogue_item(1);
    negative.attack = -5;
    negative.value = -20;
    const Case cases[] = {
        {1, *catalogue_item(1),
         "Slot[1]: Rusty_Sword: Wght:  14 Att:   9 Def:   0 Val:  100 Desc: None\n"},
        {3, *catalogue_item(10),
         "Slot[3]: Perf_Staff : Wght:  12 Att:  20 Def: 100 Val: 2000 Desc: +100_Ether\n"},
        {2, *catalogue_item(16),
         "Slot[2]: Potion\t    : Wght:   1 Att:   0 Def:  10 Val:   15 Desc: 10_Health\n"},
        {12, *catalogue_item(7),
         "Slot[12]: Med_Staff  : Wght:   8 Att:   7 Def:  10 Val:  300 Desc: +10_Ether\n"},
        {4, negative,
         "Slot[4]: Rusty_Sword: Wght:  14 Att:   -5 Def:   0 Val:    -20 Desc: None\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        clear_console_events();
        print_item_line(c.slot, c.item);
        EXPECT_EQ(console_text(), c.line);
    }
}
