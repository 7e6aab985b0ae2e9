#include <vector>

#include "audio/engines.h"
#include "combat/rewards.h"
#include "combat_fixture.h"
#include "platform/console.h"
#include "world/movement.h"

namespace {

// The kind that the design's table gives for a roll, or "" for no meeting.
std::string expected_kind(int roll) {
    if (roll <= 10)
        return "";
    if (roll <= 12)
        return "Goblin";
    if (roll <= 14)
        return "Orc";
    if (roll <= 16)
        return "Ogre";
    if (roll <= 18)
        return "Skeleton";
    if (roll == 19)
        return "Red Skeleton";
    return "Vampire";
}

}  // namespace

// Every encounter level and every value its roll can take: the wrong modulus, an off-by-one
// range or a monster met on level-0 ground would show here.
TEST_F(CombatTest, EncounterTableIsExactForEveryLevelAndRoll) {
    const int outcomes[] = {11, 13, 16, 21};
    for (int level = 0; level <= 3; ++level) {
        for (int roll = 0; roll < outcomes[level]; ++roll) {
            SCOPED_TRACE("level " + std::to_string(level) + " roll " + std::to_string(roll));
            encounter_level = level;
            script_draws({roll});
            script_keys("k");  // the pause of the skeleton and vampire announcements
            const std::size_t asked = draw_requests().size();
            const bool met = roll_encounter();
            ASSERT_EQ(draw_requests().size(), asked + 1);
            EXPECT_EQ(draw_requests().back(), outcomes[level]);
            EXPECT_EQ(met, current_monster != nullptr);
            EXPECT_EQ(met ? current_monster->name : "", expected_kind(roll));
            current_monster.reset();
            while (keys_left() > 0)
                read_key();
        }
    }
}

// Every kind as the player meets it (combat/golden/every_kind_met.txt): the battle's header
// (name, hit points, weapon and damage, accuracy and defense) on a round the player runs from,
// and the experience a victory over it earns. A swapped number or a typo shows there.
TEST_F(CombatTest, EachKindAsThePlayerMeetsIt) {
    std::string met;
    for (const int roll : {GOBLIN, ORC, OGRE, SKELETON, RED_SKELETON, VAMPIRE}) {
        meet(roll);
        clear_console_events();
        script_draws({0, 4});  // the turn, then away
        script_keys("5");
        run_battle();
        meet(roll);
        script_draws({0, 0});  // no gold
        script_keys("k");
        victory(player);
        met += console_transcript() + "\n";
    }
    expect_matches_golden(met, "combat/golden/every_kind_met.txt");
}

// A roll of 10 or less must leave the screen, the music and the battle count alone.
TEST_F(CombatTest, NoMeetingChangesNothing) {
    encounter_level = 3;
    script_draws({10});
    EXPECT_FALSE(roll_encounter());
    EXPECT_EQ(current_monster, nullptr);
    EXPECT_TRUE(console_events().empty());
    EXPECT_TRUE(sound_calls().empty());
    EXPECT_EQ(player.battles_fought, 0);
}

// A meeting switches to the battle track at a fixed 0.8 whatever the user's volume, and counts.
TEST_F(CombatTest, MeetingStartsBattleTrackAndCounts) {
    music_volume = 0.3;
    encounter_level = 1;
    script_draws({12});
    ASSERT_TRUE(roll_encounter());
    ASSERT_NE(current_monster, nullptr);
    EXPECT_EQ(player.battles_fought, 1);
    const auto& calls = sound_calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].op, "stopAllSounds");
    EXPECT_EQ(calls[1].op, "play2D");
    EXPECT_EQ(calls[1].file, "../lib/Vampire Killer.mp3");
    EXPECT_TRUE(calls[1].looped);
    EXPECT_EQ(calls[2].op, "setSoundVolume");
    EXPECT_EQ(calls[2].values, std::vector<float>{1.0f});
    EXPECT_EQ(calls[3].op, "setVolume");
    EXPECT_EQ(calls[3].values, std::vector<float>{0.8f});
    EXPECT_EQ(music_sound != nullptr, true);
}

