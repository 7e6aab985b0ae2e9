#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/rewards.h"
#include "player/character_creation.h"
#include "player/class_descriptions.h"
#include "player/player.h"
#include "shell/info_screens.h"
#include "support/fresh_game.h"
#include "support/game_state.h"
#include "support/scripted_run.h"

namespace {

// The dice of each class in the order the set-up draws them: the draws scripted (chosen to tell
// the fields apart) and the n of each random_below(n) the set-up must ask for.
const struct {
    const char* key;
    std::vector<int> draws;
    std::vector<int> ranges;
} class_dice[] = {
    {"1", {5, 2, 1, 3, 4, 2, 1, 2}, {6, 3, 2, 4, 5, 3, 2, 3}},
    {"2", {4, 1, 2, 4, 2, 1}, {5, 2, 3, 5, 3, 2}},
    {"3", {2, 0, 4, 1, 1}, {3, 3, 5, 3, 2}},
    {"4", {1, 2, 0, 0, 3}, {3, 3, 2, 3, 4}},
};

}  // namespace

// A new character of each class as the player meets it (player/golden/new_characters.txt): the
// whole record the game goes on with, the stats screen and the first level-up's gains. Its dice
// are drawn in order with the right ranges (the "+1" from the level), and the fields no class
// sets keep their values.
TEST(CharacterCreation, EachClassAsThePlayerMeetsIt) {
    std::string met;
    for (const auto& c : class_dice) {
        SCOPED_TRACE(c.key);
        restore_game_start();
        player.heal_amount = 11;  // only the Wizard sets it
        player.battles_fought = 6;
        player.item_enchantment = "Glows.";
        player.magic_effect_time = 2;
        script_lines({"Ann"});
        script_keys(c.key);
        script_draws(c.draws);
        create_character(player);
        EXPECT_EQ(draw_requests(), c.ranges);
        EXPECT_EQ(draws_left(), 0u);
        EXPECT_EQ(player.heal_amount == 11, c.key != std::string("2"));
        EXPECT_EQ(player.battles_fought, 6);
        EXPECT_EQ(player.item_enchantment, "Glows.");
        EXPECT_EQ(player.magic_effect_time, 2);

        met += std::string("== class ") + c.key + "\n" + describe_game_state();
        clear_console_events();
        show_player_stats(player);
        player.xp = player.xp_next_level;
        script_keys(" ");
        check_level_up(player);
        met += console_transcript() + "\n";
    }
    expect_matches_golden(met, "player/golden/new_characters.txt");
}

// The Warrior's ether per attack is the roll rand() % 2 (0 or 1); every other class's is fixed.
TEST(CharacterCreation, WarriorEtherPerAttackIsRolledZeroOrOne) {
    for (const int draw : {0, 1}) {
        Player p;
        script_lines({"Ann"});
        script_keys("1");
        // ether_per_attack takes the third of the eight draws. The others are 0, so with draw at 1
        // a set-up that used another position would end with 0 and fail.
        script_draws({0, 0, draw, 0, 0, 0, 0, 0});
        create_character(p);
        EXPECT_EQ(p.ether_per_attack, draw);
    }
}

// The prompt, and a two-word name keeps its first word while the rest of the line is dropped;
// blank lines before the name are skipped; a name past 64 characters is cut there (a pasted
// megabyte kept whole made a save too large to load).
TEST(CharacterCreation, NameKeepsTheFirstWordOnly) {
    const std::string long_word(1 << 20, 'N');
    // The limit is tried from both sides: 64 characters stay whole, 65 lose the last one. In the
    // second case two blank lines are used up and leading spaces skipped before "Bo" is taken.
    const struct {
        std::vector<std::string> lines;
        std::string name;
    } cases[] = {{{"Ann Marie"}, "Ann"},
                 {{"", "   ", "  Bo Dan Eli "}, "Bo"},
                 {{std::string(64, 'x')}, std::string(64, 'x')},
                 {{std::string(65, 'x') + " y"}, std::string(64, 'x')},
                 {{long_word}, std::string(64, 'N')}};
    for (const auto& c : cases) {
        // Without this the text would still open with the prompt of an earlier case, and the check
        // on its start would prove nothing about this one.
        clear_console_events();
        Player p;
        script_lines(c.lines);
        script_keys("2");
        create_character(p);
        EXPECT_EQ(p.name, c.name);
        EXPECT_EQ(lines_left(), 0u);
        EXPECT_EQ(console_text().rfind("Enter your name: ", 0), 0u);
    }
}

// The generator screen: cleared, cyan heading, the two offered classes in their colours on one
// line with no line end, then white; unrecognised keys redraw it.
TEST(CharacterCreation, GeneratorScreenAndRedrawOnUnknownKeys) {
    Player p;
    script_lines({"Ann"});
    // x, 9 and the carriage return are each refused and 1 is accepted, so the screen appears four
    // times: once at first and once after each refused key.
    script_keys("x9\r1");
    create_character(p);
    // The markers in braces stand for console actions: {CLEAR} for a cleared screen, {c=11} for a
    // change to colour 11. 12 and 9 are also what class_text_colour gives for classes 1 and 2.
    const std::string screen =
        "{CLEAR}{c=11}=========================\nCHARACTER CLASS GENERATOR\n"
        "=========================\nPlease select a character class number...\n"
        "{c=12}1)Warrior{c=9}2)Wizard";
    EXPECT_EQ(console_transcript(),
              "{c=15}Enter your name: Ann\n" + screen + screen + screen + screen);
    EXPECT_EQ(clear_count(), 4);
    // The last switch to white has no text after it and leaves no marker in the transcript, so the
    // current colour is checked separately.
    EXPECT_EQ(console_colour(), 15);
    EXPECT_EQ(p.class_name, "Warrior");
}

