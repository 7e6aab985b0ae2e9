/*
 * Offers the in-game menu and carries out one choice for each call. command_menu reads a key, runs
 * the chosen action and tells its caller whether the map must be redrawn because the world
 * changed. Help opens a second menu that also takes one key, and a key without a meaning simply
 * leaves either menu.
 */
#include "world/command_menu.h"

#include "audio/music.h"
#include "combat/battle.h"
#include "combat/rest.h"
#include "player/player.h"
#include "savegame/save_game.h"
#include "shell/info_screens.h"
#include "shell/printing.h"

namespace {

void map_legend() {
    set_text_color(2);
    write_text("==============");
    write_text("\nMap Legend:  \n");
    write_text("==============\n");
    // A class with no text colour gives 0, and its line then stays in the green set above.
    if (const int colour = class_text_colour(player.class_id); colour != 0) {
        set_text_color(colour);
    }
    // The legend writes single code page 437 bytes, as the map does, so the signs match the drawn
    // tiles.
    write_text("\xAD = YOU!\n");
    set_text_color(2);
    write_text("* = Forest.\n");
    set_text_color(14);
    write_text("$ = Shop.\n");
    set_text_color(15);
    write_text("\xBA = Road/Path.\n");
    write_text("\xCF = Cave.\n");
    write_text("\x7F = City/Building.\n");
    write_text("\xDB = Snow.\n");
    set_text_color(2);
    write_text("\xB1 = Grass.\n");
    set_text_color(9);
    write_text("\xB0 = Water.\n");
    set_text_color(15);
    pause_screen();
}

void how_to_play() {
    write_text("================\n");
    write_text(" = How to play =\n");
    write_text("================\n");
    write_text(
        "Keys: Use the arrow keys or wasd keys to move player. (Be sure Caps Lock is off!).\n");
    show_annotated_stats(player);
}

void about_game() {
    write_text("\t===================================================================\n");
    write_text("\t===================== Sarnwick =========================\n");
    write_text("\t===================================================================\n");
    write_text("\n\n\n");
    pause_screen();
    write_text(" \n\n");
    pause_screen();
}

void help_menu() {
    write_text("What would you like info on? \n");
    write_text("1) Map Legend, 2) PlayerStats, 3) Game Help 4) about SRWK 5) Read Intro\n");
    switch (read_key()) {
        case '1':
            map_legend();
            break;
        case '2':
            show_player_stats(player);
            // The stats are held on screen here, before control goes back to the game.
            pause_screen();
            break;
        case '3':
            how_to_play();
            break;
        case '4':
            about_game();
            break;
        case '5':
            show_lore();
            break;
        default:
            break;
    }
}

void sound_options() {
    write_text("\nSound Options: \n1)Echo ON\\OFF 2)Reverb ON\\Off 3)Music Volume 0)Back - ");
    const int key = read_key();
    // Only the line break is special to 0; the key is still passed on below like any other.
    if (key == '0') {
        write_text("\n");
    }
    run_sound_option(key);
}

}  // namespace

bool command_menu() {
    write_text("\nWhat would you like to do? \n1)Rest, 2)Help/Info 3)Save 4)Load 9)Sound Options");
    // Cleared before the key is read, so opening the menu never leads to an encounter, whatever is
    // chosen.
    player.battle_pending = 0;
    switch (read_key()) {
        case '1':
            rest(player);
            // Cleared once more in case resting set it, so that no encounter follows the rest.
            player.battle_pending = 0;
            // Resting can end in death, which counts as a changed world for the caller; a rest
            // survived returns false.
            return player_died;
        case '2':
            help_menu();
            break;
        case '3':
            save_game();
            break;
        case '4':
            // A failed load returns false, so play goes on with the map as it was.
            return load_game();
        case '9':
            sound_options();
            break;
        default:
            break;
    }
    return false;
}
