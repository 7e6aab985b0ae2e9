#pragma once
// The one player character and the player's purse.

#include <string>

struct Player {
    int battle_pending = 0;  // 1 after a completed step: the main loop rolls for an encounter
    int accuracy_per_level = 0;
    int hp_per_level = 0;
    int ether_per_level = 0;
    int armor_per_level = 0;
    int attack_max_per_level = 0;
    int enchant_turns = 0;
    std::string name = "Default";
    int hitpoints = 0;
    int class_id = 0;  // 1 Warrior, 2 Wizard, 3 Summoner, 4 Ninja; only 1 to 3 have class colours
    int carried_weight = 0;
    int max_weight = 0;
    std::string weapon_name = "Default Weapon Name";
    int weapon_damage_min = 0;
    int weapon_damage_max = 0;
    std::string weapon_enchantment;
    float weapon_grade = 0;
    std::string armor_name;
    int armor_rating = 0;
    std::string armor_enchantment;
    float armor_grade = 0;
    std::string item_name;
    std::string item_enchantment;
    int battles_fought = 0;
    int ether = 0;
    int battle_gold = 0;
    std::string class_name = "Default";
    int accuracy = 0;
    int max_hitpoints = 0;
    int xp = 0;
    int xp_next_level = 0;
    int level = 0;
    int armor_boost = 0;
    int class_reserve = 0;
    int heal_amount = 0;
    int rest_hp = 0;
    int rest_ether = 0;
    int spell_count = 0;
    int max_ether = 0;
    int ether_per_attack = 0;
    int magic_effect_time = 0;
    int burn_turns = 0;
    int armor_boost_turns = -1;
    int spell_damage_min = 0;
    int spell_damage_max = 0;
};

// Saved: the fields that the save file lists; the rest last for the run (program-start values
// above until a game sets them).
extern Player player;

// Saved. The player's money; 0 at the start of a new game.
extern int gold;

// Puts the globals above back to their program-start values.
void reset_player_globals();

// The class colours: the player's glyph and texts (Warrior 12, Wizard 9, Summoner 10) and the
// bars (192, 144, 160). Any other class has none: 0 is returned and the caller leaves the colour.
int class_text_colour(int class_id);
int class_bar_colour(int class_id);
