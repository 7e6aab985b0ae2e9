/*
 * Attempts a rest that either refills hit points and ether or turns into a battle, run until
 * battle_over is set. After a battle the rest itself restores nothing.
 */
#include "combat/rest.h"

#include "combat/battle.h"
#include "combat/monster.h"
#include "shell/console.h"

void rest(Player& p) {
    set_text_color(13);
    print("\nAttempting to Rest...", "\n");
    set_text_color(15);
    current_monster = roll_encounter();
    if (current_monster != nullptr) {
        sleep_ms(800);
        set_text_color(12);
        print("You are under attack!!!", "\n");
        pause_screen();
        set_text_color(15);
        battle_over = false;
        while (!battle_over) {
            run_battle();
        }
        // The monster from roll_encounter is owned here, so it is freed and the shared pointer
        // cleared.
        delete current_monster;
        current_monster = nullptr;
        p.battle_pending = 0;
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
