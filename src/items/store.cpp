/*
 * Runs the general store as a small state machine: each screen function draws itself, reads a
 * choice and returns the screen to show next, until LEAVE ends the loop. A trade moves one item
 * between StoreStock and Inventory and its value between gold and shop_gold, so the sum of the two
 * purses stays the same. A list is shown before its slot is read, because the chosen number refers
 * to the order on screen. The carried weight is recomputed after each trade, since the next
 * purchase is tested against it.
 */
#include "items/store.h"

#include <cstddef>

#include "audio/engines.h"
#include "audio/music.h"
#include "items/inventory.h"
#include "items/item.h"
#include "player/player.h"
#include "shell/printing.h"

int shop_gold = 500;

void reset_store_globals() {
    shop_gold = 500;
}

namespace {

enum class Screen { TOP, BUY, SELL, LEAVE };

constexpr int STORE_CLASS_WARRIOR = 1;
constexpr int STORE_CLASS_WIZARD = 2;
constexpr int ID_GOLD_SWORD = 4;
constexpr int ID_MED_STAFF = 7;
constexpr int ID_RUSTY_SHLD = 11;
constexpr int ID_POTION = 16;
constexpr int ID_MED_HP_RING = 18;
constexpr int ID_WK_ETH_RING = 19;

void print_gold_and_weight() {
    print("Gold: $", gold, " / Shopkeeper's Gold: $", shop_gold, "\n");
    print("Your current weight is: ", player.carried_weight, " of ", player.max_weight, "\n\n");
}

// The slot a key names among `count` listed items; -1 after the refusal has been shown for a key
// that names none. 0 means "back".
int read_slot(std::size_t count) {
    const int slot = slot_from_key(read_key(), count);
    if (slot < 0) {
        print("\nInvalid Input\n");
        pause_screen();
        return -1;
    }
    return slot;
}

// The pause keeps the message on screen until a key is pressed; without it the next screen's clear
// would wipe it at once.
void refuse(const char* message) {
    print(message);
    pause_screen();
}

Screen top_menu() {
    clear_screen();
    print("Would you like to 1) Buy or 2) Sell? 0 to Exit: ");
    switch (read_key()) {
        case '0':
        case 0:
            clear_screen();
            return Screen::LEAVE;
        case '1':
            return Screen::BUY;
        case '2':
            return Screen::SELL;
        default:
            print("\nInvalid Input.\n", "\n");
            pause_screen();
            return Screen::TOP;
    }
}

Screen buy_screen() {
    clear_screen();
    show_store_list();
    print_gold_and_weight();
    print("What would you like to Buy? Or press 0 to Exit. ");
    const int slot = read_slot(StoreStock.size());
    if (slot < 0) {
        return Screen::BUY;
    }
    if (slot == 0) {
        return Screen::TOP;
    }
    // Slots count from 1 and the vector from 0, so slot 3 is StoreStock[2]. Slot 0 has to be
    // handled before this, or the subtraction would give a huge index.
    const std::size_t index = static_cast<std::size_t>(slot - 1);
    const Item s = StoreStock[index];
    // Weight is tested before price, so this message has to cover the case where both fail.
    // Reaching the limit exactly is allowed: with 86 carried of 100, an item of weight 14 passes
    // and one of 15 is refused.
    if (player.carried_weight + s.weight > player.max_weight) {
        refuse(gold < s.value ? "\nThis weighs too much and you cannot afford it.\n"
                              : "\nYou cannot carry that much weight.\n");
        return Screen::BUY;
    }
    if (gold < s.value) {
        refuse("\nYou cannot afford this item.\n");
        return Screen::BUY;
    }
    // Every refusal has returned by now, so nothing has changed hands when a purchase is turned
    // down.
    play_effect(world_sfx_engine, SFX_MONEY);
    gold -= s.value;
    shop_gold += s.value;
    Inventory.push_back(s);
    StoreStock.erase(StoreStock.begin() + static_cast<std::ptrdiff_t>(index));
    // The weight is summed from the Inventory, so this has to come after the item was added.
    recompute_carried_weight();
    return Screen::BUY;
}

Screen sell_screen() {
    clear_screen();
    show_inventory_list();
    print_gold_and_weight();
    print("What would you like to sell? 0 to Exit: ");
    const int slot = read_slot(Inventory.size());
    if (slot < 0) {
        return Screen::SELL;
    }
    if (slot == 0) {
        return Screen::TOP;
    }
    const std::size_t index = static_cast<std::size_t>(slot - 1);
    const Item s = Inventory[index];
    // The shopkeeper's gold is tested first, so an equipped item that is also too dear gets this
    // message and not the one about unequipping.
    if (shop_gold < s.value) {
        refuse("\nShopkeeper cannot afford this item.\n");
        return Screen::SELL;
    }
    // An equipped item never leaves the Inventory by a sale, so what is sold reaches the shelves
    // with its equipped flag off.
    if (s.equipped) {
        refuse("\nSorry, you'll have to unequip that item if you want to sell it.\n");
        return Screen::SELL;
    }
    play_effect(world_sfx_engine, SFX_MONEY);
    gold += s.value;
    shop_gold -= s.value;
    StoreStock.push_back(s);
    Inventory.erase(Inventory.begin() + static_cast<std::ptrdiff_t>(index));
    recompute_carried_weight();
    return Screen::SELL;
}

// The lookup is dereferenced without a test, so the id must be from 1 to 19. The shelf gets a
// copy, and the catalogue entry stays as it is.
void stock(int id) {
    StoreStock.push_back(*catalogue_item(id));
}

}  // namespace

// Regrouping comes before numbering, so each printed slot is the item's position plus one, as
// buy_screen expects.
void show_store_list() {
    group_items_by_kind(StoreStock);
    print("General Store:\n");
    int slot = 1;
    for (const auto& item : StoreStock) {
        print_item_line(slot++, item);
    }
}

void general_store() {
    Screen screen = Screen::TOP;
    while (screen != Screen::LEAVE) {
        switch (screen) {
            case Screen::TOP:
                screen = top_menu();
                break;
            case Screen::BUY:
                screen = buy_screen();
                break;
            case Screen::SELL:
                screen = sell_screen();
                break;
            // The loop condition stops before this case can run; it is here so that the switch
            // names every Screen.
            case Screen::LEAVE:
                break;
        }
    }
}

// A class id other than 1 or 2 gets just the six common items. The stocking order does not set the
// order between groups on screen, because the list is regrouped when shown. shop_gold is left
// alone here; reset_store_globals sets it.
void stock_store_for_new_game(int class_id) {
    StoreStock.clear();
    Inventory.clear();
    stock(ID_RUSTY_SHLD);
    stock(ID_MED_HP_RING);
    stock(ID_POTION);
    stock(ID_POTION);
    stock(ID_POTION);
    stock(ID_WK_ETH_RING);
    if (class_id == STORE_CLASS_WARRIOR) {
        stock(ID_GOLD_SWORD);
    }
    if (class_id == STORE_CLASS_WIZARD) {
        stock(ID_MED_STAFF);
    }
}
