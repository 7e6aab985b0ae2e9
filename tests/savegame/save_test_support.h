#pragma once
// Helpers for the save tests: a fresh working folder per test, a readable dump of the whole game
// state (so "nothing changed" is checked on every field at once), and a known game to save.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "audio/engines.h"
#include "items/item.h"
#include "platform/scripted/console_scripted.h"
#include "platform/scripted/sound_recording.h"
#include "player/player.h"
#include "shell/main_loop.h"
#include "shell/printing.h"
#include "story/story.h"
#include "support/game_state.h"
#include "support/scripted_run.h"
#include "support/temp_folder.h"
#include "world/area.h"

// Runs each test in a new empty folder, removed afterwards, so save files never clash.
class SaveFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        work_ = std::make_unique<WorkInTempFolder>("sarnwick-save-");
        folder_ = work_->folder();
        clear_console_events();
        clear_sound_calls();
    }
    void TearDown() override { work_.reset(); }
    std::unique_ptr<WorkInTempFolder> work_;
    std::filesystem::path folder_;
};

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The names in the working folder, sorted: a save must leave no temporary file behind.
inline std::vector<std::string> folder_entries() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline void write_file(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string fixture_path(const std::string& relative) {
    return std::string(SARNWICK_SOURCE_DIR) + "/tests/savegame/" + relative;
}

inline void hold(std::vector<Item>& list, std::initializer_list<int> ids) {
    list.clear();
    for (const int id : ids) {
        list.push_back(*catalogue_item(id));
    }
}

// A Warrior after the farewell, in Mirth Forest, with a mixed (ungrouped) inventory.
inline void set_known_warrior_game() {
    Player& p = player;
    p.class_id = 1;
    p.name = "Aldric";
    p.hitpoints = 27;
    p.ether = 12;
    p.class_name = "Warrior";
    p.accuracy = 11;
    p.max_hitpoints = 32;
    p.xp = 1250;
    p.xp_next_level = 4000;
    p.level = 2;
    p.armor_rating = 7;
    p.spell_count = 2;
    p.max_ether = 22;
    p.weapon_name = "Rusty_Sword";
    p.weapon_grade = 0.0f;
    p.weapon_enchantment = "None";
    p.weapon_damage_min = 1;
    p.weapon_damage_max = 10;
    p.armor_name = "Rusty_Shld ";
    p.armor_grade = 0.0f;
    p.armor_enchantment = "None";
    p.item_name = "None";
    p.item_enchantment = "None";
    p.class_reserve = 60;
    p.carried_weight = 27;
    p.max_weight = 40;
    gold = 85;
    AreaId = AREA_FOREST;
    map_cursor.x = 14;
    map_cursor.y = 9;
    special_music = false;
    funeral_done = true;
    equipment_received = true;
    intro_shown = true;
    mother_sent_in = false;
    hold(Inventory, {16, 1, 17, 11});
    Inventory[1].equipped = true;
    Inventory[3].equipped = true;
    hold(StoreStock, {16, 18, 4, 11, 19});
}

// A Summoner in the throne room before the funeral: every saved value differs from the known
// Warrior's, the lists are out of kind order, and the robe's name has blanks in it.
inline void set_summoner_game() {
    Player& p = player;
    p.class_id = 3;
    p.name = "Mira";
    p.hitpoints = 19;
    p.ether = 80;
    p.class_name = "Summoner";
    p.accuracy = 6;
    p.max_hitpoints = 25;
    p.xp = 400;
    p.xp_next_level = 1000;
    p.level = 1;
    p.armor_rating = 3;
    p.spell_count = 3;
    p.max_ether = 100;
    p.weapon_name = "Trident";
    p.weapon_grade = 9.0f;
    p.weapon_enchantment = "Tidecall";
    p.weapon_damage_min = 2;
    p.weapon_damage_max = 8;
    p.armor_name = "Student Summoner's Robe.";
    p.armor_grade = 6.5f;
    p.armor_enchantment = "Warded";
    p.item_name = "Wk_HP_Ring ";
    p.item_enchantment = "+2_Health";
    p.class_reserve = 35;
    p.carried_weight = 36;
    p.max_weight = 33;
    gold = -1234;
    AreaId = AREA_THRONE_ROOM;
    map_cursor.x = 0;
    map_cursor.y = 19;
    special_music = true;
    funeral_done = false;
    equipment_received = false;
    intro_shown = false;
    mother_sent_in = true;
    p.accuracy_per_level = 3;
    p.hp_per_level = 2;
    p.rest_hp = 4;
    p.rest_ether = 12;
    p.ether_per_attack = 5;
    hold(Inventory, {16, 17, 12, 19, 2});
    Inventory[1].equipped = true;
    hold(StoreStock, {16, 16, 11, 18, 7});
}
