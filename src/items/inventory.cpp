/*
 * Runs the inventory menu as a small state machine: each screen function draws itself, reads a key
 * and returns the screen to show next, until LEAVE ends the loop. Equipping writes an item's
 * bonuses straight into the Player's stats, so the old item's bonuses have to come off by the same
 * amounts. Listing the items also regroups the shared Inventory, which makes the slot numbers on
 * screen match its order. Using up or dropping an item recomputes the carried weight.
 */
#include "items/inventory.h"

#include <cstddef>

#include "items/item.h"
#include "shell/printing.h"

namespace {

enum class Screen { FIRST, EQUIP_USE, DROP, LEAVE };

void print_gold_and_weight(const Player& p) {
    print("You have $", gold, " Gold.\n");
    print("Your current weight is: ", p.carried_weight, " of ", p.max_weight, "\n\n");
}

void lower_to_max(int& current, int maximum) {
    if (current > maximum) {
        current = maximum;
    }
}

// Sets the flag last, after the equip functions have stripped the old items. Set earlier, it would
// make the new item look like one of those and be taken off again.
void announce_equipped(Item& s) {
    print("\n", s.name, "\nEquiped.\n");
    s.equipped = true;
    pause_screen();
}

// A weapon's attack raises the maximum damage, and for class 2 its defense raises the maximum
// ether. Replacing attack 3 with attack 5 at a maximum damage of 10 goes to 7 and then to 12.
void equip_weapon(Player& p, Item& s) {
    for (auto& w : Inventory) {
        if (is_weapon(w) && w.equipped) {
            if (p.class_id == 2) {
                p.max_ether -= w.defense;
            }
            p.weapon_damage_max -= w.attack;
            w.equipped = false;
        }
    }
    p.weapon_name = s.name;
    p.weapon_enchantment = s.description;
    p.weapon_damage_max += s.attack;
    if (p.class_id == 2) {
        p.max_ether += s.defense;
        // Ether is trimmed only after the new bonus is in, so a swap between weapons with equal
        // bonuses costs none.
        lower_to_max(p.ether, p.max_ether);
    }
    announce_equipped(s);
}

void equip_shield(Player& p, Item& s) {
    for (auto& h : Inventory) {
        if (is_shield(h) && h.equipped) {
            p.armor_rating -= h.defense;
            h.equipped = false;
        }
    }
    p.armor_name = s.name;
    p.armor_enchantment = s.description;
    p.armor_rating += s.defense;
    announce_equipped(s);
}

void equip_ring(Player& p, Item& s) {
    // Only one ring is worn at a time: a new ring of either kind takes off both health and ether
    // rings.
    for (auto& r : Inventory) {
        if (is_health_ring(r) && r.equipped) {
            p.max_hitpoints -= r.defense;
            // The trim happens before the new ring's bonus is added. At 50 of 50 with a +10 ring,
            // changing to another +10 health ring gives 40 of 40 and then 40 of 50.
            lower_to_max(p.hitpoints, p.max_hitpoints);
            r.equipped = false;
        }
        if (is_ether_ring(r) && r.equipped) {
            p.max_ether -= r.defense;
            lower_to_max(p.ether, p.max_ether);
            r.equipped = false;
        }
    }
    p.item_name = s.name;
    p.item_enchantment = s.description;
    if (is_health_ring(s)) {
        p.max_hitpoints += s.defense;
    }
    if (is_ether_ring(s)) {
        p.max_ether += s.defense;
    }
    announce_equipped(s);
}

// Above-maximum health (which no rule of the game produces) is left alone: the potion is kept.
void drink_potion(Player& p, std::size_t index) {
    const Item s = Inventory[index];
    if (p.hitpoints == p.max_hitpoints) {
        print("\nYour health is already full!\n");
        pause_screen();
        return;
    }
    if (p.hitpoints > p.max_hitpoints) {
        return;
    }
    // Fills up when the potion covers the gap: with a maximum of 50 and a potion of 25, 30 becomes
    // 50 while 20 becomes 45.
    if (p.hitpoints >= p.max_hitpoints - s.defense) {
        p.hitpoints = p.max_hitpoints;
    } else {
        p.hitpoints += s.defense;
    }
    print("\n", s.name, "\nWas consumed.\n");
    // Erasing moves the later items down and invalidates references to this item and those after
    // it, so a caller must not use its own reference afterwards.
    Inventory.erase(Inventory.begin() + static_cast<std::ptrdiff_t>(index));
    recompute_carried_weight();
    pause_screen();
}

// Only rings come off; an equipped weapon or shield stays until another of its kind replaces it.
void remove_equipped(Player& p, Item& s) {
    if (is_ether_ring(s)) {
        print("\n", s.name, "\nHas been removed.\n");
        p.max_ether -= s.defense;
        lower_to_max(p.ether, p.max_ether);
        p.item_name = "None";
        s.equipped = false;
    }
    if (is_health_ring(s)) {
        print("\n", s.name, "\nHas been removed.\n");
        p.max_hitpoints -= s.defense;
        lower_to_max(p.hitpoints, p.max_hitpoints);
        p.item_name = "None";
        s.equipped = false;
    }
    // Kinds from 2.0 to 2.9 count as rings here; any other kind gets the refusal and stays
    // equipped.
    if (s.kind < 2.0f || s.kind > 2.9f) {
        print("\nThis item is already equiped and cannot be unequiped.\n");
    }
    pause_screen();
}

Screen first_screen(Player& p) {
    clear_screen();
    // Refreshed before drawing so that the weight line matches the present items.
    recompute_carried_weight();
    show_inventory_list();
    print_gold_and_weight(p);
    print("\nWould you like to 1) Equip/Use 2) Drop 0) Exit ");
    switch (read_key()) {
        case '0':
            return Screen::LEAVE;
        case '1':
            return Screen::EQUIP_USE;
        case '2':
            return Screen::DROP;
        default:
            return Screen::FIRST;
    }
}

Screen equip_use_screen(Player& p) {
    clear_screen();
    show_inventory_list();
    print_gold_and_weight(p);
    print("\nWhat would you like to Equip/Use? 0 to Exit ");
    // Read after the list is drawn, because drawing may reorder Inventory and the slot refers to
    // the order on screen.
    const int slot = slot_from_key(read_key(), Inventory.size());
    if (slot < 0) {
        return Screen::EQUIP_USE;
    }
    if (slot == 0) {
        return Screen::FIRST;
    }
    const std::size_t index = static_cast<std::size_t>(slot - 1);
    Item& s = Inventory[index];
    // Choosing an equipped item means taking it off, so this test comes before the equip branches
    // and keeps a bonus from being added twice.
    if (s.equipped) {
        remove_equipped(p, s);
        return Screen::FIRST;
    }
    if (is_weapon(s)) {
        equip_weapon(p, s);
    } else if (is_shield(s)) {
        equip_shield(p, s);
    } else if (is_ring_to_equip(s)) {
        equip_ring(p, s);
    } else if (is_potion(s)) {
        drink_potion(p, index);
    }
    return Screen::EQUIP_USE;
}

// The confirmation comes before the equipped check, so an equipped item is refused only after
// the player has said yes.
Screen drop_screen(Player& p) {
    clear_screen();
    show_inventory_list();
    print_gold_and_weight(p);
    print("\nWhat would you like to Drop? 0 to Exit ");
    const int slot = slot_from_key(read_key(), Inventory.size());
    if (slot < 0) {
        return Screen::DROP;
    }
    if (slot == 0) {
        return Screen::FIRST;
    }
    print("\nAre you sure you wish to drop this item? (y)es or (n)o? ");
    const int answer = read_key();
    if (answer != 'y' && answer != 'Y') {
        return Screen::DROP;
    }
    const std::size_t index = static_cast<std::size_t>(slot - 1);
    if (Inventory[index].equipped) {
        print("\nItem must be unequiped before dropping.\n");
        pause_screen();
        return Screen::DROP;
    }
    // Only unequipped items get this far, so no stat bonus has to be taken back along with the
    // item.
    Inventory.erase(Inventory.begin() + static_cast<std::ptrdiff_t>(index));
    recompute_carried_weight();
    return Screen::DROP;
}

}  // namespace

