/*
 * Settles what a battle leaves behind. victory pays experience and gold from current_monster and
 * strips the temporary boosts, check_level_up compares total experience with the next threshold
 * and raises the stats, and the defeat functions show the end box and clear the shared world
 * state. Gains pass through plus_within_save, which keeps the numbers storable.
 */
#include "combat/rewards.h"

#include <algorithm>
#include <cstdlib>

#include "audio/engines.h"
#include "combat/monster.h"
#include "combat/player_turn.h"
#include "combat/rolls.h"
#include "items/item.h"
#include "platform/random.h"
#include "savegame/save_format.h"
#include "shell/main_loop.h"
#include "shell/printing.h"
#include "story/story.h"
#include "world/area.h"

namespace {

// level x level x 1000, held at the largest saved number: past level 1000 every threshold is
// that number, so a game levelled that far still saves. Capping the level first keeps the
// product in range for every level an edited save can hold.
int threshold_for_level(int level) {
    // Widening to long long before taking the absolute value matters for the lowest int, whose
    // positive counterpart does not fit in an int.
    const long long capped = std::min<long long>(std::llabs(static_cast<long long>(level)), 2000);
    // The limit is applied before the cast, since 2000 x 2000 x 1000 is too large for an int.
    // Level 3 gives 9000.
    return static_cast<int>(std::min<long long>(capped * capped * 1000, MAX_SAVED_NUMBER));
}

}  // namespace

// Defense 3 or less pays three times in four, defense x 1 to 8, so defense 2 leaves 2 to 16 gold.
// From defense 4 the first draw no longer matters and the pay is defense x 2 to 10, so defense 5
// leaves 10 to 50.
int roll_found_gold(int defense) {
    const int r = random_below(4);
    if (r >= 1 && r <= 3 && defense <= 3) {
        return defense * (random_below(8) + 1);
    }
    if (defense >= 4) {
        return defense * (random_below(9) + 2);
    }
    return 0;
}

// The monster must still exist, as its reward and defense are read here; this function does not
// free it.
void victory(Player& p) {
    const Monster& m = *current_monster;
    monster_burning = false;
    set_text_color(12);
    print("You won the battle!", "\n", "You earned ", m.xp_reward, " experience points!", "\n\n");
    end_running_effects(p);
    p.xp = plus_within_save(p.xp, m.xp_reward);
    set_text_color(14);
    const int found = roll_found_gold(m.defense);
    if (found > 0) {
        print("You found ", found, " Gold!\n");
    }
    p.battle_gold = plus_within_save(p.battle_gold, found);
    set_text_color(15);
    pause_screen();
}

// Grants at most one level per call. Experience is a running total and is not spent, so the
// threshold is compared with everything earned so far.
void check_level_up(Player& p) {
    if (p.xp < p.xp_next_level) {
        return;
    }
    set_text_color(11);
    print("You gained a level!", "\n");
    p.level = plus_within_save(p.level, 1);
    p.armor_rating = plus_within_save(p.armor_rating, p.armor_per_level);
    p.accuracy = plus_within_save(p.accuracy, p.accuracy_per_level);
    p.weapon_damage_max = plus_within_save(p.weapon_damage_max, p.attack_max_per_level);
    // Uses the level just raised: reaching level 2 sets the next threshold to 4000.
    p.xp_next_level = threshold_for_level(p.level);
    p.max_hitpoints = plus_within_save(p.max_hitpoints, p.hp_per_level);
    p.max_ether = plus_within_save(p.max_ether, p.ether_per_level);
    const int carry = random_below(6) + 2;
    p.max_weight = plus_within_save(p.max_weight, carry);
    // Refilled after the maximums have grown, so the new points are included.
    p.ether = p.max_ether;
    p.hitpoints = p.max_hitpoints;
    set_text_color(14);
    print("\nYou are now Level: ", p.level, "!\nYou gained:\n", "HP: +", p.hp_per_level,
          ".\nArmor: +", p.armor_per_level, ".\nAccuracy: +", p.accuracy_per_level, ".\nEther: +",
          p.ether_per_level, ".\nAttack MAX: +", p.attack_max_per_level, ".\nYou can carry ", carry,
          " more weight.\n");
    pause_screen();
    set_text_color(15);
}

void game_over_box() {
    set_text_color(12);
    print("================================", "\n", "=    You died in battle.       =", "\n",
          "================================", "\n", "=         GAME OVER!           =", "\n",
          "================================", "\n");
    pause_screen();
    set_text_color(15);
}

void reset_after_death() {
    Inventory.clear();
    StoreStock.clear();
    place_player_at_start();
    gold = 0;
    special_music = false;
    // burn_step looks at this flag and not at which monster was set alight, so a fire left from
    // the lost battle would carry over to the next opponent.
    monster_burning = false;
    funeral_done = false;
    equipment_received = false;
    mother_sent_in = false;
    intro_shown = false;
}