// "5" asks which class; "1" to "3" show that description in the class colour and pause; "4"
// answers "Paladin?" without a pause; anything else does nothing. No class is chosen by any.
TEST(CharacterCreation, ClassInformation) {
    const std::string question =
        "{c=11}Which class would you like to know about? \n1)Warrior 2)Wizard 3)Summoner: ";
    // keys opens the question with 5 and then answers it; a trailing space is there only where a
    // pause waits for a key. after_question is the output from the end of the question to the next
    // cleared screen.
    const struct {
        const char* keys;
        std::string after_question;
        int pauses;
    } cases[] = {
        {"51 ",
         "{c=12}" + std::string(warrior_description) +
             "{c=15}Press any key to continue . . . {PAUSE}\n",
         1},
        {"52 ",
         "{c=9}" + std::string(wizard_description) +
             "{c=15}Press any key to continue . . . {PAUSE}\n",
         1},
        {"53 ",
         "{c=10}" + std::string(summoner_description) +
             "{c=15}Press any key to continue . . . {PAUSE}\n",
         1},
        {"54", "{c=15}Paladin?", 0},
        {"5x", "", 0},
    };
    for (const auto& c : cases) {
        clear_console_events();
        Player p;
        script_lines({"Ann"});
        script_keys(c.keys);
        // Queued behind the keys of the case: back on the generator screen, 2 chooses the Wizard
        // and lets create_character return.
        script_keys("2");
        const int pauses_before = pause_count();
        create_character(p);
        const std::string transcript = console_transcript();
        const auto at = transcript.find(question);
        ASSERT_NE(at, std::string::npos) << c.keys;
        // The answer ends where the generator screen is drawn again. Searching from the question
        // onwards passes over the clear of the first screen.
        const auto next_screen = transcript.find("{CLEAR}", at);
        ASSERT_NE(next_screen, std::string::npos) << c.keys;
        EXPECT_EQ(transcript.substr(at + question.size(), next_screen - at - question.size()),
                  c.after_question)
            << "keys " << c.keys;
        EXPECT_EQ(pause_count() - pauses_before, c.pauses) << "keys " << c.keys;
        // After "51 " or "53 ", a Wizard proves that the 1 or 3 went to the question and chose no
        // class.
        EXPECT_EQ(p.class_name, "Wizard") << "keys " << c.keys;
    }
}

// The descriptions: their heading, about 900 characters, their paragraphs and trailing line
// ends, and an 80-column layout in which the console's wrap never cuts a word.
TEST(ClassDescriptions, LayoutFor80Columns) {
    const struct {
        const char* class_name;
        std::string_view text;
        const char* opening;
        int paragraphs;
        int trailing_line_ends;
    } cases[] = {
        {"Warrior", warrior_description,
         "Choosing the Warrior class means your character will train", 2, 9},
        {"Wizard", wizard_description,
         "Choosing the Wizard class means your character has dedicated", 1, 11},
        {"Summoner", summoner_description, "Choosing the Summoner class grants you access", 1, 11},
    };
    for (const auto& c : cases) {
        const std::string text(c.text);
        const std::string heading =
            std::string("\n=================\n The ") + c.class_name + ":\n=================\n";
        ASSERT_EQ(text.rfind(heading + c.opening, 0), 0u) << c.class_name;
        EXPECT_GE(text.size(), 800u) << c.class_name;
        EXPECT_LE(text.size(), 1000u) << c.class_name;

        // One past the last character that is not a line end. In a text of 900 characters whose
        // last such character has index 888, this is 889, which leaves 11 trailing line ends.
        const auto body_end = text.find_last_not_of('\n') + 1;
        EXPECT_EQ(text.size() - body_end, static_cast<std::size_t>(c.trailing_line_ends))
            << c.class_name;
        const std::string body = text.substr(heading.size(), body_end - heading.size());

        std::vector<std::string> paragraphs;
        // Splits at empty lines: the next paragraph starts two characters after the end of the one
        // before. For the last one end is npos, and substr cuts the oversized count to what is
        // left.
        for (std::size_t start = 0;;) {
            const auto end = body.find("\n\n", start);
            paragraphs.push_back(body.substr(start, end - start));
            if (end == std::string::npos) {
                break;
            }
            start = end + 2;
        }
        EXPECT_EQ(paragraphs.size(), static_cast<std::size_t>(c.paragraphs)) << c.class_name;
        for (const auto& paragraph : paragraphs) {
            // Rows are counted in steps of 80 from the paragraph's start, which matches the screen
            // only if no line end inside it sends the cursor back to the first column.
            EXPECT_EQ(paragraph.find('\n'), std::string::npos) << c.class_name;
            // A paragraph of 200 characters gives rows starting at 0, 80 and 160. The first two
            // must end in a space; the last is 40 long and must stay below 80.
            for (std::size_t row = 0; row < paragraph.size(); row += 80) {
                const std::string line = paragraph.substr(row, 80);
                EXPECT_NE(line.front(), ' ') << c.class_name << ": " << line;
                // True while more text follows this row. With exactly 160 characters the row at 80
                // is the last, since 160 < 160 is false, and its full 80 characters fail the check
                // in the other branch.
                if (row + 80 < paragraph.size()) {
                    EXPECT_EQ(line.back(), ' ') << c.class_name << ": word cut at " << line;
                } else {
                    // A full last row would make the console add an empty line.
                    EXPECT_LT(line.size(), 80u) << c.class_name;
                }
            }
        }
    }
}
