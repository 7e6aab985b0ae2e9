#pragma once
// The whole game state a load may touch, as text: two snapshots compare equal only when no field
// changed. Also the saved part alone, written as a save file, to hold against a parsed record.

#include <sstream>
#include <string>
#include <vector>

#include "audio/engines.h"
#include "items/item.h"
#include "player/player.h"
#include "savegame/save_format.h"
#include "shell/console.h"
#include "shell/main_loop.h"
#include "story/story.h"
#include "world/area.h"

inline void describe_items(std::ostringstream& o, const std::vector<Item>& items) {
    for (const Item& i : items) {
        o << "  " << i.id << " '" << i.name << "' w" << i.weight << " a" << i.attack << " d"
          << i.defense << " v" << i.value << " '" << i.description << "' k" << i.kind
          << (i.equipped ? " equipped" : "") << "\n";
    }
}

inline std::string describe_whole_game() {
    const Player& p = player;
    std::ostringstream o;
#define FIELD(f) o << #f " = '" << p.f << "'\n"
    FIELD(battle_pending);
    FIELD(accuracy_per_level);
    FIELD(hp_per_level);
    FIELD(ether_per_level);
    FIELD(armor_per_level);
    FIELD(attack_max_per_level);
    FIELD(enchant_turns);
    FIELD(name);
    FIELD(hitpoints);
    FIELD(class_id);
    FIELD(carried_weight);
    FIELD(max_weight);
    FIELD(weapon_name);
    FIELD(weapon_damage_min);
    FIELD(weapon_damage_max);
    FIELD(weapon_enchantment);
    FIELD(weapon_grade);
    FIELD(armor_name);
    FIELD(armor_rating);
    FIELD(armor_enchantment);
    FIELD(armor_grade);
    FIELD(item_name);
    FIELD(item_enchantment);
    FIELD(battles_fought);
    FIELD(ether);
    FIELD(battle_gold);
    FIELD(class_name);
    FIELD(accuracy);
    FIELD(max_hitpoints);
    FIELD(xp);
    FIELD(xp_next_level);
    FIELD(level);
    FIELD(armor_boost);
    FIELD(class_reserve);
    FIELD(heal_amount);
    FIELD(rest_hp);
    FIELD(rest_ether);
    FIELD(spell_count);
    FIELD(max_ether);
    FIELD(ether_per_attack);
    FIELD(magic_effect_time);
    FIELD(burn_turns);
    FIELD(armor_boost_turns);
    FIELD(spell_damage_min);
    FIELD(spell_damage_max);
#undef FIELD
    o << "gold = " << gold << "\nAreaId = " << format_real(AreaId) << "\ncursor = " << map_cursor.x
      << "," << map_cursor.y << " " << map_cursor.width << "x" << map_cursor.height << " scene "
      << map_cursor.scene_area << "\nflags = " << special_music << funeral_done
      << equipment_received << intro_shown << mother_sent_in << "\nInventory:\n";
    describe_items(o, Inventory);
    o << "StoreStock:\n";
    describe_items(o, StoreStock);
    return o.str();
}

// The saved fields as they stand, in the file's form.
inline SaveRecord saved_part_of_game() {
    const Player& p = player;
    SaveRecord r{p.class_id,
                 p.name,
                 p.hitpoints,
                 p.ether,
                 p.class_name,
                 p.accuracy,
                 p.max_hitpoints,
                 p.xp,
                 p.xp_next_level,
                 p.level,
                 p.armor_rating,
                 p.spell_count,
                 p.max_ether,
                 p.weapon_name,
                 p.weapon_grade,
                 p.weapon_enchantment,
                 p.weapon_damage_min,
                 p.weapon_damage_max,
                 p.armor_name,
                 p.armor_grade,
                 p.armor_enchantment,
                 p.item_name,
                 p.class_reserve,
                 p.carried_weight,
                 p.max_weight,
                 gold,
                 AreaId,
                 map_cursor.x,
                 map_cursor.y,
                 special_music,
                 funeral_done,
                 equipment_received,
                 intro_shown,
                 mother_sent_in,
                 {},
                 {}};
    for (const Item& item : Inventory) {
        r.inventory.push_back({item.id, item.equipped});
    }
    for (const Item& item : StoreStock) {
        r.store_stock.push_back(item.id);
    }
    return r;
}
