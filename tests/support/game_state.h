#pragma once
// The whole game state that a load, a save or a scene may touch, one field per line, so that
// "nothing changed" is checked on every field at once by comparing two texts.

#include <sstream>
#include <string>
#include <vector>

#include "audio/engines.h"
#include "items/item.h"
#include "player/player.h"
#include "savegame/save_fields.h"
#include "shell/main_loop.h"
#include "shell/printing.h"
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

inline void describe_saved_value(std::ostream& o, const std::string& value) {
    o << "'" << value << "'";
}

inline void describe_saved_value(std::ostream& o, double value) {
    o << format_real(value);
}

inline void describe_saved_value(std::ostream& o, const std::vector<Item>& items) {
    o << "\n" << describe_items(items);
}

template <class Value>
void describe_saved_value(std::ostream& o, const Value& value) {
    o << value;
}

// Every saved field (the save table's) and every other global a load may touch, one per line.
inline std::string describe_game_state() {
    std::ostringstream o;
    for_each_save_field([&](const auto& field) {
        o << field.name << " = ";
        describe_saved_value(o, *field.in_game);
        o << "\n";
    });
    const Player& p = player;
#define FIELD(f) o << #f " = " << p.f << "\n"
    FIELD(battle_pending);
    FIELD(accuracy_per_level);
    FIELD(hp_per_level);
    FIELD(ether_per_level);
    FIELD(armor_per_level);
    FIELD(attack_max_per_level);
    FIELD(enchant_turns);
    o << "item_enchantment = '" << p.item_enchantment << "'\n";
    FIELD(battles_fought);
    FIELD(battle_gold);
    FIELD(armor_boost);
    FIELD(heal_amount);
    FIELD(rest_hp);
    FIELD(rest_ether);
    FIELD(ether_per_attack);
    FIELD(magic_effect_time);
    FIELD(burn_turns);
    FIELD(armor_boost_turns);
    FIELD(spell_damage_min);
    FIELD(spell_damage_max);
#undef FIELD
    o << "cursor = " << map_cursor.width << "x" << map_cursor.height << " scene "
      << map_cursor.scene_area << "\n";
    return o.str();
}
