#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "player/player.h"
#include "shell/about.h"
#include "shell/main_loop.h"
#include "shell/title_menu.h"
#include "support/scripted_run.h"
#include "support/temp_folder.h"

namespace {

const std::string TITLE_PROMPT = "\nOPTIONS: \n1)Start Game 2)Load Game 3)Options Esc)Quit - ";
const std::string OPTIONS_PROMPT = "\nOptions:\n1)Sound Options 2)Credits 3)About 0)Main Menu - ";
const std::string SOUND_PROMPT =
    "\nSound Options: \n1)Echo ON\\OFF 2)Reverb ON\\Off 3)Music Volume 0)Main Menu - ";

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

bool any_sound_op(const std::string& op) {
    for (const auto& call : sound_calls()) {
        if (call.op == op) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The title screen, its colours and the window title; Esc ends the program with status 0.
TEST(TitleMenu, ShowsTitleAndQuitsOnEsc) {
    script_key_codes({27});
    EXPECT_EQ(run_game(), 0);
    EXPECT_EQ(console_events().front().kind, ConsoleEvent::TITLE);
    EXPECT_EQ(console_events().front().text, "Sarnwick, by Brannoch I.");
    EXPECT_EQ(text_in_colour(12), "\n\n\n\n\n\t\t\t    Sarnwick.\n");
    EXPECT_EQ(console_text_since_clear(),
              "\n\n\n\n\n\t\t\t    Sarnwick.\n\t\t\t       By Brannoch.\n\n\n"
              "\nOPTIONS: \n1)Start Game 2)Load Game 3)Options Esc)Quit - ");
    EXPECT_EQ(files_played(0), std::vector<std::string>{"../lib/zan.mp3"});
    EXPECT_EQ(console_colour(), 15);
}

// Unrecognised keys, "0" and the empty paths of every sub-menu come back to the title prompt
// without clearing the screen or redrawing the title.
TEST(TitleMenu, UnrecognisedKeysAndZeroReturnToThePromptWithoutClearing) {
    struct Case {
        const char* keys;
        std::string expected_after_title;
    };
    const Case cases[] = {
        {"x", TITLE_PROMPT + TITLE_PROMPT},
        {"9", TITLE_PROMPT + TITLE_PROMPT},
        {"30", TITLE_PROMPT + OPTIONS_PROMPT + TITLE_PROMPT},
        {"3x", TITLE_PROMPT + OPTIONS_PROMPT + TITLE_PROMPT},
        {"310", TITLE_PROMPT + OPTIONS_PROMPT + SOUND_PROMPT + TITLE_PROMPT},
        {"31q", TITLE_PROMPT + OPTIONS_PROMPT + SOUND_PROMPT + TITLE_PROMPT},
    };
    for (const auto& c : cases) {
        clear_console_events();
        script_keys(c.keys);
        script_key_codes({27});
        title_menu();
        EXPECT_EQ(console_text(), c.expected_after_title) << "keys " << c.keys;
        EXPECT_EQ(clear_count(), 0) << "keys " << c.keys;
        EXPECT_EQ(keys_left(), 0u) << "keys " << c.keys;
    }
}

// Esc inside a sub-menu is just an unrecognised key there; only the title prompt quits on it.
TEST(TitleMenu, EscInOptionsDoesNotQuitTheProgram) {
    script_keys("3");
    script_key_codes({27, 27});
    title_menu();
    EXPECT_EQ(console_text(), TITLE_PROMPT + OPTIONS_PROMPT + TITLE_PROMPT);
}

// The sound options reach the echo, reverb and volume settings of the title track.
TEST(TitleMenu, SoundOptionsToggleEchoReverbAndSetTheVolume) {
    script_key_codes({27});
    run_game();
    clear_sound_calls();
    script_keys("311312313");
    script_lines({"50"});
    script_key_codes({27});
    title_menu();
    EXPECT_TRUE(any_sound_op("enableEcho"));
    EXPECT_TRUE(any_sound_op("enableReverb"));
    bool half_volume = false;
    for (const auto& call : sound_calls()) {
        half_volume |= call.op == "setVolume" && call.values == std::vector<float>{0.5f};
    }
    EXPECT_TRUE(half_volume);
    EXPECT_EQ(count_of(console_text(), SOUND_PROMPT), 3u);
}

// Credits: their own cleared screen, naming the audio library the game really uses, one pause.
TEST(TitleMenu, CreditsClearPrintAndPause) {
    script_keys("32");
    script_keys(" ");
    script_key_codes({27});
    title_menu();
    const std::string text = console_text();
    EXPECT_NE(text.find("Sarnwick:\n\nCredits:\n\nWritten and Created by Brannoch I.\n\n"
                        "Sarnwick uses the SDL2_mixer audio library.\n\n"
                        "Press any key to continue . . . \n" +
                        TITLE_PROMPT),
              std::string::npos);
    EXPECT_EQ(clear_count(), 1);
    EXPECT_EQ(pause_count(), 1);
    EXPECT_EQ(keys_left(), 0u);
}

// About: cleared, paced, paused, and the prompt comes back in normal white.
TEST(TitleMenu, AboutRunsFromTheOptionsAndEndsInWhite) {
    script_keys("33 ");
    script_key_codes({27});
    title_menu();
    EXPECT_NE(console_text().find("\t\t\tAbout Sarnwick.\n"), std::string::npos);
    EXPECT_EQ(pause_count(), 1);
    EXPECT_EQ(text_in_colour(15), TITLE_PROMPT + OPTIONS_PROMPT + TITLE_PROMPT);
}

// A load that finds no game leaves play unstarted: no seeding, straight back to the prompt.
TEST(TitleMenu, FailedLoadReturnsToThePrompt) {
    const WorkInTempFolder folder("sarnwick-no-saves-");
    script_keys("21 ");  // load, slot 1, then the key for the missing-file pause
    script_key_codes({27});
    run_until_input_ends([] { title_menu(); });
    EXPECT_EQ(seed_calls(), 0);
    EXPECT_EQ(count_of(console_text(), TITLE_PROMPT), 2u);
}

// "1" seeds, creates the character (keeping the first word of the name), types the opening
// with that name and enters the main loop, which then waits for a command.
TEST(TitleMenu, StartGameCreatesTheCharacterAndTypesTheOpening) {
    script_keys("1");
    script_lines({"Ann Marie"});
    script_keys("1");
    EXPECT_TRUE(run_until_input_ends([] { title_menu(); }));
    EXPECT_EQ(seed_calls(), 1);
    EXPECT_EQ(player.name, "Ann");
    EXPECT_EQ(player.class_name, "Warrior");
    EXPECT_TRUE(intro_shown);
    const std::string text = console_text();
    EXPECT_NE(text.find("Enter your name: "), std::string::npos);
    EXPECT_NE(text.find("\"Ann!\""), std::string::npos);
    EXPECT_NE(text.find("===  w)North s)South d)East a)West i) Inventory 5)Options  ="),
              std::string::npos);
}
