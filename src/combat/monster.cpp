/*
 * Decides whether a step meets a monster, builds it from a fixed table and announces it. One roll
 * does both jobs: encounter_level limits how high it can go, and its value picks the kind, so
 * higher levels make encounters both likelier and able to bring stronger kinds. roll_encounter
 * leaves the result in current_monster and does not start the battle itself.
 */
#include "combat/monster.h"

#include <array>
#include <utility>

#include "audio/music.h"
#include "combat/pictures.h"
#include "platform/random.h"
#include "player/player.h"
#include "shell/printing.h"
#include "world/movement.h"

std::unique_ptr<Monster> current_monster;

void reset_monster_globals() {
    current_monster.reset();
}

Monster::Monster(std::string name_, int hitpoints_, int accuracy_, int xp_reward_, int defense_,
                 std::string weapon_name_, int min_damage_, int max_damage_, int max_hitpoints_)
    : defense(defense_),
      name(std::move(name_)),
      hitpoints(hitpoints_),
      max_hitpoints(max_hitpoints_),
      accuracy(accuracy_),
      xp_reward(xp_reward_),
      weapon_name(std::move(weapon_name_)),
      min_damage(min_damage_),
      max_damage(max_damage_) {}

namespace {

// Rolls from first_roll up to the next kind's first roll meet this kind.
struct MonsterKind {
    int first_roll;
    const char* name;
    int hitpoints;
    int accuracy;
    int xp_reward;
    int defense;
    const char* weapon_name;
    int min_damage;
    int max_damage;
};

// Rows must stay in ascending order of first_roll, because kind_for_roll keeps the last row that
// the roll reaches.
constexpr std::array<MonsterKind, 6> monster_kinds = {{
    {11, "Goblin", 6, 6, 50, 1, "Dagger", 1, 5},
    {13, "Orc", 10, 8, 100, 2, "Short Sword", 2, 7},
    {15, "Ogre", 20, 12, 200, 3, "Club", 3, 8},
    {17, "Skeleton", 20, 12, 500, 4, "Silver Dagger", 2, 10},
    {19, "Red Skeleton", 30, 13, 700, 5, "Red Longsword", 3, 12},
    {20, "Vampire", 25, 15, 1000, 6, "None.", 5, 20},
}};

// Outcomes of the encounter roll by encounter_level 0 to 3; rolls of 10 or less meet nothing.
constexpr std::array<int, 4> roll_outcomes = {11, 13, 16, 21};

// A roll of 14 passes Goblin (11) and Orc (13) but not Ogre (15), so it gives Orc. Below 11 the
// result is null; from 20 up it is the Vampire.
const MonsterKind* kind_for_roll(int roll) {
    const MonsterKind* found = nullptr;
    for (const auto& kind : monster_kinds) {
        if (roll >= kind.first_roll) {
            found = &kind;
        }
    }
    return found;
}

void announce_plain(const std::string& article_and_name) {
    clear_screen();
    print("You encountered ", article_and_name, "!\n", "Prepare for battle!\n", "\n");
}

void announce_skeleton(const std::string& name, bool red) {
    clear_screen();
    if (red) {
        set_text_color(12);
    }
    // The colour is set back to 15 right after the picture, so the text below it is not drawn in
    // 12.
    draw_picture(skull_picture);
    if (red) {
        set_text_color(15);
    }
    print("You encountered an ", name, "!\n", "Prepare for battle!\n", "\n");
    pause_screen();
}

void announce_vampire() {
    clear_screen();
    set_text_color(8);
    draw_picture(vampire_picture);
    print("You encountered a ");
    set_text_color(12);
    print("Vampire!!!\n");
    set_text_color(15);
    print("Prepare for battle!\n", "\n");
    pause_screen();
}

// Kinds are told apart by name, and any name not listed gets the vampire's picture and text, so a
// new or renamed row in monster_kinds needs its branch here.
void announce(const Monster& m) {
    if (m.name == "Goblin") {
        announce_plain("an Goblin");
    } else if (m.name == "Orc") {
        announce_plain("a Orc");
    } else if (m.name == "Ogre") {
        announce_plain("an Ogre");
    } else if (m.name == "Skeleton") {
        announce_skeleton(m.name, false);
    } else if (m.name == "Red Skeleton") {
        announce_skeleton(m.name, true);
    } else {
        announce_vampire();
    }
}

}  // namespace

// Levels outside 0 to 3 are clamped, which keeps the index inside roll_outcomes. Level 0 gives 11
// outcomes, 0 to 10, which meet nothing; level 1 gives 13, so 11 and 12 meet a Goblin, 2 times in
// 13.
int encounter_outcomes(int level) {
    if (level < 0) {
        level = 0;
    } else if (level > 3) {
        level = 3;
    }
    return roll_outcomes[static_cast<std::size_t>(level)];
}

std::unique_ptr<Monster> make_monster_for_roll(int roll) {
    const MonsterKind* kind = kind_for_roll(roll);
    if (kind == nullptr) {
        return nullptr;
    }
    // The kind's hitpoints are passed twice, as current and as maximum, so a monster starts at
    // full health.
    return std::make_unique<Monster>(kind->name, kind->hitpoints, kind->accuracy, kind->xp_reward,
                                     kind->defense, kind->weapon_name, kind->min_damage,
                                     kind->max_damage, kind->hitpoints);
}

bool roll_encounter() {
    const int roll = random_below(encounter_outcomes(encounter_level));
    if (roll <= 10) {
        return false;
    }
    start_battle_music();
    current_monster = make_monster_for_roll(roll);
    // The dereference relies on the table starting at 11: any roll past the test above finds a
    // kind. Raising the first row's first_roll without raising that limit would leave a null
    // pointer here.
    announce(*current_monster);
    // Counted when the monster is met, whatever the outcome of the battle.
    ++player.battles_fought;
    return true;
}
