#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/player.h"
#include "shell/info_screens.h"
#include "support/scripted_run.h"
#include "support/test_player.h"

namespace {

Player sample_player() {
    Player p = test_player(1);
    p.name = "Ann";
    p.hitpoints = 27;
    p.xp = 120;
    p.ether = 18;
    p.weapon_name = "Father's Sword";
    p.weapon_damage_min = 1;
    p.weapon_damage_max = 9;
    return p;
}

std::vector<std::string> split_keeping_ends(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

// Every line of the stats screen, in cyan after a clear, with a hyphenated damage range, the
// maxima beside hit points and ether, a battle count of 0, and white again at the end.
TEST(PlayerStats, ScreenLinesAndColours) {
    show_player_stats(sample_player());
    EXPECT_EQ(console_transcript(),
              "{CLEAR}{c=11}============\nPLAYER STATS\n============\n\n"
              "Name            = Ann\n"
              "Class           = Warrior\n"
              "Accuracy        = 10\n"
              "Hitpoints       = 27 of 30\n"
              "XP              = 120\n"
              "XP for Next Lvl = 1000\n"
              "Level           = 1\n"
              "Armor Rating    = 3\n"
              "Ether\t\t= 18 of 20\n"
              "Weapon Name     = Father's Sword\n"
              "Weapon Damage   = 1-9\n"
              "You have fought in 0 battles.\n");
    EXPECT_EQ(console_colour(), 15);
    EXPECT_EQ(pause_count(), 0);
}

// The annotated screen pauses first (for the caller's help lines), then clears, writes yellow,
// lists MaxHitpoints on its own line, ether alone, "Armor", a comma range, and pauses again.
TEST(AnnotatedStats, ScreenLinesPausesAndColours) {
    script_keys("ab");
    show_annotated_stats(sample_player());
    EXPECT_EQ(console_transcript(),
              "{c=15}Press any key to continue . . . {PAUSE}\n{CLEAR}"
              "{c=14}============\nPLAYER STATS\n============\n"
              "Name            = Ann <-- You.\n"
              "Class           = Warrior <-- Your Chosen Class.\n"
              "Accuracy        = 10 <-- The odds your attempted attack will hit an enemy.\n"
              "Hitpoints       = 27 <-- Your life. If it hits 0, you're dead meat.\n"
              "MaxHitpoints    = 30 <-- Your MAXIMUM hitpoints.\n"
              "XP              = 120 <-- Your experience. Gain more and you will level up.\n"
              "XP for Next Lvl = 1000 <-- You will gain a level when you reach this experience\n"
              "Level           = 1 <-- Your current Level.\n"
              "Armor           = 3 <-- Your Armor rating. Think of it as defensive ability.\n"
              "Eth\t\t= 18 <-- Your Magic Points. When you cast spells Eth is used.\n"
              "Weapon Name     = Father's Sword <-- Your current equiped weapon.\n"
              "Weapon Damage   = 1,9 <-- Your damage range with the equiped weapon.\n"
              "{c=15}Press any key to continue . . . {PAUSE}\n");
    EXPECT_EQ(keys_left(), 0u);
}

// The lore never clears, writes yellow, takes 23 seconds in 300 ms steps with a 4000 ms hold
// before piece 17 and a 1000 ms hold before piece 32, and ends with a pause in white.
TEST(Lore, PacingAndNoClear) {
    script_keys(" ");
    show_lore();
    EXPECT_EQ(clear_count(), 0);
    EXPECT_EQ(total_sleep_ms(), 23000);

    std::vector<int> sleeps;
    for (const auto& e : console_events()) {
        if (e.kind == ConsoleEvent::SLEEP) {
            sleeps.push_back(e.milliseconds);
        }
    }
    std::vector<int> expected(60, 300);
    expected.insert(expected.begin() + 32, 1000);
    expected.insert(expected.begin() + 17, 4000);
    EXPECT_EQ(sleeps, expected);
    EXPECT_EQ(pause_count(), 1);
    EXPECT_EQ(console_colour(), 15);
}

// The banner (67-wide rules around the centred title), the holds at the right places, the
// twelve-line paragraph within 80 columns and the closing lines with their spacing.
TEST(Lore, BannerParagraphAndClosingLayout) {
    script_keys(" ");
    show_lore();
    const std::string rule = "\t" + std::string(67, '=') + "\n";
    const std::string title =
        "\t" + std::string(21, '=') + " Sarnwick " + std::string(36, '=') + "\n";
    ASSERT_EQ(title.size(), rule.size());

    const std::string text = text_in_colour(14);
    const std::string head = std::string(29, '\n') + rule + title + rule;
    ASSERT_EQ(text.substr(0, head.size()), head);

    const std::string transcript = console_transcript();
    // Ten line ends after the banner, the 4000 ms hold, two more, the empty piece, then 12 more
    // line ends before the 1000 ms hold.
    std::string paced_rise;
    for (int i = 0; i < 10; ++i) {
        paced_rise += "\n{SLEEP 300}";
    }
    paced_rise += "{SLEEP 4000}\n{SLEEP 300}\n{SLEEP 300}{SLEEP 300}";
    for (int i = 0; i < 12; ++i) {
        paced_rise += "\n{SLEEP 300}";
    }
    paced_rise += "{SLEEP 1000}\n{SLEEP 300}";
    EXPECT_NE(transcript.find(rule + "{SLEEP 300}" + paced_rise), std::string::npos);

    const std::string pause_prompt = "Press any key to continue . . . \n";
    ASSERT_EQ(text.substr(text.size() - pause_prompt.size()), pause_prompt);
    const std::string after_banner =
        text.substr(head.size() + 29, text.size() - head.size() - 29 - pause_prompt.size());
    ASSERT_EQ(after_banner.rfind("The realm is slowly crumbling", 0), 0u) << after_banner;
    const auto lines = split_keeping_ends(after_banner);
    ASSERT_EQ(lines.size(), 12u + 8u + 3u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_FALSE(lines[i].empty()) << "paragraph line " << i;
        EXPECT_LE(lines[i].size(), 80u) << lines[i];
    }
    EXPECT_EQ(lines[15], "And one.");
    for (const int blank : {12, 14, 16, 18, 20, 21, 22}) {
        EXPECT_EQ(lines[blank], "") << "line " << blank;
    }
    for (const int closing : {13, 15, 17, 19}) {
        EXPECT_FALSE(lines[closing].empty()) << "closing line " << closing;
        EXPECT_LE(lines[closing].size(), 80u);
    }
}
