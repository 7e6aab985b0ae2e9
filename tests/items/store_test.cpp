#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "audio/music.h"
#include "item_fixtures.h"
#include "items/inventory.h"
#include "items/item.h"
#include "items/store.h"
#include "platform/console.h"
#include "support/scripted_run.h"

namespace {

constexpr int WORLD_SFX = 1;

class GeneralStore : public ::testing::Test {
  protected:
    void SetUp() override {
        player = Player{};
        player.class_id = 1;
        player.max_weight = 40;
        gold = 0;
        shop_gold = 500;
        Inventory.clear();
        StoreStock.clear();
        clear_console_events();
        clear_sound_calls();
    }
    static void set_inventory(const std::vector<Held>& held) {
        Inventory = items_from(held);
        recompute_carried_weight();
    }
    // Runs the store on the scripted keys until they run out.
    static void run(const std::string& keys) {
        script_keys(keys);
        EXPECT_TRUE(run_until_input_ends(general_store));
    }
};

}  // namespace

// The first stock for each class, in the order the store lists it; both lists emptied first.
TEST_F(GeneralStore, FirstStockOfANewGameByClass) {
    struct Case {
        int class_id;
        std::vector<Held> appended;
        std::vector<Held> listed;
    };
    const std::vector<Held> common = {{11}, {18}, {16}, {16}, {16}, {19}};
    const Case cases[] = {
        {1, {{11}, {18}, {16}, {16}, {16}, {19}, {4}}, {{4}, {11}, {18}, {19}, {16}, {16}, {16}}},
        {2, {{11}, {18}, {16}, {16}, {16}, {19}, {7}}, {{7}, {11}, {18}, {19}, {16}, {16}, {16}}},
        {3, common, {{11}, {18}, {19}, {16}, {16}, {16}}},
        {4, common, {{11}, {18}, {19}, {16}, {16}, {16}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.class_id);
        Inventory = items_from({{1, true}});
        StoreStock = items_from({{5}, {15}});
        stock_store_for_new_game(c.class_id);
        EXPECT_TRUE(Inventory.empty());
        EXPECT_EQ(describe(StoreStock), describe(c.appended));
        group_items_by_kind(StoreStock);
        EXPECT_EQ(describe(StoreStock), describe(c.listed));
    }
}

// The buy screen of a new Warrior, heading, lines, gold and weight, exactly.
TEST_F(GeneralStore, BuyScreenListsTheRegroupedStock) {
    stock_store_for_new_game(1);
    set_inventory({{2}});
    run("1");
    EXPECT_EQ(console_text_since_clear(),
              "General Store:\n"
              "Slot[1]: Gold_Sword : Wght:  22 Att:  20 Def:   0 Val: 1000 Desc: None\n"
              "Slot[2]: Rusty_Shld : Wght:  10 Att:   0 Def:   4 Val:  100 Desc: None\n"
              "Slot[3]: Med_HP_Ring: Wght:   1 Att:   0 Def:   5 Val:  200 Desc: +5_Health\n"
              "Slot[4]: Wk_Eth_Ring: Wght:   1 Att:   0 Def:  10 Val:   60 Desc: +10_Ether\n"
              "Slot[5]: Potion\t    : Wght:   1 Att:   0 Def:  10 Val:   15 Desc: 10_Health\n"
              "Slot[6]: Potion\t    : Wght:   1 Att:   0 Def:  10 Val:   15 Desc: 10_Health\n"
              "Slot[7]: Potion\t    : Wght:   1 Att:   0 Def:  10 Val:   15 Desc: 10_Health\n"
              "Gold: $0 / Shopkeeper's Gold: $500\n"
              "Your current weight is: 16 of 40\n\n"
              "What would you like to Buy? Or press 0 to Exit. ");
    EXPECT_EQ(text_in_colour(9), "");
}

// The order of the store's tests: a check run out of order shows the wrong message, and any
// refusal that still moves gold or items, or plays the money sound, is caught.
TEST_F(GeneralStore, DecisionOrder) {
    struct Case {
        const char* what;
        std::vector<Held> inventory;
        std::vector<Held> stock;
        int gold, shop_gold;
        std::string keys;     // screen, slot (and a key for the pause after a refusal)
        const char* refusal;  // null for a completed trade
        int gold_after, shop_gold_after;
        std::vector<Held> inventory_after, stock_after;
    };
    const Case cases[] = {
        {"new Warrior: the weight passes, the gold does not",
         {{2}},
         {{4}},
         0,
         500,
         "11 ",
         "\nYou cannot afford this item.\n",
         0,
         500,
         {{2}},
         {{4}}},
        {"too heavy, gold enough",
         {{2}, {13}},
         {{12}},
         1000,
         500,
         "11 ",
         "\nYou cannot carry that much weight.\n",
         1000,
         500,
         {{2}, {13}},
         {{12}}},
        {"too heavy and too dear",
         {{2}, {13}},
         {{12}},
         100,
         500,
         "11 ",
         "\nThis weighs too much and you cannot afford it.\n",
         100,
         500,
         {{2}, {13}},
         {{12}}},
        {"reaching the weight limit exactly",
         {{1}, {13}},
         {{12}},
         300,
         500,
         "11",
         nullptr,
         0,
         800,
         {{1}, {13}, {12}},
         {}},
        {"exact gold buys", {}, {{16}, {17}}, 50, 500, "11", nullptr, 0, 550, {{17}}, {{16}}},
        {"shopkeeper short",
         {{4}},
         {},
         0,
         500,
         "21 ",
         "\nShopkeeper cannot afford this item.\n",
         0,
         500,
         {{4}},
         {}},
        {"shopkeeper short and item equipped",
         {{4, true}},
         {},
         0,
         500,
         "21 ",
         "\nShopkeeper cannot afford this item.\n",
         0,
         500,
         {{4, true}},
         {}},
        {"equipped",
         {{1, true}, {2}},
         {},
         0,
         500,
         "21 ",
         "\nSorry, you'll have to unequip that item if you want to sell it.\n",
         0,
         500,
         {{1, true}, {2}},
         {}},
        {"sale at full value",
         {{1}, {2, true}},
         {{16}},
         7,
         500,
         "21",
         nullptr,
         107,
         400,
         {{2, true}},
         {{16}, {1}}},
        {"shopkeeper's exact gold buys", {{5}}, {}, 0, 2000, "21", nullptr, 2000, 0, {}, {{5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        set_inventory(c.inventory);
        StoreStock = items_from(c.stock);
        gold = c.gold;
        shop_gold = c.shop_gold;
        clear_console_events();
        run(c.keys);
        EXPECT_EQ(gold, c.gold_after);
        EXPECT_EQ(shop_gold, c.shop_gold_after);
        EXPECT_EQ(describe(Inventory), describe(c.inventory_after));
        EXPECT_EQ(describe(StoreStock), describe(c.stock_after));
        int weight = 0;
        for (const auto& item : Inventory) {
            weight += item.weight;
        }
        EXPECT_EQ(player.carried_weight, weight);
        const std::string text = console_text();
        if (c.refusal != nullptr) {
            EXPECT_NE(text.find(std::string(c.refusal) + "Press any key"), std::string::npos)
                << text;
            EXPECT_EQ(pauses(), 1);
            EXPECT_TRUE(files_played(WORLD_SFX).empty());
        } else {
            EXPECT_EQ(pauses(), 0);
            EXPECT_EQ(files_played(WORLD_SFX), std::vector<std::string>{SFX_MONEY});
        }
    }
}

// Buying the last item empties the stock; the list is then the heading alone and every slot
// key is refused without reading past the list.
TEST_F(GeneralStore, BuyingTheLastItemLeavesAnEmptyStock) {
    StoreStock = items_from({{16}});
    gold = 20;
    run("111");
    EXPECT_TRUE(StoreStock.empty());
    EXPECT_EQ(describe(Inventory), "16 ");
    EXPECT_EQ(gold, 5);
    EXPECT_EQ(player.carried_weight, 1);
    EXPECT_EQ(console_text_since_clear(),
              "General Store:\nGold: $5 / Shopkeeper's Gold: $515\n"
              "Your current weight is: 1 of 40\n\n"
              "What would you like to Buy? Or press 0 to Exit. "
              "\nInvalid Input\nPress any key to continue . . . ");
}

// Slot keys beyond either list, below "0" or an arrow key: "Invalid Input", a pause, nothing
// moved.
TEST_F(GeneralStore, KeysThatNameNoSlotAreRefused) {
    for (const char* screen : {"1", "2"}) {
        SCOPED_TRACE(screen);
        SetUp();
        set_inventory({{1}});
        StoreStock = items_from({{16}});
        gold = 100;
        script_keys(std::string(screen) + "2 : / ");
        script_key_codes({KEY_LEFT, ' '});
        run("");
        EXPECT_EQ(pauses(), 4);
        EXPECT_EQ(describe(Inventory), "1 ");
        EXPECT_EQ(describe(StoreStock), "16 ");
        EXPECT_EQ(gold, 100);
        EXPECT_TRUE(sound_calls().empty());
    }
}

// A sold item stays in the stock and is bought back at the price it fetched; each trade plays
// the money sound once.
TEST_F(GeneralStore, SellingBackAndBuyingBackAtFullValue) {
    set_inventory({{1, true}, {2}});
    player.weapon_damage_max = 9;
    run("21 ");  // Rusty_Sword is equipped: refused
    EXPECT_EQ(shop_gold, 500);
    // Equip the Iron sword instead, then sell the Rusty one.
    script_keys("12 00");
    inventory_menu(player);
    EXPECT_EQ(describe(Inventory), "1 2* ");
    clear_console_events();
    run("21");
    EXPECT_NE(text_in_colour(9).find("Slot[2]: Iron_Sword "), std::string::npos)
        << "the sell screen shows the equipped sword in blue";
    EXPECT_EQ(gold, 100);
    EXPECT_EQ(shop_gold, 400);
    EXPECT_EQ(describe(StoreStock), "1 ");
    run("11");
    EXPECT_EQ(gold, 0);
    EXPECT_EQ(shop_gold, 500);
    EXPECT_EQ(describe(Inventory), "2* 1 ");
    EXPECT_TRUE(StoreStock.empty());
    EXPECT_EQ(files_played(WORLD_SFX), (std::vector<std::string>{SFX_MONEY, SFX_MONEY}));
}

// The top menu: "0" and a function key's first code (0) leave after a clear; other keys are
// refused with their message; "0" on a trade screen returns to the top menu.
TEST_F(GeneralStore, TopMenuKeys) {
    script_keys("x 10200");
    EXPECT_FALSE(run_until_input_ends(general_store));
    const std::string top = "Would you like to 1) Buy or 2) Sell? 0 to Exit: ";
    EXPECT_NE(console_text().find(top + "\nInvalid Input.\n\nPress any key to continue . . . \n"),
              std::string::npos);
    EXPECT_EQ(console_events().back().kind, ConsoleEvent::CLEAR);
    EXPECT_EQ(clears(), 7);
    clear_console_events();
    script_key_codes({0});
    EXPECT_FALSE(run_until_input_ends(general_store));
    EXPECT_EQ(clears(), 2);
}

// The shopkeeper's gold belongs to the run: a new game's stocking leaves it as trading left it.
TEST_F(GeneralStore, ShopGoldCarriesOverToANewGame) {
    set_inventory({{3}});
    run("21");
    EXPECT_EQ(shop_gold, 0);
    stock_store_for_new_game(2);
    EXPECT_EQ(shop_gold, 0);
}

// An arrow key is one unrecognised key on every store screen: the same single refusal as a stray
// letter, the same draws and sounds. (Read as two keys, the top menu said "Invalid Input." twice.)
TEST_F(GeneralStore, ArrowKeysAreRefusedOnceLikeAStrayLetter) {
    set_inventory({{1}});
    StoreStock = items_from({{16}});
    gold = 100;
    const auto visit = [](int stray) {
        clear_console_events();
        clear_sound_calls();
        const std::size_t drawn_before = draw_requests().size();
        script_key_codes({stray, ' ', '1', stray, ' ', '0', '2', stray, ' ', '0', '0'});
        EXPECT_FALSE(run_until_input_ends(general_store));
        std::string sounds;
        for (const SoundCall& call : sound_calls()) {
            sounds += call.op + " " + call.file + "\n";
        }
        return std::tuple{console_transcript(), sounds, draw_requests().size() - drawn_before};
    };
    const auto by_letter = visit('x');
    for (const int arrow : {KEY_UP, KEY_DOWN, KEY_RIGHT, KEY_LEFT}) {
        EXPECT_EQ(visit(arrow), by_letter) << arrow;
    }
    const std::string& screens = std::get<0>(by_letter);
    EXPECT_EQ(screens.find("Invalid Input."), screens.rfind("Invalid Input."));
    EXPECT_EQ(describe(Inventory), "1 ");
    EXPECT_EQ(gold, 100);
}
