#include <optional>
#include <vector>

#include "combat/spells.h"
#include "combat_fixture.h"

namespace {

const std::string tail = "\n=\n=\n=";

// One turn in which the player presses only a key that is not on the menu.
void idle_turn() {
    script_draws({0});
    script_keys("x");
    player_turn(player);
}

}  // namespace

// Enchant Blade cast twice adds 2 to both bounds, lasts three turns after the second cast and
// takes back only 1 when it wears off at the start of the fourth.
TEST_F(CombatTest, EnchantBladeTwiceThenWearsOff) {
    meet(GOBLIN);
    player.ether = player.max_ether = 40;
    script_draws({0, 1});  // turn; spell roll 2: enchanted
    script_keys("21k");
    player_turn(player);
    EXPECT_EQ(player.weapon_damage_min, 3);
    EXPECT_EQ(player.weapon_damage_max, 7);
    EXPECT_EQ(player.ether, 28);
    EXPECT_EQ(player.enchant_turns, 4);
    EXPECT_EQ(player.magic_effect_time, 3);

    script_draws({0, 1});
    script_keys("21k");
    player_turn(player);
    EXPECT_NE(console_text().find("Magic Effect Time = 3\n"), std::string::npos);
    EXPECT_EQ(player.weapon_damage_min, 4);
    EXPECT_EQ(player.weapon_damage_max, 8);
    EXPECT_EQ(player.ether, 16);

    for (int turn = 0; turn < 3; ++turn) {
        idle_turn();
        EXPECT_EQ(player.weapon_damage_max, 8);
    }
    EXPECT_EQ(player.magic_effect_time, 0);
    EXPECT_EQ(player.enchant_turns, 1);
    clear_console_events();
    idle_turn();
    EXPECT_EQ(text_in_colour(14).rfind("Your enchantment wears off this turn.\n", 0), 0u);
    EXPECT_EQ(player.weapon_damage_min, 3);
    EXPECT_EQ(player.weapon_damage_max, 7);
    EXPECT_EQ(player.magic_effect_time, -1);
    EXPECT_EQ(player.enchant_turns, 0);
    idle_turn();
    EXPECT_EQ(player.weapon_damage_max, 7);
    EXPECT_EQ(
        occurrences(console_text(), "Your blade is still enchanted. Attack: Low+1 / High +1\n"), 0);
}

// The enchantment's pictures: the fire in red, the sword's hilt in grey with its cp437 bytes.
TEST_F(CombatTest, EnchantBladeShowsFireAndSword) {
    meet(GOBLIN);
    script_draws({0, 1});
    script_keys("21k");
    player_turn(player);
    EXPECT_EQ(text_in_colour(11).find("5)Run: \nYou cast Enchant Blade!\n"), 0u);
    EXPECT_NE(text_in_colour(11).find("\nBlade Enchanted!\nPress any key"), std::string::npos);
    const std::string grey = text_in_colour(7);
    EXPECT_EQ(occurrences(grey, "\xF0"), 5);
    EXPECT_EQ(occurrences(grey, "\xBA"), 1);
    const std::string red = text_in_colour(12);
    EXPECT_NE(red.find("                 (  .      )\t\t\t\n"), std::string::npos);
    EXPECT_NE(red.find("_>\n"), std::string::npos);
    EXPECT_EQ(pause_count(), 1);
}

// A failed Enchant Blade and a missed Rage Slash still cost their ether.
TEST_F(CombatTest, FailedWarriorSpellsStillCostEther) {
    Monster& goblin = meet(GOBLIN);
    script_draws({0, 0});
    script_keys("21");
    player_turn(player);
    EXPECT_EQ(player.ether, 8);
    EXPECT_EQ(player.weapon_damage_max, 6);
    EXPECT_NE(text_in_colour(14).find("SPELL ATTEMPT FAILED."), std::string::npos);

    player.ether = 20;
    clear_console_events();
    script_draws({0, 0});
    script_keys("22");
    player_turn(player);
    EXPECT_EQ(player.ether, 13);
    EXPECT_EQ(goblin.hitpoints, 6);
    EXPECT_NE(console_text().find("WHHHOOOOOOSHHHHhhhhh!!!!\nYOU Missed!" + tail),
              std::string::npos);
}

// Rage Slash: adrenaline, 2000 ms, then the spell damage less defense.
TEST_F(CombatTest, RageSlashHits) {
    Monster& goblin = meet(GOBLIN);
    script_draws({0, 1, 2});  // spell roll 2; damage 5+2-1 = 6
    script_keys("22");
    player_turn(player);
    EXPECT_EQ(goblin.hitpoints, 0);
    EXPECT_EQ(player.ether, 13);
    EXPECT_EQ(text_in_colour(12),
              "1)Attack Warrior Spells\n1) Enchant Blade(12ER), 2) Rage "
              "Slash(7ER), You convert Ether to Adrenoline and prepare to "
              "strike!!!\n\n\n!!!SLLLICCCEEEE!!!");
    EXPECT_NE(console_text().find("\nYour attack did 6 damage!\n\n" + tail), std::string::npos);
    EXPECT_EQ(total_sleep_ms(), 3000);
}

