#pragma once
// The whole game state that a load, a save or a scene may touch, one field per line, so that
// "nothing changed" is checked on every field at once by comparing two texts.

#include <sstream>
#include <string>
#include <vector>

#include "audio/engines.h"
#include "items/item.h"
#include "player/player.h"
#include "shell/console.h"
#include "shell/main_loop.h"
#include "story/story.h"
#include "world/area.h"

inline std::string describe_items(const std::vector<Item>& items) {
    std::ostringstream out;
    for (const Item& i : items) {
        out << "  " << i.id << " '" << i.name << "' w" << i.weight << " a" << i.attack << " d"
            << i.defense << " v" << i.value << " '" << i.description << "' k" << i.kind
            << (i.equipped ? " equipped" : "") << "\n";
    }
    return out.str();
}

// Every field of the record and every other global a load may touch, one per line.
inline std::string describe_game_state() {
    const Player& p = player;
    std::ostringstream o;
#define FIELD(f) o << #f " = " << p.f << "\n"
    FIELD(battle_pending);
    FIELD(accuracy_per_level);
    FIELD(hp_per_level);
    FIELD(ether_per_level);
    FIELD(armor_per_level);
    FIELD(attack_max_per_level);
    FIELD(enchant_turns);
    o << "name = '" << p.name << "'\n";
    FIELD(hitpoints);
    FIELD(class_id);
    FIELD(carried_weight);
    FIELD(max_weight);
    o << "weapon_name = '" << p.weapon_name << "'\n";
    FIELD(weapon_damage_min);
    FIELD(weapon_damage_max);
    o << "weapon_enchantment = '" << p.weapon_enchantment << "'\n";
    FIELD(weapon_grade);
    o << "armor_name = '" << p.armor_name << "'\n";
    FIELD(armor_rating);
    o << "armor_enchantment = '" << p.armor_enchantment << "'\n";
    FIELD(armor_grade);
    o << "item_name = '" << p.item_name << "'\n";
    o << "item_enchantment = '" << p.item_enchantment << "'\n";
    FIELD(battles_fought);
    FIELD(ether);
    FIELD(battle_gold);
    o << "class_name = '" << p.class_name << "'\n";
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
    o << "gold = " << gold << "\n";
    o << "AreaId = " << format_real(AreaId) << "\n";
    o << "cursor = " << map_cursor.x << "," << map_cursor.y << " " << map_cursor.width << "x"
      << map_cursor.height << " scene " << map_cursor.scene_area << "\n";
    o << "flags = special_music " << special_music << " funeral_done " << funeral_done
      << " equipment_received " << equipment_received << " intro_shown " << intro_shown
      << " mother_sent_in " << mother_sent_in << "\n";
    o << "Inventory:\n" << describe_items(Inventory);
    o << "StoreStock:\n" << describe_items(StoreStock);
    return o.str();
}
