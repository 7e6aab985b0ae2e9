/*
 * Plays the player's half of a battle pass against current_monster. player_turn draws one roll for
 * the turn, then loops: a lasting burn acts first, the effect timers move, and one key picks the
 * action. Looking at the stats leads back to the menu, while an attack, a spell, a rest or a
 * flight attempt ends the turn. Boosts are added straight into the Player's armour and weapon
 * numbers, so the timers beside them record what still has to be taken off. The burn flag and the
 * rolls are globals shared with the spell code.
 */
#include "combat/player_turn.h"

#include "audio/engines.h"
#include "audio/music.h"
#include "combat/battle.h"
#include "combat/monster.h"
#include "combat/pictures.h"
#include "combat/rolls.h"
#include "combat/spells.h"
#include "items/inventory.h"
#include "platform/random.h"
#include "shell/info_screens.h"
#include "shell/printing.h"

bool monster_burning = false;
// Set by the Stats choice and cleared by the actions; while it is set, an unknown key at the menu
// costs nothing.
bool stats_viewed = false;
int turn_roll = 0;
int spell_roll = 0;

void reset_player_turn_globals() {
    monster_burning = false;
    stats_viewed = false;
    turn_roll = 0;
    spell_roll = 0;
}

void end_of_turn_tail() {
    print("\n", "=", "\n", "=", "\n", "=");
}

void end_running_effects(Player& p) {
    // The timers tell whether a bonus is still inside the stats, so they are tested before they
    // are overwritten below. A boost that has already run out has a timer of 0 or less and is not
    // subtracted a second time.
    if (p.armor_boost_turns > 0) {
        p.armor_rating -= p.armor_boost;
    }
    p.armor_boost = 0;
    if (p.enchant_turns > 0) {
        --p.weapon_damage_min;
        --p.weapon_damage_max;
    }
    // -1 is the idle value: tick_effect_timers counts the armour timer only from 0 upward and
    // ignores a negative magic time.
    p.magic_effect_time = -1;
    p.enchant_turns = -1;
    p.armor_boost_turns = -1;
}