// Not enough ether: the Warrior's message is magenta, the Wizard's yellow; nothing is spent.
TEST_F(CombatTest, NotEnoughEtherColours) {
    meet(GOBLIN);
    player.ether = 6;
    script_draws({0});
    script_keys("22");
    player_turn(player);
    EXPECT_EQ(player.ether, 6);
    EXPECT_NE(text_in_colour(13).find("\n\nYou do not have enough Ether!!\n\n"), std::string::npos);

    player = test_player(2);
    player.ether = 54;
    clear_console_events();
    script_draws({0});
    script_keys("2");
    script_lines({"1"});
    player_turn(player);
    EXPECT_EQ(player.ether, 54);
    EXPECT_NE(text_in_colour(14).find("\n\nYou do not have enough Ether!!\n\n"), std::string::npos);
}

// The Wizard's list, its prompt, and the typed answer echoed in yellow.
TEST_F(CombatTest, WizardSpellMenu) {
    meet(GOBLIN);
    player = test_player(2);
    player.spell_count = 2;  // the list shows only this many
    script_draws({0});
    script_keys("2");
    script_lines({"3"});
    player_turn(player);
    EXPECT_NE(console_text().find("Your ER = 150 of 150\n"), std::string::npos);
    EXPECT_EQ(text_in_colour(9),
              "2)Magic Wizard Spells\n1) FireStorm(55ER), 2) Rock Smash(30ER), ");
    EXPECT_NE(text_in_colour(14).find("\nWhich spell will you use?\n3\n"), std::string::npos);
    EXPECT_EQ(player.ether, 115);  // Heal is cast although the list stopped before it
}

// A typed answer that is not a spell number (a word, an empty line, a fraction, an unknown
// number, end of input) casts nothing, spends nothing and ends the turn without reading more.
TEST_F(CombatTest, WizardAnswerThatIsNoSpellEndsTheTurn) {
    const std::vector<std::optional<std::string>> answers = {"fire", "",   "1.5",
                                                             "7",    "-2", std::nullopt};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.value_or("<end of input>"));
        player = test_player(2);
        Monster& goblin = meet(GOBLIN);
        clear_console_events();
        script_draws({0});
        script_keys("2");
        if (answer) {
            script_lines({*answer});
        } else {
            script_lines_end();
        }
        EXPECT_FALSE(player_turn(player));
        EXPECT_EQ(player.ether, 150);
        EXPECT_EQ(goblin.hitpoints, 6);
        EXPECT_EQ(lines_left(), 0u);
        EXPECT_EQ(console_text().substr(console_text().size() - tail.size()), tail);
        EXPECT_EQ(console_colour(), 15);
        EXPECT_FALSE(stats_viewed);
    }
}

// FireStorm: the fireball, the monster on fire, a first burn; later burns by the turn roll until
// a roll below 3 puts it out.
TEST_F(CombatTest, FireStormBurnsUntilItStops) {
    player = test_player(2);
    Monster& orc = meet(ORC);
    script_draws({0, 0, 1});  // turn; damage 6-2 = 4; first burn 2
    script_keys("2kk");
    script_lines({"1"});
    player_turn(player);
    EXPECT_EQ(orc.hitpoints, 4);
    EXPECT_EQ(player.ether, 95);
    EXPECT_TRUE(monster_burning);
    EXPECT_EQ(player.burn_turns, 3);
    const std::string all = console_text();
    EXPECT_NE(all.find("FWWOOOOOooooSHHHHHhh!!\n"), std::string::npos);
    EXPECT_NE(text_in_colour(12).find("                                                 .....\n"),
              std::string::npos);
    EXPECT_NE(text_in_colour(12).find("             )  (  (    (\n"), std::string::npos);
    EXPECT_NE(all.find("The Orc caught fire.\n"), std::string::npos);
    EXPECT_EQ(console_text_since_clear(), "The Orc took 2 damage.\n" + tail);
    EXPECT_EQ(pause_count(), 2);

    clear_console_events();
    script_draws({2, 0});  // turn roll 3: still burning, 1 damage
    script_keys("x");
    player_turn(player);
    EXPECT_EQ(orc.hitpoints, 3);
    EXPECT_EQ(text_in_colour(14).rfind("The Orc took 1 damage, and has 3 health remaining.\n", 0),
              0u);
    EXPECT_NE(console_text().find("\t\t\t\n"), std::string::npos);  // the fire picture
    EXPECT_NE(console_text().find("\t    The Orc is still burning\n"), std::string::npos);

    clear_console_events();
    script_draws({1});  // turn roll 2: the fire goes out
    script_keys("x");
    player_turn(player);
    EXPECT_EQ(text_in_colour(11).rfind("The Orc stopped burning.\n", 0), 0u);
    EXPECT_FALSE(monster_burning);
    EXPECT_EQ(player.burn_turns, 0);

    script_draws({4});
    script_keys("x");
    player_turn(player);
    EXPECT_EQ(orc.hitpoints, 3);
    EXPECT_EQ(draws_left(), 0u);
}

