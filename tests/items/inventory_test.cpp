#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "item_fixtures.h"
#include "items/inventory.h"
#include "items/item.h"
#include "platform/console.h"
#include "support/scripted_run.h"

namespace {

// The statistics that equipment and potions change.
struct Stats {
    int weapon_damage_max = 10;
    int max_ether = 20;
    int ether = 20;
    int armor_rating = 5;
    int max_hitpoints = 30;
    int hitpoints = 30;
    bool operator==(const Stats&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Stats& s) {
    return out << "{dmg " << s.weapon_damage_max << ", ether " << s.ether << "/" << s.max_ether
               << ", armor " << s.armor_rating << ", hp " << s.hitpoints << "/" << s.max_hitpoints
               << "}";
}

Stats stats_of(const Player& p) {
    return {p.weapon_damage_max, p.max_ether,     p.ether,
            p.armor_rating,      p.max_hitpoints, p.hitpoints};
}

void set_stats(Player& p, const Stats& s) {
    p.weapon_damage_max = s.weapon_damage_max;
    p.max_ether = s.max_ether;
    p.ether = s.ether;
    p.armor_rating = s.armor_rating;
    p.max_hitpoints = s.max_hitpoints;
    p.hitpoints = s.hitpoints;
}

void fill_inventory(const std::vector<Held>& held) {
    Inventory = items_from(held);
}

class InventoryMenu : public ::testing::Test {
  protected:
    void SetUp() override {
        player = Player{};
        player.class_id = 1;
        player.max_weight = 40;
        set_stats(player, Stats{});
        gold = 0;
        Inventory.clear();
        clear_console_events();
    }
    // Runs the menu on the scripted keys until they run out.
    static void run(const std::string& keys) {
        script_keys(keys);
        EXPECT_TRUE(run_until_input_ends([] { inventory_menu(player); }));
    }
};

}  // namespace

// The first screen's text, the colour of equipped lines and the weight recomputed on entry
// (a stale carried_weight, a missing line, or an equipped item printed in white).
TEST_F(InventoryMenu, FirstScreenListsEquippedItemsInBlueAndRecomputesWeight) {
    fill_inventory({{16}, {1, true}, {11}});
    gold = 42;
    player.carried_weight = 999;
    run("");
    EXPECT_EQ(player.carried_weight, 25);
    EXPECT_EQ(console_text_since_clear(),
              "Inventory:\n"
              "Slot[1]: Rusty_Sword: Wght:  14 Att:   9 Def:   0 Val:  100 Desc: None\n"
              "Slot[2]: Rusty_Shld : Wght:  10 Att:   0 Def:   4 Val:  100 Desc: None\n"
              "Slot[3]: Potion\t    : Wght:   1 Att:   0 Def:  10 Val:   15 Desc: 10_Health\n"
              "You have $42 Gold.\nYour current weight is: 25 of 40\n\n"
              "\nWould you like to 1) Equip/Use 2) Drop 0) Exit ");
    EXPECT_EQ(text_in_colour(9),
              "Slot[1]: Rusty_Sword: Wght:  14 Att:   9 Def:   0 Val:  100 Desc: None\n");
    EXPECT_EQ(console_colour(), 15);
}

// "0" leaves the menu; an unknown key shows the first screen again.
TEST_F(InventoryMenu, ZeroLeavesAndOtherKeysRedraw) {
    script_keys("x0");
    EXPECT_FALSE(run_until_input_ends([] { inventory_menu(player); }));
    EXPECT_EQ(clears(), 2);
}

// The equip and use rules: statistics wrong by a bonus counted twice or never removed, the Wizard
// rule applied to other classes, a ring swap that forgets the old ring, a clamp missing.
TEST_F(InventoryMenu, EquipAndUseRules) {
    struct Case {
        const char* what;
        int class_id;
        std::vector<Held> before;  // already grouped, so the slot is the position
        Stats start;
        char slot_key;
        Stats after;
        std::vector<Held> held_after;
        const char* message;
    };
    const Case cases[] = {
        {"Warrior: Iron_Sword over Rusty_Sword",
         1,
         {{1, true}, {2}},
         {.weapon_damage_max = 19},
         '2',
         {.weapon_damage_max = 21},
         {{1}, {2, true}},
         "\nIron_Sword \nEquiped.\n"},
        {"Wizard: Med_Staff over Weak_Staff",
         2,
         {{6, true}, {7}},
         {.weapon_damage_max = 14, .max_ether = 25, .ether = 25},
         '2',
         {.weapon_damage_max = 17, .max_ether = 30, .ether = 25},
         {{6}, {7, true}},
         "\nMed_Staff  \nEquiped.\n"},
        {"Warrior: Med_Staff over Weak_Staff gains attack only",
         1,
         {{6, true}, {7}},
         {.weapon_damage_max = 14},
         '2',
         {.weapon_damage_max = 17},
         {{6}, {7, true}},
         "\nMed_Staff  \nEquiped.\n"},
        {"Wizard: weaker staff lowers full ether to the new maximum",
         2,
         {{7, true}, {6}},
         {.weapon_damage_max = 17, .max_ether = 30, .ether = 30},
         '2',
         {.weapon_damage_max = 14, .max_ether = 25, .ether = 25},
         {{7}, {6, true}},
         "\nWeak_Staff \nEquiped.\n"},
        {"Wizard: first staff with nothing equipped",
         2,
         {{6}},
         {},
         '1',
         {.weapon_damage_max = 14, .max_ether = 25},
         {{6, true}},
         "\nWeak_Staff \nEquiped.\n"},
        {"Iron_Shield over Rusty_Shld",
         1,
         {{11, true}, {12}},
         {.armor_rating = 9},
         '2',
         {.armor_rating = 12},
         {{11}, {12, true}},
         "\nIron_Shield\nEquiped.\n"},
        {"ring swap: Wk_Eth_Ring over Wk_HP_Ring at full health",
         1,
         {{17, true}, {19}},
         {.max_hitpoints = 32, .hitpoints = 32},
         '2',
         {.max_ether = 30, .ether = 20, .max_hitpoints = 30, .hitpoints = 30},
         {{17}, {19, true}},
         "\nWk_Eth_Ring\nEquiped.\n"},
        {"ring swap: Med_HP_Ring over Wk_Eth_Ring at full ether",
         1,
         {{19, true}, {18}},
         {.max_ether = 30, .ether = 30, .hitpoints = 12},
         '2',
         {.max_ether = 20, .ether = 20, .max_hitpoints = 35, .hitpoints = 12},
         {{19}, {18, true}},
         "\nMed_HP_Ring\nEquiped.\n"},
        {"removing Wk_HP_Ring",
         1,
         {{17, true}},
         {.max_hitpoints = 32, .hitpoints = 32},
         '1',
         {},
         {{17}},
         "\nWk_HP_Ring \nHas been removed.\n"},
        {"removing Wk_Eth_Ring",
         1,
         {{19, true}},
         {.max_ether = 30, .ether = 30},
         '1',
         {},
         {{19}},
         "\nWk_Eth_Ring\nHas been removed.\n"},
        {"equipped sword chosen again",
         1,
         {{1, true}},
         {.weapon_damage_max = 19},
         '1',
         {.weapon_damage_max = 19},
         {{1, true}},
         "\nThis item is already equiped and cannot be unequiped.\n"},
        {"equipped shield chosen again",
         1,
         {{11, true}},
         {.armor_rating = 9},
         '1',
         {.armor_rating = 9},
         {{11, true}},
         "\nThis item is already equiped and cannot be unequiped.\n"},
        {"potion at 15 of 30",
         1,
         {{1}, {16}},
         {.hitpoints = 15},
         '2',
         {.hitpoints = 25},
         {{1}},
         "\nPotion\t    \nWas consumed.\n"},
        {"potion at 25 of 30",
         1,
         {{16}, {16}},
         {.hitpoints = 25},
         '1',
         {.hitpoints = 30},
         {{16}},
         "\nPotion\t    \nWas consumed.\n"},
        {"potion at 20 of 30 fills exactly",
         1,
         {{16}},
         {.hitpoints = 20},
         '1',
         {.hitpoints = 30},
         {},
         "\nPotion\t    \nWas consumed.\n"},
        {"potion at 30 of 30", 1, {{16}}, {}, '1', {}, {{16}}, "\nYour health is already full!\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        player.class_id = c.class_id;
        set_stats(player, c.start);
        fill_inventory(c.before);
        clear_console_events();
        run(std::string("1") + c.slot_key + " ");
        EXPECT_EQ(stats_of(player), c.after);
        EXPECT_EQ(describe(Inventory), describe(c.held_after));
        EXPECT_NE(console_text().find(c.message), std::string::npos) << console_text();
        EXPECT_EQ(pauses(), 1);
    }
}

// Equipping copies the names and descriptions shown beside the map; removing a ring names "None"
// but keeps its description.
TEST_F(InventoryMenu, EquippingSetsNamesAndRemovingARingClearsOnlyItsName) {
    fill_inventory({{7}, {12}, {17}});
    run("11 2 3 3 ");  // equip all three, then take the ring off again
    EXPECT_EQ(player.weapon_name, "Med_Staff  ");
    EXPECT_EQ(player.weapon_enchantment, "+10_Ether");
    EXPECT_EQ(player.armor_name, "Iron_Shield");
    EXPECT_EQ(player.armor_enchantment, "None");
    EXPECT_EQ(player.item_name, "None");
    EXPECT_EQ(player.item_enchantment, "+2_Health");
    EXPECT_EQ(player.max_hitpoints, 30);
}

// Removing a ring returns to the first screen; equipping stays on the Equip/Use screen.
TEST_F(InventoryMenu, RemovalReturnsToFirstScreenEquipStays) {
    fill_inventory({{17, true}, {18}});
    player.max_hitpoints = 32;
    run("11 ");
    EXPECT_NE(console_text_since_clear().find("Would you like to 1) Equip/Use"), std::string::npos);
    clear_console_events();
    run("12 ");
    EXPECT_NE(console_text_since_clear().find("What would you like to Equip/Use? 0 to Exit "),
              std::string::npos);
}

// Above-maximum health: the potion does nothing, prints nothing and stays.
TEST_F(InventoryMenu, PotionAboveMaximumHealthDoesNothing) {
    fill_inventory({{16}});
    player.hitpoints = 35;
    clear_console_events();
    run("11");
    EXPECT_EQ(player.hitpoints, 35);
    EXPECT_EQ(Inventory.size(), 1u);
    EXPECT_EQ(pauses(), 0);
    EXPECT_EQ(console_text().find("Potion\t    \n"), std::string::npos);
}

// Drinking recomputes the weight at once (the Equip/Use screen does not recompute it).
TEST_F(InventoryMenu, DrinkingRecomputesWeight) {
    fill_inventory({{1}, {16}});
    player.hitpoints = 5;
    run("12 ");
    EXPECT_EQ(player.carried_weight, 14);
    EXPECT_NE(console_text_since_clear().find("Your current weight is: 14 of 40"),
              std::string::npos);
}

// Keys that name no slot (beyond the list, below "0", an arrow key) are ignored with no message:
// an out-of-range index would read past the list.
TEST_F(InventoryMenu, KeysBeyondTheListAreIgnored) {
    for (const char* screen : {"1", "2"}) {
        SCOPED_TRACE(screen);
        SetUp();
        fill_inventory({{1}, {16}});
        player.hitpoints = 5;
        clear_console_events();
        script_keys(std::string(screen) + "3:/");
        script_key_codes({KEY_UP, KEY_LEFT});
        run("");
        EXPECT_EQ(describe(Inventory), describe(std::vector<Held>{{1}, {16}}));
        EXPECT_EQ(player.hitpoints, 5);
        EXPECT_EQ(pauses(), 0);
        EXPECT_EQ(clears(), 7);
    }
}

// An empty inventory prints the heading alone, and every slot key just redraws.
TEST_F(InventoryMenu, EmptyInventoryShowsHeadingAndIgnoresSlots) {
    run("1123");
    EXPECT_EQ(console_text_since_clear(),
              "Inventory:\nYou have $0 Gold.\nYour current weight is: 0 of 40\n\n"
              "\nWhat would you like to Equip/Use? 0 to Exit ");
    EXPECT_EQ(clears(), 5);
    EXPECT_EQ(pauses(), 0);
}

// The keys after "9" reach slots 10 and up.
TEST_F(InventoryMenu, KeyAfterNineReachesSlotTen) {
    std::vector<Held> held(9, Held{1});
    held.push_back({16});
    fill_inventory(held);
    player.hitpoints = 5;
    run("1: ");
    EXPECT_EQ(player.hitpoints, 15);
    EXPECT_EQ(Inventory.size(), 9u);
}

// Dropping: confirmation first, then the equipped check; only "y" or "Y" drops.
TEST_F(InventoryMenu, DropRules) {
    struct Case {
        const char* what;
        std::vector<Held> before;
        std::string keys;
        std::vector<Held> after;
        int weight_after;
        int pauses;
    };
    const Case cases[] = {
        {"y drops", {{1}, {16}}, "22y", {{1}}, 14, 0},
        {"Y drops", {{1}, {16}}, "21Y", {{16}}, 1, 0},
        {"n keeps", {{1}, {16}}, "22n", {{1}, {16}}, 15, 0},
        {"any other key keeps", {{1}, {16}}, "22\r", {{1}, {16}}, 15, 0},
        {"equipped is refused after the confirmation", {{1, true}}, "21y ", {{1, true}}, 14, 1},
        {"two drops in a row", {{1}, {11}, {16}}, "21y1y", {{16}}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        fill_inventory(c.before);
        clear_console_events();
        run(c.keys);
        EXPECT_EQ(describe(Inventory), describe(c.after));
        EXPECT_EQ(player.carried_weight, c.weight_after);
        EXPECT_EQ(pauses(), c.pauses);
        if (c.pauses == 1) {
            const std::string text = console_text();
            const auto question =
                text.find("\nAre you sure you wish to drop this item? (y)es or (n)o? ");
            const auto refusal = text.find("\nItem must be unequiped before dropping.\n");
            ASSERT_NE(refusal, std::string::npos);
            EXPECT_LT(question, refusal);
        }
    }
}

// Long scripted sessions of random keys: after every step at most one item per slot is
// equipped, every equipped bonus is counted exactly once and carried_weight is the list's sum.
TEST_F(InventoryMenu, InvariantsHoldAfterEveryStepOfARandomSession) {
    const std::string alphabet = "0111223456789:;y ";
    for (unsigned seed = 1; seed <= 4; ++seed) {
        const int class_id = seed % 2 == 0 ? 2 : 1;
        std::mt19937 keys_source(seed);
        std::string keys;
        for (int i = 0; i < 300; ++i) {
            keys.push_back(alphabet[keys_source() % alphabet.size()]);
        }
        for (std::size_t length = 1; length <= keys.size(); length += 5) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", keys " << length);
            SetUp();
            player.class_id = class_id;
            player.hitpoints = 7;
            fill_inventory({{16}, {1}, {6}, {17}, {11}, {19}, {12}, {16}, {18}, {7}, {16}});
            script_keys(keys.substr(0, length));
            run_until_input_ends([] {
                while (true) {
                    inventory_menu(player);
                }
            });
            const Stats base;
            Stats expected = base;
            int weapons = 0, shields = 0, rings = 0, weight = 0;
            for (const auto& item : Inventory) {
                weight += item.weight;
                if (!item.equipped) {
                    continue;
                }
                if (is_weapon(item)) {
                    ++weapons;
                    expected.weapon_damage_max += item.attack;
                    expected.max_ether += class_id == 2 ? item.defense : 0;
                } else if (is_shield(item)) {
                    ++shields;
                    expected.armor_rating += item.defense;
                } else if (is_health_ring(item)) {
                    ++rings;
                    expected.max_hitpoints += item.defense;
                } else if (is_ether_ring(item)) {
                    ++rings;
                    expected.max_ether += item.defense;
                }
            }
            EXPECT_LE(weapons, 1);
            EXPECT_LE(shields, 1);
            EXPECT_LE(rings, 1);
            EXPECT_EQ(player.carried_weight, weight);
            EXPECT_EQ(player.weapon_damage_max, expected.weapon_damage_max);
            EXPECT_EQ(player.max_ether, expected.max_ether);
            EXPECT_EQ(player.armor_rating, expected.armor_rating);
            EXPECT_EQ(player.max_hitpoints, expected.max_hitpoints);
            EXPECT_LE(player.hitpoints, player.max_hitpoints);
            EXPECT_LE(player.ether, player.max_ether);
        }
    }
}

// A key names the slot its code counts past "0", within the list; an arrow key names none even in
// a list long enough to reach its code (it would pick item 280 of a loaded 1000-item list).
TEST(SlotKeys, KeysNameSlotsWithinTheList) {
    const struct {
        int key;
        std::size_t count;
        int slot;
    } cases[] = {{'0', 2, 0},          {'2', 2, 2},           {'3', 2, -1},
                 {'/', 2, -1},         {'z', 1000, 74},       {KEY_UP, 1000, -1},
                 {KEY_DOWN, 1000, -1}, {KEY_RIGHT, 1000, -1}, {KEY_LEFT, 1000, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(slot_from_key(c.key, c.count), c.slot) << c.key << " of " << c.count;
    }
}
