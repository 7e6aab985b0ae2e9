/*
 * Holds the player record and the purse as globals, with their reset and the class colours.
 */
#include "player/player.h"

Player player;
int gold = 0;

void reset_player_globals() {
    // Brings back non-zero defaults too, such as armor_boost_turns at -1.
    player = Player{};
    gold = 0;
}

int class_text_colour(int class_id) {
    switch (class_id) {
        case 1:
            return 12;
        case 2:
            return 9;
        case 3:
            return 10;
        default:
            return 0;
    }
}

// Each is the text colour times 16: 12 * 16 = 192.
int class_bar_colour(int class_id) {
    switch (class_id) {
        case 1:
            return 192;
        case 2:
            return 144;
        case 3:
            return 160;
        default:
            return 0;
    }
}