// A FireStorm that does not get through the armour still sets the monster on fire.
TEST_F(CombatTest, FireStormBlockedStillBurns) {
    player = test_player(2);
    player.spell_damage_min = player.spell_damage_max = 1;
    Monster& orc = meet(ORC);
    script_draws({0, 0, 3});
    script_keys("2k");
    script_lines({"1"});
    player_turn(player);
    EXPECT_EQ(orc.hitpoints, 6);
    EXPECT_TRUE(monster_burning);
    EXPECT_EQ(pause_count(), 1);
    EXPECT_NE(console_text().find("Your attack failed to penetrate the armor.\nThe Orc caught"),
              std::string::npos);
}

// A burn that brings the monster below 1 ends the turn before the menu.
TEST_F(CombatTest, BurnThatKillsEndsTheTurn) {
    Monster& goblin = meet(GOBLIN);
    goblin.hitpoints = 2;
    monster_burning = true;
    player.burn_turns = 3;
    script_draws({4, 2});
    EXPECT_FALSE(player_turn(player));
    EXPECT_EQ(goblin.hitpoints, -1);
    EXPECT_EQ(console_text().find("1)Attack"), std::string::npos);
    const std::string end = "The Goblin took 3 damage, and has -1 health remaining.\n" + tail;
    EXPECT_EQ(console_text().substr(console_text().size() - end.size()), end);
}

// Heal at full hit points still costs 35 and reports the full amount.
TEST_F(CombatTest, HealAtFullHitPoints) {
    player = test_player(2);
    meet(GOBLIN);
    script_draws({0});
    script_keys("2");
    script_lines({"3"});
    player_turn(player);
    EXPECT_EQ(player.hitpoints, 20);
    EXPECT_EQ(player.ether, 115);
    EXPECT_EQ(text_in_colour(10), "i)Inv: \nYou healed 10 hitpoints.\n");
}

// Rock Smash: its sound words and damage in yellow.
TEST_F(CombatTest, RockSmash) {
    player = test_player(2);
    Monster& ogre = meet(OGRE);
    script_draws({0, 6});  // 12-3 = 9
    script_keys("2");
    script_lines({"2"});
    player_turn(player);
    EXPECT_EQ(ogre.hitpoints, 11);
    EXPECT_EQ(player.ether, 120);
    EXPECT_NE(text_in_colour(14).find(
                  "SMMMAAASSSHHHHHHhhhhhh\nCRRUUNNCHH!! \nYour attack did 9 damage!\n\n"),
              std::string::npos);
}

// Each return from Stats during a burn burns again and ticks the timers again; the turn roll is
// drawn once.
TEST_F(CombatTest, StatsReentryBurnsAndTicksAgain) {
    Monster& ogre = meet(OGRE);
    monster_burning = true;
    player.burn_turns = 3;
    player.armor_boost = 1;
    player.armor_boost_turns = 2;
    player.armor_rating = 4;
    script_draws({2, 0, 0, 0, 20});  // turn roll 3; three burns of 1; the attack misses
    script_keys("4x1");
    player_turn(player);
    EXPECT_EQ(ogre.hitpoints, 17);
    EXPECT_EQ(occurrences(console_text(), "is still burning"), 3);
    EXPECT_EQ(player.armor_rating, 3);
    EXPECT_EQ(player.armor_boost_turns, -1);
    int turn_rolls = 0;
    for (const int n : draw_requests())
        turn_rolls += n == 5;
    EXPECT_EQ(turn_rolls, 1);
    EXPECT_FALSE(stats_viewed);
}

// Other classes see only their ether, and the turn ends.
TEST_F(CombatTest, ClassWithoutSpells) {
    meet(GOBLIN);
    player.class_name = "Ninja";
    script_draws({0});
    script_keys("2");
    player_turn(player);
    EXPECT_EQ(keys_left(), 0u);
    EXPECT_NE(console_text().find("Your ER = 20 of 20\n" + tail), std::string::npos);
}
