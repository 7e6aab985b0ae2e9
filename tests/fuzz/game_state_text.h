#pragma once
// The saved part of the game alone, written as a save file, to hold against a parsed record (the
// whole state as text is in support/game_state.h).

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
#include "support/game_state.h"
#include "world/area.h"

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
