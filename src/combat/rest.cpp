/*
 * Rolls for an encounter first: if a monster turns up, fight() takes over and nothing is restored,
 * otherwise hit points and ether are filled to their maximums after a short wait.
 */
#include "combat/rest.h"

#include "combat/battle.h"
#include "combat/monster.h"
#include "shell/printing.h"

void rest(Player& p) {
    set_text_color(13);
    print("\nAttempting to Rest...", "\n");
    set_text_color(15);
    if (roll_encounter()) {
        sleep_ms(800);
        set_text_color(12);
        print("You are under attack!!!", "\n");
        pause_screen();
        set_text_color(15);
        // roll_encounter has already put the monster into current_monster.
        fight();
    } else {
        sleep_ms(2000);
        p.hitpoints = p.max_hitpoints;
        p.ether = p.max_ether;
        set_text_color(14);
        print("Ahhhhh.... You are fully rested...\n");
        pause_screen();
    }
    set_text_color(15);
}
