#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/battle.h"
#include "combat/monster.h"
#include "platform/console.h"
#include "player/player.h"
#include "shell/main_loop.h"
#include "story/story.h"
#include "support/scripted_run.h"
#include "world/movement.h"

namespace {

std::size_t openings_in(const std::string& text) {
    std::size_t n = 0;
    const std::string mark = "I remember it like it was yesterday";
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
        ++n;
    }
    return n;
}

void one_pass() {
    run_until_input_ends([] { main_loop_pass(); });
}

}  // namespace

// The opening's words, its two screens and its pacing: 120 ms per character, a 3000 ms hold after
// "yesterday" (the 35th character), 4000 ms after the dots and 3000 ms on the name.
TEST(Opening, TypesOutWithItsPacing) {
    player.name = "Ann";
    show_opening();
    EXPECT_TRUE(intro_shown);

    std::vector<int> expected = {0};
    expected.insert(expected.end(), 35, 120);
    expected.push_back(3000);
    expected.insert(expected.end(), 31, 120);
    expected.push_back(4000);
    expected.push_back(3000);
    EXPECT_EQ(sleeps(), expected);
    EXPECT_EQ(total_sleep_ms(), 66 * 120 + 10000);

    EXPECT_EQ(clear_count(), 2);
    EXPECT_EQ(
        console_text(),
        "\n\n\n\n\n\n\n\nI remember it like it was yesterday\n\tThough there are times I wish..."
        "\n\n\n\n\n\n\n\n\"Ann!\"");
}

// The opening comes once per game, never after the funeral, and again once both flags are
// cleared (as a defeat clears them).
TEST(Opening, ShownOnceAndAgainAfterTheFlagsAreCleared) {
    one_pass();
    one_pass();
    EXPECT_EQ(openings_in(console_text()), 1u);

    intro_shown = false;
    funeral_done = false;
    one_pass();
    EXPECT_EQ(openings_in(console_text()), 2u);

    intro_shown = false;
    funeral_done = true;
    one_pass();
    EXPECT_EQ(openings_in(console_text()), 2u);
}

// The command bar takes the class's bar colour; a class without one keeps the map view's last
// colour (white).
TEST(MainLoop, CommandBarInTheClassBarColour) {
    const std::string bar =
        "=========  w)North s)South d)East a)West i) Inventory 5)Options  ===============";
    intro_shown = true;
    const struct {
        int class_id;
        int colour;
    } cases[] = {{1, 192}, {2, 144}, {3, 160}, {4, 15}};
    for (const auto& c : cases) {
        clear_console_events();
        player.class_id = c.class_id;
        one_pass();
        int bar_colour = -1;
        for (const auto& e : console_events()) {
            if (e.kind == ConsoleEvent::TEXT && e.text.size() >= bar.size() &&
                e.text.compare(e.text.size() - bar.size(), bar.size(), bar) == 0) {
                bar_colour = e.colour;
            }
        }
        EXPECT_EQ(bar_colour, c.colour) << "class " << c.class_id;
    }
}

// The battle steps of a pass: a pending roll that meets a monster runs the battle to its end,
// releases the monster and clears battle_pending; a roll that meets nothing keeps battle_pending,
// so the next pass rolls again. (The sanitizer build reports a monster left alive.)
TEST(MainLoop, PendingEncounterRunsTheBattleOrStaysPending) {
    intro_shown = true;
    player.name = "Ann";
    player.battle_pending = 1;
    encounter_level = 1;
    script_draws({10});  // nothing met
    script_keys("i0");   // the inventory leaves battle_pending alone
    one_pass();
    EXPECT_EQ(player.battle_pending, 1);
    EXPECT_EQ(player.battles_fought, 0);

    script_draws({11, 0, 0});  // a Goblin; turn roll; the flight succeeds
    script_keys("i05");
    one_pass();
    EXPECT_EQ(keys_left(), 0u);
    EXPECT_EQ(draws_left(), 0u);
    EXPECT_EQ(player.battles_fought, 1);
    EXPECT_TRUE(battle_over);
    EXPECT_EQ(current_monster, nullptr);
    EXPECT_EQ(player.battle_pending, 0);
    EXPECT_NE(console_text().find("You ran away!\n"), std::string::npos);
}

// An arrow key is one key press that means its letter: walking by arrows draws the same rolls,
// shows the same screens and ends in the same place as walking by w, a, s, d. (Read as two keys,
// each arrow ran an extra pass that rolled for an encounter again: more monsters by arrow.)
TEST(MainLoop, ArrowStepsDrawWhatLetterStepsDraw) {
    intro_shown = true;
    funeral_done = true;
    equipment_received = true;
    player.name = "Ann";
    set_draw_source([](int) { return 0; });
    struct Walk {
        std::vector<int> draws;
        std::string screens;
        int x;
        int y;
    };
    const auto walk = [](const std::vector<int>& keys) {
        AreaId = AREA_FOREST;
        map_cursor.x = 3;
        map_cursor.y = 8;
        player.battle_pending = 0;
        clear_console_events();
        const std::size_t drawn_before = draw_requests().size();
        script_key_codes(keys);
        while (keys_left() > 0) {
            one_pass();
        }
        Walk w{{draw_requests().begin() + static_cast<std::ptrdiff_t>(drawn_before),
                draw_requests().end()},
               console_transcript(),
               map_cursor.x,
               map_cursor.y};
        return w;
    };
    const Walk by_letter = walk({'w', 'w', 'a', 'd', 's', 's'});
    const Walk by_arrow = walk({KEY_UP, KEY_UP, KEY_LEFT, KEY_RIGHT, KEY_DOWN, KEY_DOWN});
    EXPECT_EQ(by_arrow.draws, by_letter.draws);
    EXPECT_EQ(by_arrow.screens, by_letter.screens);
    EXPECT_EQ(by_arrow.x, by_letter.x);
    EXPECT_EQ(by_arrow.y, by_letter.y);
    EXPECT_EQ(by_letter.y, 8);
    EXPECT_FALSE(by_letter.draws.empty());
}
