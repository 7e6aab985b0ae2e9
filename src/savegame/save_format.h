#pragma once
// The save file's text: one value per line, in a fixed order. Turning a game record into text and
// text back into a checked record are pure: no file, console or game state is touched here.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SavedItem {
    int id = 0;  // catalogue number, 1 to 19
    bool equipped = false;
};

// Everything a save file holds. SAVE_FIELDS (save_fields.h) gives the order of its lines, what the
// reader accepts in each and where each value lives in the game.
struct SaveRecord {
    int class_id = 0;
    std::string name;
    int hitpoints = 0;
    int ether = 0;
    std::string class_name;
    int accuracy = 0;
    int max_hitpoints = 0;
    int xp = 0;
    int xp_next_level = 0;
    int level = 0;
    int armor_rating = 0;
    int spell_count = 0;
    int max_ether = 0;
    std::string weapon_name;
    float weapon_grade = 0;
    std::string weapon_enchantment;
    int weapon_damage_min = 0;
    int weapon_damage_max = 0;
    std::string armor_name;
    float armor_grade = 0;
    std::string armor_enchantment;
    std::string item_name;
    int class_reserve = 0;
    int carried_weight = 0;
    int max_weight = 0;
    int gold = 0;
    double area_id = 0;
    int x = 0;
    int y = 0;
    bool special_music = false;
    bool funeral_done = false;
    bool equipment_received = false;
    bool intro_shown = false;
    bool mother_sent_in = false;
    std::vector<SavedItem> inventory;
    std::vector<int> store_stock;  // store items are never equipped
};

// The longest list a file may hold; a longer count is damage, not a game.
constexpr int MAX_SAVED_ITEMS = 1000;
// The largest size of a saved number. Play adds to these values (rewards, level growth, sales)
// and never comes near this; a file beyond it would make those sums overflow.
constexpr int MAX_SAVED_NUMBER = 1000000000;

// The largest save file the loader reads, far above the largest real save (two full lists of
// 1000 items); anything larger is damage. A game is only saved in a text within it.
constexpr std::size_t MAX_SAVE_FILE_BYTES = 1 << 20;

// The file's text, each line ended by "\n".
std::string format_save_file(const SaveRecord& record);

// The record a file's text holds, or nullopt when the text is not a complete, valid save: a
// number that does not parse whole or is beyond MAX_SAVED_NUMBER either way, a flag other than 0 or
// 1, an unknown area, a cell off the 30 x 20 map, an item id outside 1 to 19, a count outside 0 to
// 1000 or larger than the lines that follow, a text that still ends in CR once its line end is
// taken off, or anything but blank lines after the last item. Lines may end in LF or CR LF.
std::optional<SaveRecord> parse_save_file(std::string_view text);

// Whether the loader takes `text` back whole: within MAX_SAVE_FILE_BYTES and parsing to a record.
// Only such a text is ever written to a slot: a game beyond the loader's limits (a list past its
// longest, a number past its largest, a file past its size) would be saved as a file that can
// never be loaded, in place of one that could.
bool save_text_loads_back(std::string_view text);
