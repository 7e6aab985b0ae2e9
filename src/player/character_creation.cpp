/*
 * Fills a player record from a table with one row of starting values and dice per class. A new
 * game reads a name, loops over the class menu until a key matches a row, copies that row and then
 * rolls its dice. A load enters by another path, finds the row by class number and runs the same
 * dice routine without touching values that have no dice. Both paths draw from one random
 * sequence, so adding, dropping or reordering a draw changes the results that follow it for a
 * given seed.
 */
#include "player/character_creation.h"

#include <array>
#include <optional>

#include "platform/random.h"
#include "player/class_descriptions.h"
#include "shell/printing.h"

namespace {

// A start value: `bonus` alone when `sides` is 0, otherwise random_below(sides) + `bonus`.
struct Roll {
    // 0 means no draw at all, so a fixed value does not move the random sequence on.
    int sides;
    int bonus;
};

// A die whose "+1" is the level just set: random_below(sides) + level.
struct LevelDie {
    // Goes straight to random_below, so 0 does not mean "fixed" here as it does in Roll; the table
    // keeps it between 2 and 5.
    int sides;
};

// Everything one class sets up. Fields are listed, and the rolls drawn, in the generator's
// order; the Ninja's class number, armour, enchantment and item texts, grades, reserve and
// carrying limit, and the Summoner's carrying limit, are this game's own choices so that both
// classes can buy, carry and fight.
struct ClassStart {
    // Must differ from row to row and must not be '5', which create_character takes for the
    // information page before it searches the table.
    char key;
    const char* class_name;
    int class_id;
    // Sets both the current and the maximum hitpoints.
    int hitpoints;
    int accuracy;
    int ether;
    int max_ether;
    int armor_rating;
    int armor_boost;
    const char* weapon_name;
    int weapon_damage_min;
    int weapon_damage_max;
    const char* weapon_enchantment;
    float weapon_grade;
    const char* armor_name;
    const char* armor_enchantment;
    float armor_grade;
    const char* item_name;
    int class_reserve;
    int spell_count;
    int spell_damage_min;
    int spell_damage_max;
    int carried_weight;
    int max_weight;
    Roll rest_hp;
    Roll rest_ether;
    Roll ether_per_attack;
    std::optional<Roll> heal_amount;  // only the Wizard heals; the others keep the old value
    LevelDie accuracy_per_level;
    LevelDie hp_per_level;
    LevelDie ether_per_level;
    LevelDie armor_per_level;
    LevelDie attack_max_per_level;
    bool redrawn_on_load;  // a load draws the dice and sets the spell damage again
};

// The Ninja is class 4: a number with no class colour, store item or load-time re-derivation.
constexpr int NINJA_CLASS_ID = 4;

// Rows are found by key or by class_id, never by position. As an example of the dice, the Wizard's
// rest_hp {0, 3} is plainly 3, while the heal_amount {5, 8} is random_below(5) + 8.
const std::array<ClassStart, 4> class_starts = {{
    {.key = '1',
     .class_name = "Warrior",
     .class_id = 1,
     .hitpoints = 30,
     .accuracy = 10,
     .ether = 20,
     .max_ether = 20,
     .armor_rating = 3,
     .armor_boost = 4,
     .weapon_name = "None",
     .weapon_damage_min = 0,
     .weapon_damage_max = 0,
     .weapon_enchantment = "None",
     .weapon_grade = 0.0f,
     .armor_name = "None",
     .armor_enchantment = "None",
     .armor_grade = 0.0f,
     .item_name = "None",
     .class_reserve = 60,
     .spell_count = 2,
     .spell_damage_min = 5,
     .spell_damage_max = 7,
     .carried_weight = 0,
     .max_weight = 40,
     .rest_hp = {6, 1},
     .rest_ether = {3, 1},
     .ether_per_attack = {2, 0},
     .heal_amount = std::nullopt,
     .accuracy_per_level = {4},
     .hp_per_level = {5},
     .ether_per_level = {3},
     .armor_per_level = {2},
     .attack_max_per_level = {3},
     .redrawn_on_load = true},
    {.key = '2',
     .class_name = "Wizard",
     .class_id = 2,
     .hitpoints = 20,
     .accuracy = 5,
     .ether = 150,
     .max_ether = 150,
     .armor_rating = 2,
     .armor_boost = 1,
     .weapon_name = "None",
     .weapon_damage_min = 0,
     .weapon_damage_max = 0,
     .weapon_enchantment = "None",
     .weapon_grade = 7.0f,
     .armor_name = "None",
     .armor_enchantment = "None",
     .armor_grade = 6.0f,
     .item_name = "None",
     .class_reserve = 30,
     .spell_count = 3,
     .spell_damage_min = 6,
     .spell_damage_max = 12,
     .carried_weight = 0,
     .max_weight = 30,
     .rest_hp = {0, 3},
     .rest_ether = {0, 20},
     .ether_per_attack = {0, 8},
     .heal_amount = Roll{5, 8},
     .accuracy_per_level = {2},
     .hp_per_level = {3},
     .ether_per_level = {5},
     .armor_per_level = {3},
     .attack_max_per_level = {2},
     .redrawn_on_load = true},
    {.key = '3',
     .class_name = "Summoner",
     .class_id = 3,
     .hitpoints = 25,
     .accuracy = 6,
     .ether = 100,
     .max_ether = 100,
     .armor_rating = 2,
     .armor_boost = 2,
     .weapon_name = "Trident",
     .weapon_damage_min = 2,
     .weapon_damage_max = 8,
     .weapon_enchantment = "None",
     .weapon_grade = 9.0f,
     .armor_name = "Student Summoner's Robe.",
     .armor_enchantment = "None",
     .armor_grade = 6.0f,
     .item_name = "None",
     .class_reserve = 35,
     .spell_count = 3,
     .spell_damage_min = 4,
     .spell_damage_max = 10,
     .carried_weight = 0,
     .max_weight = 35,
     .rest_hp = {0, 4},
     .rest_ether = {0, 12},
     .ether_per_attack = {0, 5},
     .heal_amount = std::nullopt,
     .accuracy_per_level = {3},
     .hp_per_level = {3},
     .ether_per_level = {5},
     .armor_per_level = {3},
     .attack_max_per_level = {2},
     .redrawn_on_load = false},
    {.key = '4',
     .class_name = "Ninja",
     .class_id = NINJA_CLASS_ID,
     .hitpoints = 22,
     .accuracy = 8,
     .ether = 70,
     .max_ether = 20,
     .armor_rating = 2,
     .armor_boost = 3,
     .weapon_name = "Katana",
     .weapon_damage_min = 1,
     .weapon_damage_max = 6,
     .weapon_enchantment = "None",
     .weapon_grade = 8.0f,
     .armor_name = "None",
     .armor_enchantment = "None",
     .armor_grade = 4.0f,
     .item_name = "None",
     .class_reserve = 40,
     .spell_count = 2,
     .spell_damage_min = 3,
     .spell_damage_max = 9,
     .carried_weight = 0,
     .max_weight = 35,
     .rest_hp = {0, 5},
     .rest_ether = {0, 7},
     .ether_per_attack = {0, 1},
     .heal_amount = std::nullopt,
     .accuracy_per_level = {3},
     .hp_per_level = {3},
     .ether_per_level = {2},
     .armor_per_level = {3},
     .attack_max_per_level = {4},
     .redrawn_on_load = false},
}};

int roll(Roll r) {
    return r.sides == 0 ? r.bonus : random_below(r.sides) + r.bonus;
}

// The class's dice, in the generator's order. A new game also sets the fixed values (a Roll
// without sides); a load draws only what has dice, the values a save file does not hold.
void roll_class_dice(Player& p, const ClassStart& c, int level, bool new_game) {
    // On a load a Roll without sides leaves the field as it is. For the Wizard that skips the
    // first three fields, so the draws are heal_amount and the five level dice, six in all, the
    // same number as in a new game.
    const auto roll_into = [new_game](int& field, Roll r) {
        if (new_game || r.sides != 0) {
            field = roll(r);
        }
    };
    roll_into(p.rest_hp, c.rest_hp);
    roll_into(p.rest_ether, c.rest_ether);
    roll_into(p.ether_per_attack, c.ether_per_attack);
    // A class without this roll also makes no draw for it.
    if (c.heal_amount) {
        roll_into(p.heal_amount, *c.heal_amount);
    }
    // These five are drawn on both paths, with the level as the addend: for a Warrior loaded at
    // level 4 this is random_below(4) + 4.
    p.accuracy_per_level = random_below(c.accuracy_per_level.sides) + level;
    p.hp_per_level = random_below(c.hp_per_level.sides) + level;
    p.ether_per_level = random_below(c.ether_per_level.sides) + level;
    p.armor_per_level = random_below(c.armor_per_level.sides) + level;
    p.attack_max_per_level = random_below(c.attack_max_per_level.sides) + level;
}

// Copies field by field instead of assigning a fresh Player, because the name is already in the
// record. Fields not listed here, such as item_enchantment and battles_fought, keep what they
// held.
void set_up_class(Player& p, const ClassStart& c) {
    p.class_name = c.class_name;
    p.class_id = c.class_id;
    p.hitpoints = c.hitpoints;
    p.max_hitpoints = c.hitpoints;
    p.accuracy = c.accuracy;
    p.xp = 0;
    p.xp_next_level = 1000;
    p.level = 1;
    p.ether = c.ether;
    p.max_ether = c.max_ether;
    p.armor_rating = c.armor_rating;
    p.armor_boost = c.armor_boost;
    p.weapon_name = c.weapon_name;
    p.weapon_damage_min = c.weapon_damage_min;
    p.weapon_damage_max = c.weapon_damage_max;
    p.weapon_enchantment = c.weapon_enchantment;
    p.weapon_grade = c.weapon_grade;
    p.armor_name = c.armor_name;
    p.armor_enchantment = c.armor_enchantment;
    p.armor_grade = c.armor_grade;
    p.item_name = c.item_name;
    p.class_reserve = c.class_reserve;
    p.spell_count = c.spell_count;
    p.spell_damage_min = c.spell_damage_min;
    p.spell_damage_max = c.spell_damage_max;
    p.carried_weight = c.carried_weight;
    p.max_weight = c.max_weight;

    // Has to follow the assignment of p.level, which is added to the per-level dice; at level 1 a
    // Warrior's hp_per_level is random_below(5) + 1.
    roll_class_dice(p, c, p.level, true);
}

// Changes nothing in the player record; on return create_character draws the menu again.
void show_class_information() {
    set_text_color(11);
    print("Which class would you like to know about? \n1)Warrior 2)Wizard 3)Summoner: ");
    set_text_color(15);
    const int key = read_key();
    // Placeholders only: a key that does not set both colour and description returns before they
    // are used.
    int colour = 0;
    std::string_view description;
    switch (key) {
        case '1':
            colour = 12;
            description = warrior_description;
            break;
        case '2':
            colour = 9;
            description = wizard_description;
            break;
        case '3':
            colour = 10;
            description = summoner_description;
            break;
        case '4':
            print("Paladin?");
            return;
        default:
            return;
    }
    set_text_color(colour);
    print(description);
    set_text_color(15);
    // The generator clears the screen next, so the description has to be held here until the
    // player has read it.
    pause_screen();
}

// Only draws; the key is read by create_character. The colours match class_text_colour, and the
// last call stops the Wizard's colour from carrying over into later text.
void draw_generator() {
    clear_screen();
    set_text_color(11);
    print("=========================\nCHARACTER CLASS GENERATOR\n=========================\n",
          "Please select a character class number...\n");
    set_text_color(12);
    print("1)Warrior");
    set_text_color(9);
    print("2)Wizard");
    set_text_color(15);
}

}  // namespace

// The level comes from the parameter, not from p.level. A class number with no matching row, or
// one not marked redrawn_on_load, leaves the record and the random sequence untouched.
void redraw_unsaved_class_values(Player& p, int class_id, int level) {
    for (const ClassStart& c : class_starts) {
        if (c.class_id == class_id && c.redrawn_on_load) {
            roll_class_dice(p, c, level, false);
            // Fixed values, whatever the level: a loaded Wizard gets 6 and 12.
            p.spell_damage_min = c.spell_damage_min;
            p.spell_damage_max = c.spell_damage_max;
        }
    }
}

void create_character(Player& p) {
    print("Enter your name: ");
    p.name.clear();
    // A word of 70 characters keeps its first 64; a shorter one, even an empty one, is kept whole.
    p.name = read_word().substr(0, MAX_NAME_LENGTH);
    // Left only by the return after a class is set up, so the caller gets a complete record.
    for (;;) {
        draw_generator();
        const int key = read_key();
        if (key == '5') {
            show_class_information();
            continue;
        }
        // A key that matches no row falls out of this loop, and the menu is drawn again.
        for (const ClassStart& c : class_starts) {
            if (key == c.key) {
                set_up_class(p, c);
                return;
            }
        }
    }
}