namespace {

// The roll decides whether a burning monster goes on burning, which takes 3 or more. Higher levels
// draw from a wider range, so fires last longer: 3 chances in 5 below level 3, 5 in 7 at levels 3
// and 4, and 7 in 9 from level 5.
int draw_turn_roll(int level) {
    if (level >= 5) {
        return random_below(9) + 1;
    }
    if (level >= 3) {
        return random_below(7) + 1;
    }
    return random_below(5) + 1;
}

// True when the burn has brought the monster below 1 hit point, which ends the turn at once.
bool burn_step(Player& p, Monster& m) {
    if (!monster_burning) {
        return false;
    }
    // Whether the fire lasts hangs on turn_roll, while burn_turns only has to be above 0. A roll
    // of 1 or 2 puts the fire out without damage; a roll of 3 or more costs the monster 1 to 3 hit
    // points, whatever its defense.
    if (p.burn_turns > 0 && turn_roll >= 3) {
        set_text_color(12);
        draw_picture(fire_picture);
        print("\t    The ", m.name, " is still burning\n");
        set_text_color(15);
        const int burn = random_below(3) + 1;
        m.hitpoints = minus_saturated(m.hitpoints, burn);
        set_text_color(14);
        print("The ", m.name, " took ", burn, " damage, and has ", m.hitpoints,
              " health remaining.", "\n");
        if (m.hitpoints < 1) {
            return true;
        }
        set_text_color(15);
    } else if (turn_roll < 3) {
        set_text_color(11);
        print("The ", m.name, " stopped burning.\n");
        p.burn_turns = 0;
        monster_burning = false;
        set_text_color(15);
    }
    return false;
}

void tick_effect_timers(Player& p) {
    // rest_and_defend sets the timer to 2. The next tick makes it 1 and the one after makes it 0,
    // which takes the boost off and parks the timer at -1. A timer found at 0 just drops to -1 and
    // subtracts nothing.
    if (p.armor_boost_turns >= 0) {
        --p.armor_boost_turns;
        if (p.armor_boost_turns == 0) {
            p.armor_rating -= p.armor_boost;
            p.armor_boost_turns = -1;
        }
    }
    const bool warrior = p.class_name == "Warrior";
    // Enchant Blade starts with magic_effect_time 3 and enchant_turns 4, and both fall together: 2
    // and 3, 1 and 2, 0 and 1. The fourth tick finds 0 and 1, takes the branch below and removes
    // the +1 from both damage bounds, so the attack of that turn is already without it.
    if (p.magic_effect_time > 0) {
        print("Magic Effect Time = ", p.magic_effect_time, "\n");
        if (warrior) {
            set_text_color(12);
            print("Your blade is still enchanted. Attack: Low+1 / High +1", "\n");
            --p.enchant_turns;
            --p.magic_effect_time;
            set_text_color(15);
        }
    } else if (p.magic_effect_time == 0 && p.enchant_turns == 1 && warrior) {
        set_text_color(14);
        print("Your enchantment wears off this turn.", "\n");
        set_text_color(15);
        // Leaves the timers at -1 and 0, so neither this branch nor end_running_effects can take
        // the bonus off again.
        --p.magic_effect_time;
        --p.enchant_turns;
        --p.weapon_damage_min;
        --p.weapon_damage_max;
    }
}

void show_battle_menu() {
    set_text_color(12);
    print("1)Attack ");
    set_text_color(9);
    print("2)Magic ");
    set_text_color(14);
    print("3)Rest/Defend ");
    set_text_color(13);
    print("4)Stats ");
    set_text_color(11);
    print("5)Run: ");
    set_text_color(10);
    print("i)Inv: ");
    set_text_color(15);
}

void attack(Player& p, Monster& m) {
    set_text_color(15);
    clear_screen();
    print(separator_line, separator_line, "=\n", "=\n", "=\n", "=\n", "=");
    set_text_color(12);
    print(" You attack the ", m.name, "!", "\n");
    set_text_color(15);
    print("= ");
    // The draw is 0 to 20, so accuracy 15 hits 15 times in 21, accuracy 21 or more cannot miss,
    // and 0 or less cannot hit.
    if (random_below(21) < p.accuracy) {
        const int damage =
            minus_saturated(roll_range(p.weapon_damage_min, p.weapon_damage_max), m.defense);
        // Defense comes off the rolled damage: a roll of 6 against defense 2 does 4, while a roll
        // of 2 leaves 0 and counts as blocked. Without this test a negative result would raise the
        // monster's hit points.
        if (damage > 0) {
            set_text_color(12);
            print("You attack for ", damage, " damage!", "\n");
            m.hitpoints = minus_saturated(m.hitpoints, damage);
            play_effect(player_sfx_engine, SFX_SWORD);
        } else {
            play_effect(player_sfx_engine, SFX_BLOCK);
            print("Your attack was blocked.", "\n");
        }
        set_text_color(15);
    } else {
        play_effect(player_sfx_engine, SFX_PLAYER_MISS);
        print("You missed!", "\n");
    }
    print("=", "\n", "= ");
    stats_viewed = false;
    if (p.ether < p.max_ether) {
        p.ether = add_capped(p.ether, p.ether_per_attack, p.max_ether);
    }
    set_text_color(9);
    print(" You gained ", p.ether_per_attack, " Ether.");
    set_text_color(15);
    end_of_turn_tail();
}

// Each pool is topped up only when it is below its maximum, and a full one makes no draw. Class 1
// regains 1 to 4 hit points and 1 to 6 ether, class 2 regains 1 to 3 and 2 to 10; the armour boost
// comes in either case.
void rest_and_defend(Player& p) {
    stats_viewed = false;
    if (p.hitpoints < p.max_hitpoints) {
        if (p.class_id == 1) {
            p.rest_hp = random_below(4) + 1;
        } else if (p.class_id == 2) {
            p.rest_hp = random_below(3) + 1;
        }
        p.hitpoints = add_capped(p.hitpoints, p.rest_hp, p.max_hitpoints);
        set_text_color(12);
        print("You rested ", p.rest_hp, " HP. ", "\n");
        play_effect(player_sfx_engine, SFX_DROP);
    }
    if (p.ether < p.max_ether) {
        if (p.class_id == 1) {
            p.rest_ether = random_below(6) + 1;
        } else if (p.class_id == 2) {
            p.rest_ether = random_below(9) + 2;
        }
        p.ether = add_capped(p.ether, p.rest_ether, p.max_ether);
        set_text_color(9);
        print("You rested ", p.rest_ether, " Ether.", "\n");
    }
    // A boost still running is taken off before the new one replaces armor_boost; otherwise its
    // amount would be forgotten and stay in armor_rating. With rating 12 including a boost of 2, a
    // new boost of 1 gives 12 - 2 + 1 = 11.
    if (p.armor_boost_turns > 0) {
        p.armor_rating -= p.armor_boost;
    }
    const int boost = random_below(3);
    p.armor_boost = boost;
    p.armor_boost_turns = 2;
    p.armor_rating += boost;
    set_text_color(10);
    print("You boosted Armor +", boost, " for ", 2, " turns.", "\n");
    set_text_color(15);
    end_of_turn_tail();
}

// True when the player got away.
bool run_away(Player& p) {
    stats_viewed = false;
    // One chance in four. Success strips the boosts and puts out the fire, because both would
    // otherwise reach into the next battle.
    if (random_below(4) + 1 == 1) {
        set_text_color(14);
        print("You ran away!", "\n");
        set_text_color(15);
        end_running_effects(p);
        monster_burning = false;
        return true;
    }
    set_text_color(12);
    print("You could not escape!", "\n");
    set_text_color(15);
    end_of_turn_tail();
    return false;
}

}  // namespace

// current_monster must not be null here. False means only that the player did not flee: a monster
// killed by the burn or by an action also gives false, and shows only in its hit points.
bool player_turn(Player& p) {
    Monster& m = *current_monster;
    // Drawn once outside the loop, so a return to the menu meets the burn with the same roll.
    turn_roll = draw_turn_roll(p.level);
    for (;;) {
        set_engine_volume(player_sfx_engine, 1.0f);
        if (burn_step(p, m)) {
            end_of_turn_tail();
            return false;
        }
        tick_effect_timers(p);
        show_battle_menu();
        const int key = read_key();
        print("\n");
        switch (key) {
            case '1':
                attack(p, m);
                return false;
            // Opening the inventory uses up the turn's choice: the attack follows as soon as the
            // menu closes, with whatever is then equipped.
            case 'i':
                inventory_menu(p);
                attack(p, m);
                return false;
            case '2':
                cast_magic(p, m);
                return false;
            case '3':
                rest_and_defend(p);
                return false;
            case '4':
                set_text_color(10);
                show_player_stats(p);
                set_text_color(15);
                print("\n");
                stats_viewed = true;
                continue;
            case '5':
                return run_away(p);
            default:
                if (stats_viewed) {
                    continue;
                }
                end_of_turn_tail();
                return false;
        }
    }
}
