/*
 * Runs play as a series of passes, in which the screen is drawn, a command is carried out and a
 * fight may follow. start_play prepares the character, store and position for a new game, or takes
 * the state as already loaded, then repeats main_loop_pass until player_died is set. The steps
 * share their state through globals such as player and map_cursor, so drawing has to come before
 * the command that acts on the drawn map.
 */
#include "shell/main_loop.h"

#include <string>

#include "audio/engines.h"
#include "audio/music.h"
#include "combat/battle.h"
#include "combat/monster.h"
#include "combat/player_turn.h"
#include "items/inventory.h"
#include "items/item.h"
#include "items/store.h"
#include "platform/random.h"
#include "player/character_creation.h"
#include "player/player.h"
#include "shell/about.h"
#include "shell/printing.h"
#include "story/story.h"
#include "world/area.h"
#include "world/church_walk_in.h"
#include "world/map_view.h"
#include "world/map_words.h"
#include "world/movement.h"
#include "world/passages.h"

bool intro_shown = false;
bool speech_output = false;

void reset_main_loop_globals() {
    intro_shown = false;
    speech_output = false;
}

// A global whose subsystem is not reset from here would carry its value over into the next test
// case.
void reset_game_globals() {
    reset_audio_globals();
    reset_player_turn_globals();
    reset_battle_globals();
    reset_monster_globals();
    reset_item_globals();
    reset_store_globals();
    reset_player_globals();
    reset_about_globals();
    reset_main_loop_globals();
    reset_story_globals();
    reset_area_globals();
    reset_map_view_globals();
    reset_map_words_globals();
    reset_movement_globals();
    reset_passages_globals();
    reset_church_walk_in_globals();
}

void show_opening() {
    sleep_ms(0);
    clear_screen();
    print("\n\n\n\n\n\n\n\n");
    // The typing stops for a moment after "yesterday", the 35th character.
    type_out("I remember it like it was yesterday", 120);
    sleep_ms(3000);
    type_out("\n\tThough there are times I wish", 120);
    print("...");
    sleep_ms(4000);
    clear_screen();
    print("\n\n\n\n\n\n\n\n", "\"", player.name, "!\"");
    sleep_ms(3000);
    // Set once the text has run to its end. main_loop_pass tests it, so later passes before the
    // funeral do not type the opening again.
    intro_shown = true;
}

namespace {

void command_bar() {
    if (const int bar = class_bar_colour(player.class_id); bar != 0) {
        set_text_color(bar);
    }
    update_area_music();
    print(
        "======", "===  w)North s)South d)East a)West i) Inventory 5)Options  =", "==============");
    set_text_color(15);
}

void fight_if_met() {
    // The encounter is rolled only when battle_pending is 1, so a command that cleared it, such as
    // the command menu, uses up no roll.
    if (player.battle_pending == 1 && roll_encounter()) {
        fight();
    }
}

// The map in words: for the page's screen reader text in place of its rows, and with --speech
// under it too, where a terminal's screen reader reads new text.
void say_where() {
    const std::string sentence = map_sentence(map_cursor);
    describe_screen(sentence);
    if (speech_output) {
        print("\n", sentence);
    }
}

}  // namespace

void draw_main_screen() {
    clear_screen();
    // This comes before drawing, so the map and its sentence show the cursor as the passages leave
    // it.
    resolve_passages(map_cursor);
    draw_map_screen(map_cursor);
    command_bar();
    say_where();
}

void main_loop_pass() {
    if (!funeral_done && !intro_shown) {
        show_opening();
    }
    draw_main_screen();
    // The drawn map no longer holds after MAP_GONE, so it is redrawn and another command read
    // before any encounter is rolled.
    while (handle_command(map_cursor) == CommandEnd::MAP_GONE) {
        draw_main_screen();
    }
    fight_if_met();
}

void start_play(bool start_new_game) {
    seed_random_from_clock();
    clear_screen();
    if (start_new_game) {
        create_character(player);
        stock_store_for_new_game(player.class_id);
        place_player_at_start();
        gold = 0;
    }
    // A death in an earlier game leaves this true, and the loop below would then end before its
    // first pass.
    player_died = false;
    recompute_carried_weight();
    while (!player_died) {
        main_loop_pass();
    }
}
