#include <climits>
#include <tuple>
#include <vector>

#include "audio/engines.h"
#include "combat/rolls.h"
#include "combat_fixture.h"
#include "items/item.h"
#include "platform/console.h"
#include "world/area.h"

namespace {

const std::string tail = "\n=\n=\n=";

}  // namespace

struct PlayerAttackCase {
    const char* what;
    std::vector<int> draws;  // turn roll, hit roll, damage roll
    int goblin_hitpoints;
    std::string line;
    const char* sound;
};

// The player's attack: hit below accuracy, damage less defense, a block at 0, a miss at or above
// accuracy; each with its line and sound on the player's engine.
TEST_F(CombatTest, PlayerAttackHitBlockMiss) {
    const std::vector<PlayerAttackCase> cases = {
        {"hit", {0, 9, 5}, 1, "= You attack for 5 damage!\n", "..//lib//sword.wav"},
        {"block", {0, 0, 0}, 6, "= You attack for", "..//lib//block.wav"},
        {"miss", {0, 10}, 6, "= You missed!\n", "..//lib//miss1.wav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player = test_player(1);
        player.weapon_damage_min = 1;
        Monster& goblin = meet(GOBLIN);
        clear_console_events();
        clear_sound_calls();
        script_draws(c.draws);
        script_keys("1");
        EXPECT_FALSE(player_turn(player));
        EXPECT_EQ(goblin.hitpoints, c.goblin_hitpoints);
        EXPECT_EQ(files_played(4), std::vector<std::string>{c.sound});
        const std::string screen = console_text_since_clear();
        if (std::string(c.what) == "block") {
            EXPECT_NE(screen.find("= Your attack was blocked.\n"), std::string::npos);
        } else {
            EXPECT_NE(screen.find(c.line), std::string::npos);
        }
        EXPECT_EQ(screen.rfind(separator_line + separator_line +
                                   "=\n=\n=\n=\n= You attack the "
                                   "Goblin!\n= ",
                               0),
                  0u);
        EXPECT_EQ(screen.substr(screen.size() - 30), "=\n=  You gained 1 Ether." + tail);
        EXPECT_EQ(draws_left(), 0u);
    }
}

struct MonsterAttackCase {
    const char* what;
    std::vector<int> draws;
    int armor;
    int hitpoints_after;
    std::string text;
    std::vector<std::string> sounds;
};

// The monster's strike, with its prefixes, colours, waits and sounds on the monster's engine.
TEST_F(CombatTest, MonsterAttackHitMissBlock) {
    const std::vector<MonsterAttackCase> cases = {
        {"hit",
         {5, 4},
         3,
         28,
         "\t\t\t\t= Goblin attacks you!\n= \t\t\t\t= You are hit for 2 damage!\n=\n",
         {"..//lib//sword.wav", "..//lib//Grunts Male.wav"}},
        {"miss",
         {6},
         3,
         30,
         "\t\t\t\t= Goblin attacks you!\n= \t\t\t\t= The Goblin missed!\n=\n",
         {"..//lib//miss2.wav"}},
        {"block",
         {0, 2},
         3,
         30,
         "\t\t\t\t= Goblin attacks you!\n= \t\t\t\t= You blocked monster's attack.\n=\n",
         {"..//lib//block.wav"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player = test_player(1);
        player.armor_rating = c.armor;
        meet(GOBLIN);
        clear_console_events();
        clear_sound_calls();
        script_draws(c.draws);
        monster_attack(player);
        EXPECT_EQ(player.hitpoints, c.hitpoints_after);
        EXPECT_EQ(console_text(), c.text);
        EXPECT_EQ(files_played(3), c.sounds);
        EXPECT_EQ(console_colour(), 15);
    }
    EXPECT_EQ(text_in_colour(12), "Goblin attacks you!\n");
}

// The hit line is red and the grunt follows the sword 300 ms later.
TEST_F(CombatTest, MonsterHitColoursAndWaits) {
    meet(GOBLIN);
    script_draws({0, 4});
    monster_attack(player);
    EXPECT_EQ(text_in_colour(12), "Goblin attacks you!\nYou are hit for 2 damage!\n");
    EXPECT_EQ(total_sleep_ms(), 600);
}

// Armour at the monster's highest damage blocks every roll it can make.
TEST_F(CombatTest, ArmourAtMaxDamageBlocksEverything) {
    player.armor_rating = 5;
    meet(GOBLIN);
    for (int roll = 0; roll < 5; ++roll) {
        script_draws({0, roll});
        monster_attack(player);
    }
    EXPECT_EQ(player.hitpoints, 30);
    EXPECT_EQ(occurrences(console_text(), "You blocked monster's attack."), 5);
}

// The header: the player's and the monster's sides with their exact prefixes and tabs.
TEST_F(CombatTest, BattleHeaderAndSeparators) {
    meet(GOBLIN);
    script_draws({0, 0});
    script_keys("5");  // runs away at once
    run_battle();
    const std::string expected = "=\n=\n=\n" + separator_line + separator_line +
                                 "= Hero's HP: 30/30 ER: 20/20  = Goblin's HP: 6/6\n"
                                 "= Weapon: Sword(2,6)\t= Weapon: Dagger (1,5)\n"
                                 "= Accuracy: 10 / Defense: 3\t= Accuracy: 6 / Defense: 1\n" +
                                 separator_line;
    EXPECT_EQ(console_text().substr(0, expected.size()), expected);
    EXPECT_EQ(separator_line, std::string(79, '=') + "\n");
}

// A monster brought below 1 still strikes once; the next pass declares the victory without a
// header. If that last strike kills the player, the battle is lost instead.
TEST_F(CombatTest, BeatenMonsterStrikesOnceMore) {
    player.weapon_damage_min = 6;
    player.weapon_damage_max = 8;
    meet(GOBLIN);
    // turn, hit, damage 7-1=6; goblin hits for 5-3=2; victory: no gold
    script_draws({0, 0, 1, 0, 4, 0});
    script_keys("1k");
    battle_over = false;
    run_battle();
    EXPECT_TRUE(battle_over);
    EXPECT_FALSE(player_died);
    EXPECT_EQ(player.hitpoints, 28);
    EXPECT_EQ(player.xp, 50);
    const std::string all = console_text();
    EXPECT_EQ(occurrences(all, "Goblin's HP:"), 1);
    EXPECT_LT(all.find("You are hit for 2 damage!"), all.find("You won the battle!"));
    EXPECT_NE(all.find("=\n=\n=\n" + separator_line + separator_line + "You won the battle!"),
              std::string::npos);
    EXPECT_EQ(files_played(0).back(), "../lib/zan.mp3");  // the area track is back
}

TEST_F(CombatTest, LastStrikeOfBeatenMonsterKillsPlayer) {
    player.hitpoints = 2;
    player.weapon_damage_min = 6;
    player.weapon_damage_max = 8;
    gold = 77;
    Inventory.push_back(Item{});
    meet(GOBLIN);
    script_draws({0, 0, 1, 0, 4});
    script_keys("1k");
    battle_over = false;
    run_battle();
    EXPECT_TRUE(battle_over);
    EXPECT_TRUE(player_died);
    EXPECT_EQ(player.hitpoints, 0);
    EXPECT_EQ(player.xp, 0);
    EXPECT_EQ(gold, 0);
    EXPECT_TRUE(Inventory.empty());
    const std::string all = console_text();
    EXPECT_EQ(all.find("You won the battle!"), std::string::npos);
    EXPECT_EQ(console_text_since_clear(), "");
    const std::string box =
        "================================\n=    You died in battle.       =\n"
        "================================\n=         GAME OVER!           =\n"
        "================================\nPress any key to continue . . . \n";
    EXPECT_EQ(text_in_colour(12).substr(text_in_colour(12).size() - box.size()), box);
    // The title track comes back without a volume of its own.
    const auto& calls = sound_calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].op, "stopAllSounds");
    EXPECT_EQ(calls.back().op, "play2D");
    EXPECT_EQ(calls.back().file, "../lib/zan.mp3");
    EXPECT_EQ(console_events().back().kind, ConsoleEvent::CLEAR);
}

// One chance in four to get away: a flight ends the battle at once, without the monster's
// strike or the tail; a failed one is followed by the strike.
TEST_F(CombatTest, FlightSucceedsOrFails) {
    meet(GOBLIN);
    script_draws({0, 1, 20, 0, 0});  // fails, the goblin misses, then gets away
    script_keys("55");
    run_battle();
    EXPECT_TRUE(battle_over);
    const std::string all = console_text();
    EXPECT_NE(all.find("You could not escape!\n" + tail + "\t\t\t\t= Goblin attacks you!"),
              std::string::npos);
    EXPECT_EQ(occurrences(all, "attacks you!"), 1);
    EXPECT_EQ(all.substr(all.size() - 14), "You ran away!\n");
    EXPECT_EQ(text_in_colour(14), "3)Rest/Defend 3)Rest/Defend You ran away!\n");
    EXPECT_EQ(files_played(0), std::vector<std::string>{"../lib/zan.mp3"});
    EXPECT_EQ(player.hitpoints, 30);
    EXPECT_EQ(draws_left(), 0u);
}

// Flight gives back the armour boost and the enchantment and puts out the fire.
TEST_F(CombatTest, FlightEndsTheRunningEffects) {
    meet(GOBLIN);
    run_every_effect();
    script_draws({0, 4, 0});  // turn roll 1 (the fire goes out), then away
    script_keys("5");
    EXPECT_TRUE(player_turn(player));
    expect_every_effect_ended(3, 6);
}

// A key that is not on the menu wastes the turn (the monster strikes); after Stats it only shows
// the menu again.
TEST_F(CombatTest, StrayKeyWastesTurnUnlessAfterStats) {
    meet(GOBLIN);
    script_draws({0});
    script_keys("x");
    EXPECT_FALSE(player_turn(player));
    EXPECT_EQ(console_text(), "1)Attack 2)Magic 3)Rest/Defend 4)Stats 5)Run: i)Inv: \n" + tail);

    clear_console_events();
    script_draws({0, 0});
    script_keys("4x5");
    EXPECT_TRUE(player_turn(player));
    EXPECT_EQ(occurrences(console_text(), "1)Attack"), 3);
    EXPECT_FALSE(stats_viewed);
}

// The battle menu's colours, one per choice.
TEST_F(CombatTest, BattleMenuColours) {
    meet(GOBLIN);
    script_draws({0});
    script_keys("x");
    player_turn(player);
    EXPECT_EQ(text_in_colour(12), "1)Attack ");
    EXPECT_EQ(text_in_colour(9), "2)Magic ");
    EXPECT_EQ(text_in_colour(14), "3)Rest/Defend ");
    EXPECT_EQ(text_in_colour(13), "4)Stats ");
    EXPECT_EQ(text_in_colour(11), "5)Run: ");
    EXPECT_EQ(text_in_colour(10), "i)Inv: ");
}

// Using the inventory in battle is followed by an attack in the same turn.
TEST_F(CombatTest, InventoryIsFollowedByAnAttack) {
    meet(GOBLIN);
    script_draws({0, 20});
    script_keys("i0");  // the inventory menu is left with 0
    EXPECT_FALSE(player_turn(player));
    EXPECT_NE(console_text().find("You attack the Goblin!"), std::string::npos);
    EXPECT_NE(console_text().find("You missed!"), std::string::npos);
}

// Rest/Defend: the rolled rest, the boost, and its removal at the start of the second turn after.
TEST_F(CombatTest, RestDefendBoostLastsTwoMonsterAttacks) {
    meet(GOBLIN);
    player.hitpoints = 20;
    player.ether = 10;
    script_draws({0, 2, 3, 2});  // turn; rest 3 HP; rest 4 ether; boost 2
    script_keys("3");
    EXPECT_FALSE(player_turn(player));
    EXPECT_EQ(player.hitpoints, 23);
    EXPECT_EQ(player.ether, 14);
    EXPECT_EQ(player.armor_rating, 5);
    EXPECT_EQ(text_in_colour(12), "1)Attack You rested 3 HP. \n");
    EXPECT_EQ(text_in_colour(9), "2)Magic You rested 4 Ether.\n");
    EXPECT_EQ(text_in_colour(10), "i)Inv: You boosted Armor +2 for 2 turns.\n");
    EXPECT_EQ(files_played(4), std::vector<std::string>{"..//lib//drop.wav"});

    script_draws({0});
    script_keys("x");
    player_turn(player);
    EXPECT_EQ(player.armor_rating, 5);  // still on for the next strike
    script_draws({0});
    script_keys("x");
    player_turn(player);
    EXPECT_EQ(player.armor_rating, 3);
    EXPECT_EQ(player.armor_boost_turns, -1);
}

// Defending again while the boost runs replaces it rather than stacking it.
TEST_F(CombatTest, RestDefendAtFullReplacesRunningBoost) {
    meet(GOBLIN);
    script_draws({0, 2, 0, 1});
    script_keys("33");
    player_turn(player);
    EXPECT_EQ(player.armor_rating, 5);
    player_turn(player);
    EXPECT_EQ(player.armor_rating, 4);
    EXPECT_EQ(console_text().find("You rested"), std::string::npos);
}

struct RangeCase {
    int low, high, draw, expected, asked;
};

// Damage ranges from edited saves: reversed or empty ranges give the low end without dividing by
// zero; the widest range neither overflows nor wraps.
TEST(Rolls, RangeNeverMisbehaves) {
    const std::vector<RangeCase> cases = {
        {2, 6, 4, 6, 5},
        {5, 5, 0, 5, 1},
        {5, 2, 3, 5, 0},
        {INT_MAX, INT_MAX, 0, INT_MAX, 1},
        {INT_MIN, INT_MAX, 7, INT_MIN + 7, INT_MAX},
        {INT_MAX, INT_MIN, 1, INT_MAX, 0},
    };
    for (const auto& c : cases) {
        script_draws({c.draw});
        EXPECT_EQ(roll_range(c.low, c.high), c.expected);
        EXPECT_EQ(draw_requests().back(), c.asked);
    }
    EXPECT_EQ(minus_saturated(INT_MIN + 1, 5), INT_MIN);
    EXPECT_EQ(add_capped(INT_MAX, 10, INT_MAX), INT_MAX);
}

// Growth stops at the largest saved number either way, never wraps an int, and never pulls back
// a value an item's bonus has already put past it.
TEST(Rolls, GrowthStopsWhereASaveDoes) {
    struct GrowthCase {
        int value, amount, expected;
    };
    const std::vector<GrowthCase> cases = {
        {5, 3, 8},
        {999999999, 2, 1000000000},
        {-999999999, -2, -1000000000},
        {1000000000, 1000000000, 1000000000},
        {1000000040, 1, 1000000040},
        {1000000040, -50, 999999990},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, INT_MIN, INT_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plus_within_save(c.value, c.amount), c.expected) << c.value << " + " << c.amount;
    }
}

