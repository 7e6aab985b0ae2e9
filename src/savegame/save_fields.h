#pragma once
// The fields of a save file, listed once, in file order: each one's name, its kind (which says
// how it is written and what the reader accepts), its limits, and where it lives in the game.
// The writer and the reader (save_format.cpp), the capture and the apply (below) and the tests
// all walk this one table.

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "audio/engines.h"
#include "items/item.h"
#include "player/player.h"
#include "savegame/save_format.h"
#include "shell/main_loop.h"
#include "story/story.h"
#include "world/area.h"
#include "world/area_maps.h"

// A whole number within low to high.
struct SavedNumber {
    std::string_view name;
    int SaveRecord::*in_record;
    int* in_game;
    int low = -MAX_SAVED_NUMBER;
    int high = MAX_SAVED_NUMBER;
};

// 0 or 1.
struct SavedFlag {
    std::string_view name;
    bool SaveRecord::*in_record;
    bool* in_game;
};

// The rest of the line, blanks and all.
struct SavedText {
    std::string_view name;
    std::string SaveRecord::*in_record;
    std::string* in_game;
};

// A decimal number within the range of a float.
struct SavedGrade {
    std::string_view name;
    float SaveRecord::*in_record;
    float* in_game;
};

// A decimal number that is one of the nine areas.
struct SavedArea {
    std::string_view name;
    double SaveRecord::*in_record;
    double* in_game;
};

// A count of 0 to MAX_SAVED_ITEMS, then each item's catalogue number and its equipped flag.
struct SavedItems {
    std::string_view name;
    std::vector<SavedItem> SaveRecord::*in_record;
    std::vector<Item>* in_game;
};

// A count of 0 to MAX_SAVED_ITEMS, then each item's catalogue number: these are never equipped.
struct SavedStock {
    std::string_view name;
    std::vector<int> SaveRecord::*in_record;
    std::vector<Item>* in_game;
};

inline constexpr std::tuple SAVE_FIELDS{
    SavedNumber{"class_id", &SaveRecord::class_id, &player.class_id},
    SavedText{"name", &SaveRecord::name, &player.name},
    SavedNumber{"hitpoints", &SaveRecord::hitpoints, &player.hitpoints},
    SavedNumber{"ether", &SaveRecord::ether, &player.ether},
    SavedText{"class_name", &SaveRecord::class_name, &player.class_name},
    SavedNumber{"accuracy", &SaveRecord::accuracy, &player.accuracy},
    SavedNumber{"max_hitpoints", &SaveRecord::max_hitpoints, &player.max_hitpoints},
    SavedNumber{"xp", &SaveRecord::xp, &player.xp},
    SavedNumber{"xp_next_level", &SaveRecord::xp_next_level, &player.xp_next_level},
    SavedNumber{"level", &SaveRecord::level, &player.level},
    SavedNumber{"armor_rating", &SaveRecord::armor_rating, &player.armor_rating},
    SavedNumber{"spell_count", &SaveRecord::spell_count, &player.spell_count},
    SavedNumber{"max_ether", &SaveRecord::max_ether, &player.max_ether},
    SavedText{"weapon_name", &SaveRecord::weapon_name, &player.weapon_name},
    SavedGrade{"weapon_grade", &SaveRecord::weapon_grade, &player.weapon_grade},
    SavedText{"weapon_enchantment", &SaveRecord::weapon_enchantment, &player.weapon_enchantment},
    SavedNumber{"weapon_damage_min", &SaveRecord::weapon_damage_min, &player.weapon_damage_min},
    SavedNumber{"weapon_damage_max", &SaveRecord::weapon_damage_max, &player.weapon_damage_max},
    SavedText{"armor_name", &SaveRecord::armor_name, &player.armor_name},
    SavedGrade{"armor_grade", &SaveRecord::armor_grade, &player.armor_grade},
    SavedText{"armor_enchantment", &SaveRecord::armor_enchantment, &player.armor_enchantment},
    SavedText{"item_name", &SaveRecord::item_name, &player.item_name},
    SavedNumber{"class_reserve", &SaveRecord::class_reserve, &player.class_reserve},
    SavedNumber{"carried_weight", &SaveRecord::carried_weight, &player.carried_weight},
    SavedNumber{"max_weight", &SaveRecord::max_weight, &player.max_weight},
    SavedNumber{"gold", &SaveRecord::gold, &gold},
    SavedArea{"area_id", &SaveRecord::area_id, &AreaId},
    SavedNumber{"x", &SaveRecord::x, &map_cursor.x, 0, GRID_WIDTH - 1},
    SavedNumber{"y", &SaveRecord::y, &map_cursor.y, 0, GRID_HEIGHT - 1},
    SavedFlag{"special_music", &SaveRecord::special_music, &special_music},
    SavedFlag{"funeral_done", &SaveRecord::funeral_done, &funeral_done},
    SavedFlag{"equipment_received", &SaveRecord::equipment_received, &equipment_received},
    SavedFlag{"intro_shown", &SaveRecord::intro_shown, &intro_shown},
    SavedFlag{"mother_sent_in", &SaveRecord::mother_sent_in, &mother_sent_in},
    SavedItems{"inventory", &SaveRecord::inventory, &Inventory},
    SavedStock{"store_stock", &SaveRecord::store_stock, &StoreStock},
};

// Calls `visit` with each field of SAVE_FIELDS in file order.
template <class Visit>
constexpr void for_each_save_field(Visit&& visit) {
    std::apply([&](const auto&... field) { (visit(field), ...); }, SAVE_FIELDS);
}

// The saved part of the game as it stands.
SaveRecord capture_saved_game();

// Puts every saved field of `record` into the game; the lists' items come from the catalogue.
void apply_saved_game(const SaveRecord& record);