// Gives 0 for exit, 1 to count for an item and -1 for any other key. The slot is the key's
// distance from '0', so with more than 9 items the characters after '9' reach further: with 12
// items, ':' is slot 10.
int slot_from_key(int key, std::size_t count) {
    const int slot = key - '0';
    if (key >= FIRST_NON_CHARACTER_KEY || slot < 0 || slot > static_cast<int>(count)) {
        return -1;
    }
    return slot;
}

// The total goes into the global player, so the menu shows the fresh weight only when its p is
// that same record.
void recompute_carried_weight() {
    int total = 0;
    for (const auto& item : Inventory) {
        total += item.weight;
    }
    player.carried_weight = total;
}

void show_inventory_list() {
    // Reorders the vector itself, not a copy, so indexes or references to items taken before this
    // call may mean other items afterwards.
    group_items_by_kind(Inventory);
    print("Inventory:\n");
    int slot = 1;
    for (const auto& item : Inventory) {
        set_text_color(item.equipped ? 9 : 15);
        print_item_line(slot++, item);
        set_text_color(15);
    }
}

void inventory_menu(Player& p) {
    Screen screen = Screen::FIRST;
    while (screen != Screen::LEAVE) {
        switch (screen) {
            case Screen::FIRST:
                screen = first_screen(p);
                break;
            case Screen::EQUIP_USE:
                screen = equip_use_screen(p);
                break;
            case Screen::DROP:
                screen = drop_screen(p);
                break;
            case Screen::LEAVE:
                break;
        }
    }
}
