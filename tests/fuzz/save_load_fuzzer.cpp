// libFuzzer target for the whole load. Each input is the text of a save file, put in slot 1 of the
// in-memory files; the whole load through load_game (slot key scripted) must either load exactly
// the record the parser gives or change nothing at all. Any other outcome, a crash, a sanitizer
// report or a hang is a finding. The parser's own checks run in the parser-only target.

#include <cstdint>
#include <string>

#include "audio/engines.h"
#include "platform/scripted/console_scripted.h"
#include "platform/scripted/files_memory.h"
#include "platform/scripted/random_scripted.h"
#include "platform/scripted/sound_recording.h"
#include "save_record_checks.h"
#include "savegame/save_fields.h"
#include "savegame/save_format.h"
#include "savegame/save_game.h"
#include "support/game_state.h"
#include "support/test_player.h"

namespace {

// The test Wizard's game in progress, whose every saved value differs from a fresh record's, so a
// load that changes only part of the game shows in the snapshot.
void set_game_in_progress() {
    Player p = test_player(2);
    p.name = "Ilse";
    p.hitpoints = 17;
    p.ether = 44;
    p.accuracy = 9;
    p.max_hitpoints = 21;
    p.xp = 333;
    p.level = 3;
    p.armor_rating = 4;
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

void check_load(const std::string& text, const std::optional<SaveRecord>& parsed) {
    set_memory_file("sav1.sv", text);
    set_game_in_progress();
    // The game in progress is the same before every load, so its snapshot is taken once.
    static const std::string before = describe_game_state();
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
    const std::string got = format_save_file(capture_saved_game());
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    check_load(text, parse_save_file(text));
    // The logs of one load are all the next one needs; kept, they would grow for the whole run.
    clear_console_events();
    clear_sound_calls();
    forget_draw_requests();
    music_sound = nullptr;
    music_effects = nullptr;
    release_sound_handles();
    return 0;
}