struct AnnouncementCase {
    int roll;
    std::string text;  // after the picture, if any
    int pauses;
};

// The plain announcements: their articles as the game has them, an empty line, no pause.
TEST_F(CombatTest, PlainAnnouncementsHaveNoPause) {
    const std::vector<AnnouncementCase> cases = {
        {GOBLIN, "You encountered an Goblin!\nPrepare for battle!\n\n", 0},
        {ORC, "You encountered a Orc!\nPrepare for battle!\n\n", 0},
        {OGRE, "You encountered an Ogre!\nPrepare for battle!\n\n", 0},
    };
    encounter_level = 3;
    for (const auto& c : cases) {
        clear_console_events();
        script_draws({c.roll});
        roll_encounter();
        EXPECT_EQ(console_events().front().kind, ConsoleEvent::CLEAR);
        EXPECT_EQ(console_text_since_clear(), c.text);
        EXPECT_EQ(pause_count(), 0);
    }
}

// The skull of the Skeleton keeps the current colour; the Red Skeleton's is red; both pause.
TEST_F(CombatTest, SkeletonsShowTheSkullAndPause) {
    encounter_level = 3;
    script_draws({SKELETON});
    script_keys("k");
    roll_encounter();
    const std::string skeleton = console_text_since_clear();
    EXPECT_EQ(skeleton.rfind(" \t                 :::!~!!!!!:.\n", 0), 0u);
    EXPECT_EQ(occurrences(skeleton, "\n"), 20 + 3 + 1);  // skull, text and empty line, pause
    EXPECT_NE(skeleton.find("You encountered an Skeleton!\nPrepare for battle!\n\n"
                            "Press any key to continue . . . "),
              std::string::npos);
    EXPECT_TRUE(text_in_colour(12).empty());
    EXPECT_EQ(pause_count(), 1);

    clear_console_events();
    script_draws({RED_SKELETON});
    script_keys("k");
    roll_encounter();
    EXPECT_EQ(text_in_colour(12).rfind(" \t                 :::!~!!!!!:.\n", 0), 0u);
    EXPECT_EQ(occurrences(text_in_colour(12), "\n"), 20);
    EXPECT_NE(text_in_colour(15).find("You encountered an Red Skeleton!\nPrepare for battle!\n\n"),
              std::string::npos);
    EXPECT_EQ(pause_count(), 2);
}

// The vampire: grey figure, cyan eyes, red fangs (byte 0xE7), the name in bright red.
TEST_F(CombatTest, VampireAnnouncementColours) {
    encounter_level = 3;
    script_draws({VAMPIRE});
    script_keys("k");
    roll_encounter();
    EXPECT_EQ(text_in_colour(3), "oo");
    EXPECT_EQ(text_in_colour(4), "\xE7\xE7");
    EXPECT_EQ(text_in_colour(12), "Vampire!!!\n");
    const std::string grey = text_in_colour(8);
    EXPECT_EQ(grey.rfind("\n                      --\n\n", 0), 0u);
    EXPECT_GE(occurrences(grey, "\n"), 20);
    EXPECT_EQ(grey.substr(grey.size() - std::string("You encountered a ").size()),
              "You encountered a ");
    EXPECT_EQ(text_in_colour(15), "Prepare for battle!\n\nPress any key to continue . . . \n");
    EXPECT_EQ(pause_count(), 1);
    // The eye line comes right after the top of the head, the fangs right after the eyes.
    const std::string all = console_text_since_clear();
    const auto eyes = all.find('o');
    const auto fangs = all.find('\xE7');
    EXPECT_EQ(occurrences(all.substr(0, eyes), "\n"), 4);
    EXPECT_EQ(occurrences(all.substr(eyes, fangs - eyes), "\n"), 1);
}
