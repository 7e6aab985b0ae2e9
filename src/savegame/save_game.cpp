#include "savegame/save_game.h"

#include <string>

#include "audio/engines.h"
#include "audio/music.h"
#include "items/item.h"
#include "platform/files.h"
#include "platform/random.h"
#include "player/player.h"
#include "savegame/save_format.h"
#include "shell/console.h"
#include "shell/main_loop.h"
#include "story/story.h"
#include "world/area.h"

namespace {

std::string choose_slot(const char* prompt) {
    for (;;) {
        clear_screen();
        print(prompt);
        switch (read_key()) {
            case '1':
                return "sav1.sv";
            case '2':
                return "sav2.sv";
            default:
                break;
        }
    }
}

SaveRecord record_of_game() {
    const Player& p = player;
    SaveRecord r;
    r.class_id = p.class_id;
    r.name = p.name;
    r.hitpoints = p.hitpoints;
    r.ether = p.ether;
    r.class_name = p.class_name;
    r.accuracy = p.accuracy;
    r.max_hitpoints = p.max_hitpoints;
    r.xp = p.xp;
    r.xp_next_level = p.xp_next_level;
    r.level = p.level;
    r.armor_rating = p.armor_rating;
    r.spell_count = p.spell_count;
    r.max_ether = p.max_ether;
    r.weapon_name = p.weapon_name;
    r.weapon_grade = p.weapon_grade;
    r.weapon_enchantment = p.weapon_enchantment;
    r.weapon_damage_min = p.weapon_damage_min;
    r.weapon_damage_max = p.weapon_damage_max;
    r.armor_name = p.armor_name;
    r.armor_grade = p.armor_grade;
    r.armor_enchantment = p.armor_enchantment;
    r.item_name = p.item_name;
    r.class_reserve = p.class_reserve;
    r.carried_weight = p.carried_weight;
    r.max_weight = p.max_weight;
    r.gold = gold;
    r.area_id = AreaId;
    r.x = map_cursor.x;
    r.y = map_cursor.y;
    r.special_music = special_music;
    r.funeral_done = funeral_done;
    r.equipment_received = equipment_received;
    r.intro_shown = intro_shown;
    r.mother_sent_in = mother_sent_in;
    for (const Item& item : Inventory) {
        r.inventory.push_back({item.id, item.equipped});
    }
    for (const Item& item : StoreStock) {
        r.store_stock.push_back(item.id);
    }
    return r;
}

// The values a file does not hold, drawn again for the loaded class. `level` is the level the
// record held before the load, as the growth rolls of character creation add the level.
void rederive_class_values(int class_id, int level) {
    Player& p = player;
    if (class_id == 1) {
        p.rest_hp = random_below(6) + 1;
        p.rest_ether = random_below(3) + 1;
        p.ether_per_attack = random_below(2);
        p.spell_damage_min = 5;
        p.spell_damage_max = 7;
        p.accuracy_per_level = random_below(4) + level;
        p.hp_per_level = random_below(5) + level;
        p.ether_per_level = random_below(3) + level;
        p.armor_per_level = random_below(2) + level;
        p.attack_max_per_level = random_below(3) + level;
    } else if (class_id == 2) {
        p.heal_amount = random_below(5) + 8;
        p.spell_damage_min = 6;
        p.spell_damage_max = 12;
        p.accuracy_per_level = random_below(2) + level;
        p.hp_per_level = random_below(3) + level;
        p.ether_per_level = random_below(5) + level;
        p.armor_per_level = random_below(3) + level;
        p.attack_max_per_level = random_below(2) + level;
    }
}

// Only ever given a record that parsed whole, so a load changes all of the game or none of it.
void apply_record(const SaveRecord& r) {
    Player& p = player;
    const int level_before = p.level;
    p.class_id = r.class_id;
    rederive_class_values(r.class_id, level_before);
    p.name = r.name;
    p.hitpoints = r.hitpoints;
    p.ether = r.ether;
    p.class_name = r.class_name;
    p.accuracy = r.accuracy;
    p.max_hitpoints = r.max_hitpoints;
    p.xp = r.xp;
    p.xp_next_level = r.xp_next_level;
    p.level = r.level;
    p.armor_rating = r.armor_rating;
    p.spell_count = r.spell_count;
    p.max_ether = r.max_ether;
    p.weapon_name = r.weapon_name;
    p.weapon_grade = r.weapon_grade;
    p.weapon_enchantment = r.weapon_enchantment;
    p.weapon_damage_min = r.weapon_damage_min;
    p.weapon_damage_max = r.weapon_damage_max;
    p.armor_name = r.armor_name;
    p.armor_grade = r.armor_grade;
    p.armor_enchantment = r.armor_enchantment;
    p.item_name = r.item_name;
    p.class_reserve = r.class_reserve;
    p.carried_weight = r.carried_weight;
    p.max_weight = r.max_weight;
    gold = r.gold;
    AreaId = r.area_id;
    map_cursor.x = r.x;
    map_cursor.y = r.y;
    special_music = r.special_music;
    funeral_done = r.funeral_done;
    equipment_received = r.equipment_received;
    intro_shown = r.intro_shown;
    mother_sent_in = r.mother_sent_in;

    Inventory.clear();
    for (const SavedItem& saved : r.inventory) {
        Inventory.push_back(*catalogue_item(saved.id));
        Inventory.back().equipped = saved.equipped;
    }
    StoreStock.clear();
    for (const int id : r.store_stock) {
        StoreStock.push_back(*catalogue_item(id));
    }
}

void refuse_load(const char* message) {
    clear_screen();
    print(message);
    pause_screen();
    clear_screen();
}

}  // namespace

void save_game() {
    const std::string path = choose_slot("Save which slot? Slot 1 or Slot 2? ");
    group_items_by_kind(Inventory);
    group_items_by_kind(StoreStock);
    const std::string text = format_save_file(record_of_game());
    if (!save_text_loads_back(text)) {
        print(
            "\nUnable to save. This game holds more than a save file can; the slot was left "
            "untouched.\n");
        pause_screen();
        return;
    }
    if (write_save_file(path, text)) {
        print("\nGame Saved.\n");
        pause_screen();
        return;
    }
    print("Unable to open");
    pause_screen();
    pause_screen();
}

bool load_game() {
    const std::string path = choose_slot("Load which slot? Slot 1 or Slot 2? ");
    std::string text;
    const SaveFileRead read = read_save_file(path, text, MAX_SAVE_FILE_BYTES);
    if (read == SaveFileRead::MISSING) {
        refuse_load("\n\nUnable to open. Save file does not exist.\n\n");
        return false;
    }
    if (read == SaveFileRead::UNREADABLE) {
        refuse_load("\n\nUnable to load. Save file cannot be read; it was left untouched.\n\n");
        return false;
    }
    const auto record =
        read == SaveFileRead::LOADED ? parse_save_file(text) : std::optional<SaveRecord>();
    if (!record) {
        refuse_load("\n\nUnable to load. Save file is damaged.\n\n");
        return false;
    }
    clear_screen();
    print("\n\nGame Loaded\n\n");
    apply_record(*record);
    restore_area_music();
    pause_screen();
    return true;
}
