// libFuzzer target for the save loader. Each input is the text of a save file. The pure parser
// must give a record that writes back to a file it reads the same way; the whole load through
// load_game (slot key scripted) must either load exactly that record or change nothing at all.
// Any other outcome, a crash, a sanitizer report or a hang is a finding.

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "game_state_text.h"
#include "platform/scripted/console_scripted.h"
#include "platform/scripted/sound_recording.h"
#include "savegame/save_format.h"
#include "savegame/save_game.h"

namespace {

char working_folder[] = "/tmp/sarnwick-fuzz-XXXXXX";
int home_folder = -1;

// libFuzzer reads and writes its corpus through relative paths, so only the load itself runs in
// the working folder.
void enter_working_folder() {
    if (::chdir(working_folder) != 0) {
        std::perror("sarnwick fuzzer: working folder");
        std::abort();
    }
}

void leave_working_folder() {
    if (::fchdir(home_folder) != 0) {
        std::perror("sarnwick fuzzer: home folder");
        std::abort();
    }
}

[[noreturn]] void finding(const char* what, const std::string& detail = {}) {
    leave_working_folder();
    std::fprintf(stderr, "save loader finding: %s\n%s\n", what, detail.c_str());
    std::abort();
}

// A game in progress whose every saved value differs from a fresh record's, so a load that
// changes only part of the game shows in the snapshot.
void set_game_in_progress() {
    Player p;
    p.class_id = 2;
    p.name = "Ilse";
    p.hitpoints = 17;
    p.ether = 44;
    p.class_name = "Wizard";
    p.accuracy = 9;
    p.max_hitpoints = 21;
    p.xp = 333;
    p.xp_next_level = 1000;
    p.level = 3;
    p.armor_rating = 4;
    p.spell_count = 3;
    p.max_ether = 60;
    p.weapon_name = "Oak_Staff  ";
    p.weapon_grade = 1.5f;
    p.weapon_enchantment = "None";
    p.weapon_damage_min = 2;
    p.weapon_damage_max = 6;
    p.armor_name = "Robe";
    p.armor_grade = 2.25f;
    p.armor_enchantment = "None";
    p.item_name = "None";
    p.item_enchantment = "kept across loads";
    p.class_reserve = 12;
    p.carried_weight = 9;
    p.max_weight = 30;
    p.heal_amount = 10;
    p.rest_hp = 77;
    player = p;
    gold = 4321;
    AreaId = AREA_CASTLE;
    map_cursor = MapCursor{};
    map_cursor.x = 12;
    map_cursor.y = 7;
    special_music = true;
    funeral_done = true;
    equipment_received = false;
    intro_shown = true;
    mother_sent_in = false;
    Inventory = {*catalogue_item(5), *catalogue_item(12)};
    Inventory[0].equipped = true;
    StoreStock = {*catalogue_item(3), *catalogue_item(19), *catalogue_item(19)};
}

void check_parsed_record(const SaveRecord& r) {
    if (!is_known_area(r.area_id) || r.x < 0 || r.x >= 30 || r.y < 0 || r.y >= 20) {
        finding("parsed record outside the map");
    }
    if (r.inventory.size() > MAX_SAVED_ITEMS || r.store_stock.size() > MAX_SAVED_ITEMS) {
        finding("parsed list longer than a save may hold");
    }
    for (const SavedItem& item : r.inventory) {
        if (catalogue_item(item.id) == nullptr) {
            finding("parsed inventory item not in the catalogue");
        }
    }
    for (const int id : r.store_stock) {
        if (catalogue_item(id) == nullptr) {
            finding("parsed store item not in the catalogue");
        }
    }
    const std::string written = format_save_file(r);
    const auto reread = parse_save_file(written);
    if (!reread) {
        finding("a parsed record writes a file the parser refuses", written);
    }
    if (format_save_file(*reread) != written) {
        finding("a parsed record does not survive a save and a load", written);
    }
}

void check_load(const std::string& text, const std::optional<SaveRecord>& parsed) {
    {
        std::ofstream file("sav1.sv", std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    set_game_in_progress();
    const std::string before = describe_game_state();
    script_keys("1k");
    bool loaded = false;
    try {
        loaded = load_game();
    } catch (const ScriptExhausted&) {
        finding("load_game asked for more keys than the slot and one pause");
    }
    if (keys_left() != 0) {
        finding("load_game left the pause key unread");
    }
    if (loaded != parsed.has_value()) {
        finding(loaded ? "load_game loaded a file the parser refuses"
                       : "load_game refused a file the parser accepts");
    }
    if (!loaded) {
        if (describe_game_state() != before) {
            finding("a refused load changed the game", before + "---\n" + describe_game_state());
        }
        return;
    }
    const std::string expected = format_save_file(*parsed);
    const std::string got = format_save_file(saved_part_of_game());
    if (got != expected) {
        finding("the loaded game is not the file's record", expected + "---\n" + got);
    }
    for (const Item& item : Inventory) {
        const Item& from_catalogue = *catalogue_item(item.id);
        if (item.name != from_catalogue.name || item.weight != from_catalogue.weight ||
            item.value != from_catalogue.value || item.kind != from_catalogue.kind) {
            finding("a loaded item differs from its catalogue entry");
        }
    }
    if (player.item_enchantment != "kept across loads") {
        finding("a load overwrote item_enchantment, which the file does not hold");
    }
}

void remove_working_folder() {
    std::remove((std::string(working_folder) + "/sav1.sv").c_str());
    ::rmdir(working_folder);
}

}  // namespace

// The loads read "sav1.sv" in a folder of their own, removed at exit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    home_folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (home_folder < 0 || ::mkdtemp(working_folder) == nullptr) {
        std::perror("sarnwick fuzzer: no working folder");
        std::abort();
    }
    std::atexit(remove_working_folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto parsed = parse_save_file(text);
    if (parsed) {
        check_parsed_record(*parsed);
    }
    enter_working_folder();
    check_load(text, parsed);
    leave_working_folder();
    clear_console_events();
    clear_sound_calls();
    return 0;
}