// A reversed weapon range hits for its low end and a reversed monster range strikes for its own.
TEST_F(CombatTest, ReversedRangesInBattle) {
    Monster& goblin = meet(GOBLIN);
    player.weapon_damage_min = 5;
    player.weapon_damage_max = 2;
    script_draws({0, 0, 0});
    script_keys("1");
    player_turn(player);
    EXPECT_EQ(goblin.hitpoints, 2);
    goblin.min_damage = 9;
    goblin.max_damage = 1;
    script_draws({0, 0});
    monster_attack(player);
    EXPECT_EQ(player.hitpoints, 24);
}

// An arrow key in battle is one stray key: one wasted turn, the same draws and screens as a stray
// letter. (Read as two keys, one arrow cost two turns.)
TEST_F(CombatTest, ArrowKeyWastesOneTurnLikeAStrayLetter) {
    set_draw_source([](int) { return 0; });
    const auto fight = [this](int stray) {
        player = test_player(1);
        meet(GOBLIN);
        clear_console_events();
        const std::size_t drawn_before = draw_requests().size();
        script_key_codes({stray});
        EXPECT_TRUE(run_until_input_ends(run_battle));
        return std::tuple{console_transcript(), player.hitpoints,
                          draw_requests().size() - drawn_before};
    };
    const auto by_letter = fight('x');
    for (const int arrow : {KEY_UP, KEY_DOWN, KEY_RIGHT, KEY_LEFT}) {
        EXPECT_EQ(fight(arrow), by_letter) << arrow;
    }
    EXPECT_EQ(occurrences(std::get<0>(by_letter), "1)Attack"), 2);
}
