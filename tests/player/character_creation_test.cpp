/*
 * Drives create_character from scripted input: a test queues name lines, key presses and random
 * draws, makes the call on a fresh Player, then compares the record, the console transcript or the
 * requested random ranges with what it expects. The scripts must be queued before the call, which
 * reads the name first and the class key after it. Queues and logs live outside the tests, so
 * loops clear the console log or subtract an earlier count to see one case alone. The layout test
 * at the end measures the description texts directly.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "player/character_creation.h"
#include "player/class_descriptions.h"
#include "player/player.h"
#include "support/scripted_run.h"

namespace {

// Every field of the record, one per line, so a mismatch names the field.
std::string describe(const Player& p) {
    // Both records of a comparison go through this text, so a field missing here could differ
    // without failing a test. A new Player field needs its own entry.
    std::ostringstream o;
    o << "battle_pending " << p.battle_pending << "\naccuracy_per_level " << p.accuracy_per_level
      << "\nhp_per_level " << p.hp_per_level << "\nether_per_level " << p.ether_per_level
      << "\narmor_per_level " << p.armor_per_level << "\nattack_max_per_level "
      << p.attack_max_per_level << "\nenchant_turns " << p.enchant_turns << "\nname " << p.name
      << "\nhitpoints " << p.hitpoints << "\nclass_id " << p.class_id << "\ncarried_weight "
      << p.carried_weight << "\nmax_weight " << p.max_weight << "\nweapon_name " << p.weapon_name
      << "\nweapon_damage " << p.weapon_damage_min << " " << p.weapon_damage_max
      << "\nweapon_enchantment " << p.weapon_enchantment << "\nweapon_grade " << p.weapon_grade
      << "\narmor_name " << p.armor_name << "\narmor_rating " << p.armor_rating
      << "\narmor_enchantment " << p.armor_enchantment << "\narmor_grade " << p.armor_grade
      << "\nitem_name " << p.item_name << "\nitem_enchantment " << p.item_enchantment
      << "\nbattles_fought " << p.battles_fought << "\nether " << p.ether << "\nbattle_gold "
      << p.battle_gold << "\nclass_name " << p.class_name << "\naccuracy " << p.accuracy
      << "\nmax_hitpoints " << p.max_hitpoints << "\nxp " << p.xp << "\nxp_next_level "
      << p.xp_next_level << "\nlevel " << p.level << "\narmor_boost " << p.armor_boost
      << "\nclass_reserve " << p.class_reserve << "\nheal_amount " << p.heal_amount << "\nrest_hp "
      << p.rest_hp << "\nrest_ether " << p.rest_ether << "\nspell_count " << p.spell_count
      << "\nmax_ether " << p.max_ether << "\nether_per_attack " << p.ether_per_attack
      << "\nmagic_effect_time " << p.magic_effect_time << "\nburn_turns " << p.burn_turns
      << "\narmor_boost_turns " << p.armor_boost_turns << "\nspell_damage " << p.spell_damage_min
      << " " << p.spell_damage_max << "\n";
    return o.str();
}

// key is the single key press of the case. draws and draw_ranges run in parallel: entry i of draws
// answers random_below(draw_ranges[i]), so it must lie between 0 and draw_ranges[i] - 1.
struct ClassCase {
    const char* key;
    std::vector<int> draws;        // scripted, in the order the set-up must draw them
    std::vector<int> draw_ranges;  // the n of each random_below(n)
    void (*expect)(Player& p);     // the fields the set-up writes
};

// Holds what the four rows have in common, such as level 1 and full hitpoints. ether and max_ether
// are separate arguments because the Ninja's row gives 70 and 20, while the other rows give the
// same number twice.
void base(Player& p, const char* class_name, int hp, int accuracy, int ether, int max_ether) {
    p.class_name = class_name;
    p.hitpoints = hp;
    p.max_hitpoints = hp;
    p.accuracy = accuracy;
    p.xp = 0;
    p.xp_next_level = 1000;
    p.level = 1;
    p.ether = ether;
    p.max_ether = max_ether;
}

// The last five draws of each row, plus one, are its accuracy, hp, ether, armor and attack gains
// per level, in that order: the Warrior's 3, 4, 2, 1, 2 give 4, 5, 3, 2, 3. Keys 3 and 4 are
// tested too, although the generator screen lists only 1 and 2.
const ClassCase class_cases[] = {
    {"1",
     {5, 2, 1, 3, 4, 2, 1, 2},
     {6, 3, 2, 4, 5, 3, 2, 3},
     [](Player& p) {
         base(p, "Warrior", 30, 10, 20, 20);
         p.class_id = 1;
         p.armor_rating = 3;
         p.armor_boost = 4;
         p.weapon_name = "None";
         p.weapon_enchantment = "None";
         p.armor_name = "None";
         p.armor_enchantment = "None";
         p.item_name = "None";
         p.class_reserve = 60;
         p.spell_count = 2;
         p.spell_damage_min = 5;
         p.spell_damage_max = 7;
         p.rest_hp = 6;
         p.rest_ether = 3;
         p.ether_per_attack = 1;
         p.accuracy_per_level = 4;
         p.hp_per_level = 5;
         p.ether_per_level = 3;
         p.armor_per_level = 2;
         p.attack_max_per_level = 3;
         p.carried_weight = 0;
         p.max_weight = 40;
     }},
    {"2",
     {4, 1, 2, 4, 2, 1},
     {5, 2, 3, 5, 3, 2},
     [](Player& p) {
         base(p, "Wizard", 20, 5, 150, 150);
         p.class_id = 2;
         p.armor_rating = 2;
         p.armor_boost = 1;
         p.weapon_name = "None";
         p.weapon_enchantment = "None";
         p.weapon_grade = 7.0f;
         p.armor_name = "None";
         p.armor_enchantment = "None";
         p.armor_grade = 6.0f;
         p.item_name = "None";
         p.class_reserve = 30;
         p.spell_count = 3;
         p.spell_damage_min = 6;
         p.spell_damage_max = 12;
         p.rest_hp = 3;
         p.rest_ether = 20;
         p.ether_per_attack = 8;
         // Replaces the 11 that the test puts in beforehand; in the other rows the 11 has to
         // survive.
         p.heal_amount = 12;
         p.accuracy_per_level = 2;
         p.hp_per_level = 3;
         p.ether_per_level = 5;
         p.armor_per_level = 3;
         p.attack_max_per_level = 2;
         p.carried_weight = 0;
         p.max_weight = 30;
     }},
    {"3",
     {2, 0, 4, 1, 1},
     {3, 3, 5, 3, 2},
     [](Player& p) {
         base(p, "Summoner", 25, 6, 100, 100);
         p.class_id = 3;
         p.armor_rating = 2;
         p.armor_boost = 2;
         p.weapon_name = "Trident";
         p.weapon_damage_min = 2;
         p.weapon_damage_max = 8;
         p.weapon_enchantment = "None";
         p.weapon_grade = 9.0f;
         p.armor_name = "Student Summoner's Robe.";
         p.armor_enchantment = "None";
         p.armor_grade = 6.0f;
         p.item_name = "None";
         p.class_reserve = 35;
         p.spell_count = 3;
         p.spell_damage_min = 4;
         p.spell_damage_max = 10;
         p.rest_hp = 4;
         p.rest_ether = 12;
         p.ether_per_attack = 5;
         p.accuracy_per_level = 3;
         // The draw behind this is 0, so the gain is 1: the added one keeps a level from bringing
         // nothing.
         p.hp_per_level = 1;
         p.ether_per_level = 5;
         p.armor_per_level = 2;
         p.attack_max_per_level = 2;
         p.carried_weight = 0;
         p.max_weight = 35;
     }},
    {"4",
     {1, 2, 0, 0, 3},
     {3, 3, 2, 3, 4},
     [](Player& p) {
         base(p, "Ninja", 22, 8, 70, 20);
         p.class_id = 4;
         p.armor_rating = 2;
         p.armor_boost = 3;
         p.weapon_name = "Katana";
         p.weapon_damage_min = 1;
         p.weapon_damage_max = 6;
         p.weapon_enchantment = "None";
         p.weapon_grade = 8.0f;
         p.armor_name = "None";
         p.armor_enchantment = "None";
         p.armor_grade = 4.0f;
         p.item_name = "None";
         p.class_reserve = 40;
         p.spell_count = 2;
         p.spell_damage_min = 3;
         p.spell_damage_max = 9;
         p.rest_hp = 5;
         p.rest_ether = 7;
         p.ether_per_attack = 1;
         p.accuracy_per_level = 2;
         p.hp_per_level = 3;
         p.ether_per_level = 1;
         p.armor_per_level = 1;
         p.attack_max_per_level = 4;
         p.carried_weight = 0;
         p.max_weight = 35;
     }},
};

}  // namespace

// Each class writes every value of its row, draws its rolls in the table's order with the right
// ranges (the "+1" from the level), and leaves every other field as it was.
TEST(CharacterCreation, EachClassSetsItsRowAndRollsInOrder) {
    for (const auto& c : class_cases) {
        Player p;
        // The name has to be replaced, while the values below must survive, apart from the
        // Wizard's heal_amount. With plain zeros, a set-up that cleared them would pass unnoticed.
        p.name = "Old";
        p.heal_amount = 11;    // only the Wizard sets it
        p.battles_fought = 6;  // no class sets these
        p.item_enchantment = "Glows.";
        p.magic_effect_time = 2;
        // Copied after the marks are in place and before the call, so expected carries them along.
        Player expected = p;
        expected.name = "Ann";
        c.expect(expected);

        // The request log grows from case to case; its size now marks where this case's ranges
        // begin.
        const auto draws_before = draw_requests().size();
        script_lines({"Ann"});
        script_keys(c.key);
        script_draws(c.draws);
        create_character(p);
        EXPECT_EQ(describe(p), describe(expected)) << "key " << c.key;
        const std::vector<int> ranges(draw_requests().begin() + draws_before,
                                      draw_requests().end());
        EXPECT_EQ(ranges, c.draw_ranges) << "key " << c.key;
        EXPECT_EQ(draws_left(), 0u) << "key " << c.key;
    }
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
