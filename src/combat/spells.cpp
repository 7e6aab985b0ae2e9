/*
 * Handles the Magic choice of a battle turn. cast_magic finds the spell table of the player's
 * class, reads a choice, checks the ether and hands the spell to the warrior or wizard branch,
 * which pays the cost and changes the Player and the Monster. Warrior spells can fail on
 * spell_roll, while the wizard's attacks are held back only by defense. Enchant Blade and
 * FireStorm also start effects that the turn code carries on in later turns.
 */
#include "combat/spells.h"

#include <array>
#include <cmath>
#include <optional>

#include "combat/pictures.h"
#include "combat/player_turn.h"
#include "combat/rolls.h"
#include "platform/random.h"
#include "shell/printing.h"

namespace {

// The numbers are both the menu keys and what the cast functions branch on, so a renumbered spell
// needs those branches changed too.
constexpr std::array<Spell, 2> warrior_spells = {{
    {1, "Enchant Blade", 12},
    {2, "Rage Slash", 7},
}};

constexpr std::array<Spell, 3> wizard_spells = {{
    {1, "FireStorm", 55},
    {2, "Rock Smash", 30},
    {3, "Heal", 35},
}};

constexpr const char* not_penetrated = "Your attack failed to penetrate the armor.";

void list_spells(const Player& p, std::span<const Spell> spells) {
    // A negative count becomes 0 before the cast; as an unsigned value it would be huge and list
    // the whole table.
    const auto shown = static_cast<std::size_t>(p.spell_count < 0 ? 0 : p.spell_count);
    for (std::size_t i = 0; i < spells.size() && i < shown; ++i) {
        print(spells[i].number, ") ", spells[i].name, "(", spells[i].cost, "ER), ");
    }
}

const Spell* find_spell(std::span<const Spell> spells, int number) {
    for (const auto& spell : spells) {
        if (spell.number == number) {
            return &spell;
        }
    }
    return nullptr;
}

// The typed answer as a spell number; anything that is not a whole number in range names no spell.
int typed_spell_number(std::optional<double> typed) {
    // The range test comes before the cast because converting a double that does not fit in an int
    // is undefined. An answer of 2 gives 2, while 2.5, an infinity or no number at all gives 0,
    // which no table uses.
    if (!typed || !std::isfinite(*typed) || *typed != std::floor(*typed) || *typed < -1000 ||
        *typed > 1000) {
        return 0;
    }
    return static_cast<int>(*typed);
}

// A result of 1 means the warrior's spell fails, so the risk falls with level: 1 in 2 at level 1,
// 1 in 3 at level 2, 1 in 4 from level 3.
int draw_spell_roll(int level) {
    if (level >= 3) {
        return random_below(4) + 1;
    }
    if (level == 2) {
        return random_below(3) + 1;
    }
    return random_below(2) + 1;
}

void enchant_blade(Player& p) {
    if (spell_roll == 1) {
        set_text_color(14);
        print("SPELL ATTEMPT FAILED.");
        set_text_color(15);
        return;
    }
    set_text_color(12);
    draw_picture(fire_picture);
    draw_picture(sword_picture);
    set_text_color(11);
    print("\nBlade Enchanted!", "\n");
    pause_screen();
    set_text_color(15);
    // The bonus goes straight into the damage bounds and has to be taken off later by
    // tick_effect_timers or end_running_effects.
    ++p.weapon_damage_min;
    ++p.weapon_damage_max;
    // The two timers must start one apart. They fall together, and the wear-off test waits for the
    // moment when enchant_turns is 1 and magic_effect_time is 0.
    p.enchant_turns = 4;
    p.magic_effect_time = 3;
}

// Has two ways to do nothing: a spell_roll of 1 misses outright, and a damage roll that does not
// exceed the monster's defense fails to penetrate.
void rage_slash(const Player& p, Monster& m) {
    if (spell_roll == 1) {
        set_text_color(14);
        print("WHHHOOOOOOSHHHHhhhhh!!!!");
        sleep_ms(1000);
        set_text_color(15);
        print("\nYOU Missed!");
        return;
    }
    const int damage = roll_spell_damage(p, m);
    if (damage <= 0) {
        set_text_color(13);
        print(not_penetrated, "\n");
        set_text_color(15);
        return;
    }
    set_text_color(14);
    print("WHHHOOOOOOSHHHHhhhhh!!!!");
    sleep_ms(1000);
    set_text_color(12);
    print("\n!!!SLLLICCCEEEE!!!");
    set_text_color(15);
    print("\nYour attack did ", damage, " damage!\n", "\n");
    m.hitpoints = minus_saturated(m.hitpoints, damage);
}

void cast_warrior_spell(Player& p, Monster& m, const Spell& spell) {
    // Paid before the roll, so a failed spell costs its ether as well. cast_magic has already made
    // sure there is enough.
    p.ether -= spell.cost;
    set_text_color(11);
    print("\nYou cast ", spell.name, "!\n");
    if (spell.number == 2) {
        set_text_color(12);
        print("You convert Ether to Adrenoline and prepare to strike!!!\n", "\n");
        sleep_ms(2000);
    }
    spell_roll = draw_spell_roll(p.level);
    if (spell.number == 1) {
        enchant_blade(p);
    } else {
        rage_slash(p, m);
    }
}

// The blow and the fire are separate: defense can stop the first, but the monster catches fire
// either way. With 20 hit points, a blow of 12 and a first burn of 3 leave 5; a blocked blow and
// the same burn leave 17.
void firestorm(Player& p, Monster& m, const Spell& spell) {
    set_text_color(13);
    print("\nYou cast ", spell.name, "!\n");
    p.ether -= spell.cost;
    const int damage = roll_spell_damage(p, m);
    set_text_color(15);
    if (damage < 1) {
        set_text_color(14);
        print(not_penetrated, "\n");
    } else {
        set_text_color(14);
        print("FWWOOOOOooooSHHHHHhh!!\n");
        set_text_color(12);
        draw_picture(fireball_picture);
        print("Your attack did ", damage, " damage!\n", "\n");
        set_text_color(15);
        m.hitpoints = minus_saturated(m.hitpoints, damage);
        pause_screen();
        clear_screen();
    }
    print("The ", m.name, " caught fire.\n");
    set_text_color(12);
    draw_picture(burning_figure_picture);
    set_text_color(15);
    pause_screen();
    clear_screen();
    // burn_step needs burn_turns above 0 as well as the flag, so both are set together.
    p.burn_turns = 3;
    monster_burning = true;
    // The first burn is 1 to 4 and ignores defense; the later ones in burn_step are 1 to 3.
    const int burn = random_below(4) + 1;
    m.hitpoints = minus_saturated(m.hitpoints, burn);
    print("The ", m.name, " took ", burn, " damage.", "\n");
}

void rock_smash(Player& p, Monster& m, const Spell& spell) {
    set_text_color(11);
    p.ether -= spell.cost;
    print("\nYou cast ", spell.name, "!\n");
    set_text_color(15);
    const int damage = roll_spell_damage(p, m);
    if (damage < 1) {
        set_text_color(14);
        print(not_penetrated, "\n");
        return;
    }
    set_text_color(14);
    print("SMMMAAASSSHHHHHHhhhhhh\nCRRUUNNCHH!! \nYour attack did ", damage, " damage!\n", "\n");
    m.hitpoints = minus_saturated(m.hitpoints, damage);
    set_text_color(15);
}

void heal(Player& p, const Spell& spell) {
    // Stops at the maximum: 40 of 50 hit points with a heal_amount of 25 gives 50.
    p.hitpoints = add_capped(p.hitpoints, p.heal_amount, p.max_hitpoints);
    p.ether -= spell.cost;
    set_text_color(10);
    print("\nYou healed ", p.heal_amount, " hitpoints.\n");
    set_text_color(15);
}

void cast_wizard_spell(Player& p, Monster& m, const Spell& spell) {
    switch (spell.number) {
        case 1:
            firestorm(p, m, spell);
            break;
        case 2:
            rock_smash(p, m, spell);
            break;
        default:
            heal(p, spell);
            break;
    }
}

}  // namespace

