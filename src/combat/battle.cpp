/*
 * Runs a battle as alternating turns until the monster falls, the player falls or player_turn ends
 * it. Each pass of run_battle checks the monster, prints the header, gives the player a turn and
 * then lets the monster attack. Every way out sets battle_over, while player_died is set by a
 * defeat alone. fight() wraps the loop and frees the monster afterwards, so current_monster has to
 * be set before it is called.
 */
#include "combat/battle.h"

#include "audio/engines.h"
#include "audio/music.h"
#include "combat/monster.h"
#include "combat/player_turn.h"
#include "combat/rewards.h"
#include "combat/rolls.h"
#include "platform/random.h"
#include "shell/printing.h"

bool battle_over = false;
bool player_died = false;

void reset_battle_globals() {
    battle_over = false;
    player_died = false;
}

const std::string separator_line = std::string(79, '=') + "\n";

namespace {

void print_header(const Player& p, const Monster& m) {
    print("= ");
    player_status_line(p);
    print("  = ", m.name, "'s HP: ", m.hitpoints, "/", m.max_hitpoints, "\n");
    print("= Weapon: ", p.weapon_name, "(", p.weapon_damage_min, ",", p.weapon_damage_max, ")",
          "\t= Weapon: ", m.weapon_name, " ", "(", m.min_damage, ",", m.max_damage, ")", "\n");
    print("= Accuracy: ", p.accuracy, " / Defense: ", p.armor_rating,
          "\t=", " Accuracy: ", m.accuracy, " / Defense: ", m.defense, "\n");
}

void win_battle() {
    victory(player);
    check_level_up(player);
    // The winnings move into gold and battle_gold is then zeroed, so the same sum cannot be paid
    // in again after a later battle.
    gold = plus_within_save(gold, player.battle_gold);
    player.battle_gold = 0;
    restore_area_music();
    battle_over = true;
}

void lose_battle() {
    player_died = true;
    battle_over = true;
    reset_after_death();
    clear_screen();
    play_title_after_defeat();
    game_over_box();
    clear_screen();
}

}  // namespace

void run_battle() {
    battle_over = false;
    if (current_monster == nullptr) {
        battle_over = true;
        return;
    }
    for (;;) {
        print("=\n", "=\n", "=\n", separator_line, separator_line);
        // m refers to the object current_monster owns, so nothing may replace or free the monster
        // while a pass still uses it.
        Monster& m = *current_monster;
        // Victory is tested at the top of a pass and defeat at its end, so if both sides drop
        // below 1 in the same pass, the defeat counts.
        if (m.hitpoints < 1) {
            win_battle();
            return;
        }
        print_header(player, m);
        set_text_color(15);
        print(separator_line);
        // True ends the battle with neither victory nor defeat: the monster gets no attack and
        // win_battle's rewards are skipped.
        if (player_turn(player)) {
            battle_over = true;
            restore_area_music();
            return;
        }
        monster_attack(player);
        if (player.hitpoints < 1) {
            lose_battle();
            return;
        }
    }
}

void fight() {
    run_battle();
    current_monster.reset();
    player.battle_pending = 0;
}

void monster_attack(Player& p) {
    const Monster& m = *current_monster;
    print("\t\t\t\t= ");
    set_text_color(12);
    print(m.name, " attacks you!\n");
    set_text_color(15);
    print("= ");
    sleep_ms(300);
    // A roll below the accuracy hits. With rolls from 0 to 20, a Goblin's accuracy of 6 hits on 0
    // to 5, 6 times in 21, and a Vampire's 15 hits 15 times in 21.
    if (random_below(21) >= m.accuracy) {
        print("\t\t\t\t= The ", m.name, " missed!\n", "=");
        play_effect(monster_sfx_engine, SFX_MONSTER_MISS);
    } else {
        // Armour comes straight off the rolled damage: a roll of 7 against armour 3 hits for 4,
        // while a roll of 3 against armour 4 gives -1 and counts as blocked. Without the test
        // below, a negative result would add hit points.
        const int damage = minus_saturated(roll_range(m.min_damage, m.max_damage), p.armor_rating);
        if (damage <= 0) {
            print("\t\t\t\t= You blocked monster's attack.\n", "=");
            play_effect(monster_sfx_engine, SFX_BLOCK);
        } else {
            print("\t\t\t\t= ");
            set_text_color(12);
            print("You are hit for ", damage, " damage!\n");
            set_text_color(15);
            print("=");
            p.hitpoints = minus_saturated(p.hitpoints, damage);
            play_effect(monster_sfx_engine, SFX_SWORD);
            sleep_ms(300);
            play_effect(monster_sfx_engine, SFX_GRUNT);
        }
    }
    print("\n");
}

void player_status_line(const Player& p) {
    print(p.name, "'s HP: ", p.hitpoints, "/", p.max_hitpoints, " ER: ", p.ether, "/", p.max_ether);
}
