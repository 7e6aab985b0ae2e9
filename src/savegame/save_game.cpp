/*
 * Lets the player pick one of two slots and moves the whole game between memory and that slot's
 * text file. Saving captures the globals into a record, formats it and has the loader's own check
 * pass the text before the slot is written. Loading runs the other way: file, text, parsed record,
 * and only then the game's globals, so each refusal returns before anything is applied.
 */
#include "savegame/save_game.h"

#include <string>

#include "audio/music.h"
#include "items/item.h"
#include "platform/files.h"
#include "player/character_creation.h"
#include "player/player.h"
#include "savegame/save_fields.h"
#include "savegame/save_format.h"
#include "shell/printing.h"

namespace {

// Any key other than 1 or 2 clears the screen and asks again; there is no way to cancel.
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

// Only ever given a record that parsed whole, so a load changes all of the game or none of it.
void apply_record(const SaveRecord& r) {
    // The level held before the load is the "+" of the growth rolls, as at character creation.
    redraw_unsaved_class_values(player, r.class_id, player.level);
    // Must come after the redraw, because it overwrites the old player.level passed there.
    apply_saved_game(r);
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
    // Both lists are grouped before the capture, so the record takes them in that order.
    group_items_by_kind(Inventory);
    group_items_by_kind(StoreStock);
    const std::string text = format_save_file(capture_saved_game());
    // An inventory of 1001 items, for example, formats without complaint, but read_count refuses
    // its count line.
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
    // Runs after apply_record, when AreaId and special_music already hold the loaded values.
    restore_area_music();
    pause_screen();
    return true;
}
