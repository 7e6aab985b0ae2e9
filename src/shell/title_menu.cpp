/*
 * Shows the title and turns single keys at the menu into a new game, a loaded game or an options
 * screen. run_game paints the title once and hands control to title_menu, which loops until Esc.
 * The options screens take one key and return, which brings the menu prompt back.
 */
#include "shell/title_menu.h"

#include "audio/music.h"
#include "savegame/save_game.h"
#include "shell/about.h"
#include "shell/main_loop.h"
#include "shell/printing.h"

namespace {

void sound_options() {
    print("\nSound Options: \n1)Echo ON\\OFF 2)Reverb ON\\Off 3)Music Volume 0)Main Menu - ");
    run_sound_option(read_key());
}

void options_menu() {
    print("\nOptions:\n1)Sound Options 2)Credits 3)About 0)Main Menu - ");
    switch (read_key()) {
        case '1':
            sound_options();
            break;
        case '2':
            show_credits();
            break;
        case '3':
            show_about();
            break;
        default:
            break;
    }
}

}  // namespace

void title_menu() {
    for (;;) {
        print("\nOPTIONS: \n1)Start Game 2)Load Game 3)Options Esc)Quit - ");
        switch (read_key()) {
            case 27:
                return;
            case '1':
                // Returns when the player dies, after which the loop shows the prompt again.
                start_play(true);
                break;
            case '2':
                // Play starts only if the load succeeded; otherwise the menu is simply shown
                // again.
                if (load_game()) {
                    start_play(false);
                }
                break;
            case '3':
                options_menu();
                break;
            default:
                break;
        }
    }
}

int run_game() {
    set_window_title("Sarnwick, by Brannoch I.");
    start_title_track();
    clear_screen();
    set_text_color(12);
    print("\n\n\n\n\n\t\t\t    Sarnwick.\n");
    set_text_color(15);
    print("\t\t\t       By Brannoch.\n\n\n");
    title_menu();
    return 0;
}