// The returned span points into tables that live as long as the program, so it and pointers to its
// spells stay valid after the call.
std::span<const Spell> spells_of_class(const std::string& class_name) {
    if (class_name == "Warrior") {
        return warrior_spells;
    }
    if (class_name == "Wizard") {
        return wizard_spells;
    }
    return {};
}

// Can be zero or negative, as with a roll of 4 against defense 6, which gives -2. Callers must
// test it before subtracting it from hit points.
int roll_spell_damage(const Player& p, const Monster& m) {
    return minus_saturated(roll_range(p.spell_damage_min, p.spell_damage_max), m.defense);
}

void cast_magic(Player& p, Monster& m) {
    clear_screen();
    print("Your ER = ", p.ether, " of ", p.max_ether, "\n");
    const bool warrior = p.class_name == "Warrior";
    const bool wizard = p.class_name == "Wizard";
    const std::span<const Spell> spells = spells_of_class(p.class_name);
    const Spell* chosen = nullptr;
    if (warrior || wizard) {
        set_text_color(warrior ? 12 : 9);
        print(warrior ? "Warrior Spells" : "Wizard Spells", "\n");
        list_spells(p, spells);
        set_text_color(14);
        print("\nWhich spell will you use?\n");
        int number = 0;
        // The warrior picks with a single key, the wizard types a number. A key that is no digit
        // gives a number outside the table, so it finds no spell.
        if (warrior) {
            set_text_color(15);
            number = read_key() - '0';
        } else {
            number = typed_spell_number(read_number());
            set_text_color(15);
        }
        chosen = find_spell(spells, number);
    }
    stats_viewed = false;
    // Ether equal to the cost is enough: 12 ether pays for Enchant Blade and leaves 0. Too little
    // ether, like an unknown spell number, still uses up the turn.
    if (chosen != nullptr && p.ether < chosen->cost) {
        set_text_color(warrior ? 13 : 14);
        print("\n\nYou do not have enough Ether!!\n", "\n");
        set_text_color(15);
    } else if (chosen != nullptr && warrior) {
        cast_warrior_spell(p, m, *chosen);
    } else if (chosen != nullptr) {
        cast_wizard_spell(p, m, *chosen);
    }
    // Some spell paths return with another colour set, such as a Rock Smash that does not
    // penetrate, so the colour is restored here for all of them.
    set_text_color(15);
    end_of_turn_tail();
}
