#include "invariants.h"

#include "combat/monster.h"
#include "items/item.h"
#include "items/store.h"
#include "player/player.h"
#include "world/area.h"

// What must hold at every read of input, once a game is in play, and why:
//
// - The player stands on one of the nine areas, inside its 30 x 20 grid. Loads refuse any other
//   area or cell, and every step is bounded by the grid. This and the shopkeeper's gold are all
//   that holds after loading a file the game did not write: such a file may hold any numbers.
// - carried_weight is the sum of the Inventory's weights: every change of the Inventory
//   (purchase, sale, drop, potion, the mother's gift, a new game, a load) recomputes it or, for a
//   load, takes it from a file that was written while it held.
// - At most one weapon, one shield and one ring (health or ether) are equipped: equipping one
//   takes off any other of its kind. An equipped item's name is the one its slot shows
//   (weapon_name, armor_name, item_name).
// - Every Inventory and StoreStock item is its catalogue entry (only `equipped` is the item's
//   own): items are copied whole and rebuilt from the catalogue on load.
// - Neither `gold` nor `shop_gold` is negative: every purchase and sale first compares the price
//   with the payer's gold, and rewards only add.
// - hitpoints <= max_hitpoints: potions, rests and rings cap at the maximum, and removing a
//   health ring lowers hitpoints with the maximum. Outside battle hitpoints are above 0; in
//   battle damage may take them to 0 or below, as that is how a defeat is found at the top of
//   the next pass (the game-over box is shown while the monster still exists).
// - ether <= max_ether, except for the Ninja: the hidden class starts with 70 ether of 20 by
//   design, and nothing lowers ether to the maximum until a rest or a ring change does.
//   ether is never negative: every spell first checks its cost.
std::vector<std::string> broken_invariants(const RunFacts& facts) {
    std::vector<std::string> broken;
    const auto fail = [&](std::string what) { broken.push_back(std::move(what)); };
    const Player& p = player;

    if (shop_gold < 0) {
        fail("shop_gold is " + std::to_string(shop_gold));
    }
    if (!facts.in_play) {
        return broken;
    }
    if (!is_known_area(AreaId)) {
        fail("AreaId is not one of the nine areas");
    }
    if (map_cursor.x < 0 || map_cursor.x >= 30 || map_cursor.y < 0 || map_cursor.y >= 20) {
        fail("player off the grid at " + std::to_string(map_cursor.x) + "," +
             std::to_string(map_cursor.y));
    }
    if (facts.foreign_saves) {
        return broken;
    }
    if (gold < 0) {
        fail("gold is " + std::to_string(gold));
    }

    int weight = 0;
    int weapons = 0;
    int shields = 0;
    int rings = 0;
    for (const Item& item : Inventory) {
        weight += item.weight;
        if (item.equipped) {
            weapons += is_weapon(item) ? 1 : 0;
            shields += is_shield(item) ? 1 : 0;
            rings += is_ring_to_equip(item) ? 1 : 0;
        }
    }
    if (weight != p.carried_weight) {
        fail("carried_weight is " + std::to_string(p.carried_weight) + ", the items weigh " +
             std::to_string(weight));
    }
    for (const Item& item : Inventory) {
        if (!item.equipped) {
            continue;
        }
        const std::string& slot = is_weapon(item)          ? p.weapon_name
                                  : is_shield(item)        ? p.armor_name
                                  : is_ring_to_equip(item) ? p.item_name
                                                           : item.name;
        if (slot != item.name) {
            fail("equipped '" + item.name + "' but its slot names '" + slot + "'");
        }
    }
    if (weapons > 1 || shields > 1 || rings > 1) {
        fail("equipped: " + std::to_string(weapons) + " weapons, " + std::to_string(shields) +
             " shields, " + std::to_string(rings) + " rings");
    }
    const auto check_items = [&](const std::vector<Item>& items, const char* list) {
        for (const Item& item : items) {
            const Item* entry = catalogue_item(item.id);
            if (entry == nullptr || item.name != entry->name || item.weight != entry->weight ||
                item.attack != entry->attack || item.defense != entry->defense ||
                item.value != entry->value || item.kind != entry->kind) {
                fail(std::string(list) + " item " + std::to_string(item.id) + " '" + item.name +
                     "' is not its catalogue entry");
            }
            if (std::string(list) == "StoreStock" && item.equipped) {
                fail("StoreStock item '" + item.name + "' is equipped");
            }
        }
    };
    check_items(Inventory, "Inventory");
    check_items(StoreStock, "StoreStock");

    if (p.hitpoints > p.max_hitpoints) {
        fail("hitpoints " + std::to_string(p.hitpoints) + " above max_hitpoints " +
             std::to_string(p.max_hitpoints));
    }
    if (current_monster == nullptr && p.hitpoints <= 0) {
        fail("hitpoints " + std::to_string(p.hitpoints) + " outside battle");
    }
    if (p.class_id != 4 && p.ether > p.max_ether) {
        fail("ether " + std::to_string(p.ether) + " above max_ether " +
             std::to_string(p.max_ether));
    }
    if (p.ether < 0) {
        fail("ether is " + std::to_string(p.ether));
    }
    return broken;
}
