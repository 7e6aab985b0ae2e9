#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/item.h"
#include "items/store.h"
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

// Every entry as the store lists it for the player (items/golden/every_item_in_the_store.txt): a
// wrong value, a lost blank of padding or an entry in another kind's group shows there. Ids
// outside the catalogue name no item.
TEST(Catalogue, TheStoreListsEveryEntryAsThePlayerReadsIt) {
    std::vector<int> every_id;
    for (int id = 1; id <= CATALOGUE_SIZE; ++id) {
        every_id.push_back(id);
    }
    StoreStock = from_ids(every_id);
    show_store_list();
    expect_matches_golden(console_transcript(), "items/golden/every_item_in_the_store.txt");
    for (int id = 1; id <= CATALOGUE_SIZE; ++id) {
        EXPECT_EQ(catalogue_item(id)->id, id);
        EXPECT_FALSE(catalogue_item(id)->equipped) << id;
    }
    EXPECT_EQ(catalogue_item(0), nullptr);
    EXPECT_EQ(catalogue_item(CATALOGUE_SIZE + 1), nullptr);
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
