// Which track plays when, and the three sound options, through the recording sound backend.

#include <gtest/gtest.h>

#include <limits>

#include <cstdio>
#include <string>
#include <vector>

#include "audio/engines.h"
#include "audio/music.h"
#include "shell/printing.h"
#include "support/scripted_run.h"
#include "world/area.h"

namespace {

constexpr int MUSIC = 0;

std::string short_name(const std::string& file) {
    return file.substr(file.rfind('/') + 1);
}

// The music engine's calls since the last clear, one readable word group per call.
std::vector<std::string> music_calls() {
    std::vector<std::string> out;
    for (const auto& c : sound_calls()) {
        if (c.engine != MUSIC) {
            continue;
        }
        if (c.op == "play2D") {
            out.push_back("play " + short_name(c.file));
        } else if (c.op == "stopAllSounds") {
            out.push_back("stop");
        } else {
            char value[32] = "";
            if (!c.values.empty()) {
                std::snprintf(value, sizeof value, " %g", static_cast<double>(c.values[0]));
            }
            out.push_back(c.op + value);
        }
    }
    return out;
}

using Calls = std::vector<std::string>;
const Calls NOTHING;
const Calls TITLE = {"stop", "play zan.mp3", "setVolume 0.8"};
const Calls STORE = {"stop", "play spira.mp3", "setVolume 0.8"};
const Calls GARDENS = {"stop", "play Makambo.mp3", "setVolume 0.8"};

}  // namespace

// Catches a stop before the title track at start-up, its volume not applied, or its effect
// control not taken.
TEST(AreaMusic, TitleTrackAtStartUpIsNotPrecededByAStop) {
    start_title_track();
    EXPECT_EQ(music_calls(), (Calls{"play zan.mp3", "setVolume 0.8"}));
    ASSERT_NE(music_sound, nullptr);
    EXPECT_EQ(music_effects, music_sound->getSoundEffectControl());
}

// Catches a rule tested out of order, a wrong track or area, or a flag left unchanged.
TEST(AreaMusic, UpdateFollowsTheStoreAndTheGardensInAndOut) {
    struct Case {
        double area;
        bool special_before;
        Calls calls;
        bool special_after;
    };
    const Case cases[] = {
        {AREA_STORE, false, STORE, true},       {AREA_STORE, true, NOTHING, true},
        {AREA_SOUTH_MIRTH, true, TITLE, false}, {AREA_SOUTH_MIRTH, false, NOTHING, false},
        {AREA_GARDENS, false, GARDENS, true},   {AREA_GARDENS, true, NOTHING, true},
        {AREA_VALENTIA, true, TITLE, false},    {AREA_VALENTIA, false, NOTHING, false},
        {AREA_FOREST, true, NOTHING, true},     {AREA_MIRTH_CITY, true, NOTHING, true},
        {AREA_CHURCH, true, NOTHING, true},     {AREA_CHURCH, false, NOTHING, false},
        {AREA_CASTLE, false, NOTHING, false},   {AREA_THRONE_ROOM, true, NOTHING, true},
    };
    for (const Case& c : cases) {
        AreaId = c.area;
        special_music = c.special_before;
        clear_sound_calls();
        const int slept_before = total_sleep_ms();
        update_area_music();
        EXPECT_EQ(music_calls(), c.calls) << c.area << " " << c.special_before;
        EXPECT_EQ(special_music, c.special_after) << c.area << " " << c.special_before;
        EXPECT_EQ(total_sleep_ms() - slept_before,
                  c.area == AREA_STORE && !c.special_before ? 100 : 0)
            << c.area;
    }
}

// Catches a restore that picks by the flag, misses an outdoor area or plays in rooms.
TEST(AreaMusic, RestoreChoosesByAreaAloneAndKeepsTheFlag) {
    struct Case {
        double area;
        Calls calls;
    };
    const Case cases[] = {
        {AREA_SOUTH_MIRTH, TITLE}, {AREA_FOREST, TITLE},    {AREA_MIRTH_CITY, TITLE},
        {AREA_VALENTIA, TITLE},    {AREA_GARDENS, GARDENS}, {AREA_STORE, NOTHING},
        {AREA_CHURCH, NOTHING},    {AREA_CASTLE, NOTHING},  {AREA_THRONE_ROOM, NOTHING},
    };
    for (const Case& c : cases) {
        for (const bool special : {false, true}) {
            AreaId = c.area;
            special_music = special;
            clear_sound_calls();
            restore_area_music();
            EXPECT_EQ(music_calls(), c.calls) << c.area;
            EXPECT_EQ(special_music, special) << c.area;
        }
    }
}

// Catches a walk whose track or flag drifts: store in and out, the gardens with a battle in them,
// a battle outdoors, and the area track after each battle.
TEST(AreaMusic, AWalkThroughTheStoreTheGardensAndTwoBattles) {
    start_title_track();
    struct Step {
        const char* what;
        double area;
        void (*act)();
        Calls calls;
        bool special;
    };
    const Step walk[] = {
        {"into the store", AREA_STORE, update_area_music, STORE, true},
        {"still in the store", AREA_STORE, update_area_music, NOTHING, true},
        {"out of the store", AREA_SOUTH_MIRTH, update_area_music, TITLE, false},
        {"a battle in the forest",
         AREA_FOREST,
         start_battle_music,
         {"stop", "play Vampire Killer.mp3", "setSoundVolume 1", "setVolume 0.8"},
         false},
        {"victory in the forest", AREA_FOREST, restore_area_music, TITLE, false},
        {"into Valentia", AREA_VALENTIA, update_area_music, NOTHING, false},
        {"into the gardens", AREA_GARDENS, update_area_music, GARDENS, true},
        {"a battle in the gardens",
         AREA_GARDENS,
         start_battle_music,
         {"stop", "play Vampire Killer.mp3", "setSoundVolume 1", "setVolume 0.8"},
         true},
        {"flight in the gardens", AREA_GARDENS, restore_area_music, GARDENS, true},
        {"next pass in the gardens", AREA_GARDENS, update_area_music, NOTHING, true},
        {"back to Valentia", AREA_VALENTIA, update_area_music, TITLE, false},
    };
    for (const Step& s : walk) {
        AreaId = s.area;
        clear_sound_calls();
        s.act();
        EXPECT_EQ(music_calls(), s.calls) << s.what;
        EXPECT_EQ(special_music, s.special) << s.what;
        EXPECT_NE(music_sound, nullptr) << s.what;
    }
}

// Catches a load that restores by the flag or restarts the store track needlessly.
TEST(AreaMusic, AfterALoadTheTrackFollowsAreaAndLoadedFlag) {
    struct Case {
        double area;
        bool loaded_special;
        Calls restore, next_pass;
    };
    const Case cases[] = {
        {AREA_STORE, true, NOTHING, NOTHING},   {AREA_STORE, false, NOTHING, STORE},
        {AREA_GARDENS, true, GARDENS, NOTHING}, {AREA_SOUTH_MIRTH, false, TITLE, NOTHING},
        {AREA_SOUTH_MIRTH, true, TITLE, TITLE}, {AREA_CASTLE, false, NOTHING, NOTHING},
    };
    for (const Case& c : cases) {
        AreaId = c.area;
        special_music = c.loaded_special;
        clear_sound_calls();
        restore_area_music();
        EXPECT_EQ(music_calls(), c.restore) << c.area << " " << c.loaded_special;
        clear_sound_calls();
        update_area_music();
        EXPECT_EQ(music_calls(), c.next_pass) << c.area << " " << c.loaded_special;
    }
}

// Catches the user's volume leaking into battle music or the title after a defeat, or being
// lost on the next area track.
TEST(AreaMusic, TypedVolumeAppliesToAreaTracksOnly) {
    start_title_track();
    script_lines({"50"});
    set_music_volume();
    EXPECT_EQ(music_calls().back(), "setVolume 0.5");
    EXPECT_DOUBLE_EQ(music_volume, 0.5);

    AreaId = AREA_FOREST;
    clear_sound_calls();
    start_battle_music();
    EXPECT_EQ(music_calls().back(), "setVolume 0.8");
    clear_sound_calls();
    restore_area_music();
    EXPECT_EQ(music_calls(), (Calls{"stop", "play zan.mp3", "setVolume 0.5"}));

    clear_sound_calls();
    play_title_after_defeat();
    EXPECT_EQ(music_calls(), (Calls{"stop", "play zan.mp3"}));
}

// Catches the flag not following the walk when a track cannot be played.
TEST(AreaMusic, AFileThatCannotPlayStillMovesTheFlag) {
    fail_sound_file(TRACK_STORE);
    AreaId = AREA_STORE;
    update_area_music();
    EXPECT_TRUE(special_music);
    EXPECT_EQ(music_sound, nullptr);
    EXPECT_EQ(music_calls(), (Calls{"stop", "play spira.mp3"})) << "no volume without a handle";
}

// Catches wrong texts, wrong effect parameters or toggles that do not alternate.
TEST(SoundOptions, EchoAndReverbToggleOnTheTakenControl) {
    start_title_track();
    clear_sound_calls();
    toggle_echo();
    toggle_reverb();
    toggle_echo();
    toggle_reverb();
    EXPECT_EQ(console_text(), "\nEcho On.\n\nReverb On.\n\nEcho Off.\n\nReverb Off.\n");
    const auto& calls = sound_calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].op, "enableEcho");
    EXPECT_EQ(calls[0].values, (std::vector<float>{50, 50, 500, 500, 0}));
    EXPECT_EQ(calls[1].op, "enableReverb");
    EXPECT_EQ(calls[1].values, (std::vector<float>{0, 0, 1000, 0.001f}));
    EXPECT_EQ(calls[2].op, "disableEcho");
    EXPECT_EQ(calls[3].op, "disableReverb");
    EXPECT_EQ(calls[0].file, TRACK_TITLE);
}

// Catches the title track after a defeat taking the effect control: the title menu's toggles
// still act on the track that was playing when the control was last taken.
TEST(SoundOptions, AfterADefeatTheTogglesActOnTheOldTrack) {
    start_title_track();
    SoundEffectControl* const taken = music_effects;
    start_battle_music();
    play_title_after_defeat();
    toggle_echo();
    EXPECT_EQ(console_text(), "\nEcho On.\n");
    EXPECT_EQ(music_effects, taken);
    EXPECT_TRUE(taken->isEchoSoundEffectEnabled());
    EXPECT_FALSE(music_sound->getSoundEffectControl()->isEchoSoundEffectEnabled());
}

// Catches a null effect control being used when no track could be started.
TEST(SoundOptions, WithoutATrackTheTogglesSaySoAndChangeNothing) {
    fail_sound_file(TRACK_TITLE);
    start_title_track();
    clear_sound_calls();
    toggle_echo();
    toggle_reverb();
    EXPECT_EQ(console_text(), "\nNo music is playing.\n\nNo music is playing.\n");
    EXPECT_TRUE(sound_calls().empty());
}

// Catches a wrong prompt, a wrong number format, a clamped value or a volume lost on bad input.
TEST(SoundOptions, VolumeIsTypedAsAPercentage) {
    struct Case {
        std::vector<std::string> lines;
        bool end_of_input;
        const char* echo;  // what ends the screen
        double volume;
    };
    const std::string prompt =
        "\nVolume: Type in volume percentage desired. (Eg. 100 = 100%) \nCurrent Music Volume "
        "= 80%.\n";
    const Case cases[] = {
        {{"50"}, false, "\nMusic Volume now = 50%.\n", 0.5},
        {{"250"}, false, "\nMusic Volume now = 250%.\n", 2.5},
        {{"-10"}, false, "\nMusic Volume now = -10%.\n", -0.1},
        {{"12.5"}, false, "\nMusic Volume now = 12.5%.\n", 0.125},
        {{"loud"}, false, "\nVolume unchanged.\n", 0.8},
        {{""}, false, "\nVolume unchanged.\n", 0.8},
        {{}, true, "\nVolume unchanged.\n", 0.8},
    };
    for (const Case& c : cases) {
        music_volume = 0.8;
        start_title_track();
        clear_console_events();
        clear_sound_calls();
        script_lines(c.lines);
        if (c.end_of_input) {
            script_lines_end();
        }
        set_music_volume();
        const std::string text = console_text();
        EXPECT_EQ(text.substr(0, prompt.size()), prompt);
        EXPECT_TRUE(text.ends_with(c.echo)) << text;
        EXPECT_DOUBLE_EQ(music_volume, c.volume);
        const bool changed = c.echo[1] == 'M';
        EXPECT_EQ(music_calls().size(), changed ? 1u : 0u);
        if (changed) {
            EXPECT_FLOAT_EQ(sound_calls().back().values[0], static_cast<float>(c.volume));
        }
    }
}

// Catches a typed volume beyond the range of a float being converted out of range (undefined):
// it reaches the track as the largest float, which plays at full volume, now and on later tracks.
TEST(SoundOptions, AHugeTypedVolumeIsFullVolume) {
    start_title_track();
    clear_sound_calls();
    script_lines({"1e300"});
    set_music_volume();
    EXPECT_TRUE(console_text().ends_with("\nMusic Volume now = 1e+300%.\n"));
    ASSERT_EQ(sound_calls().size(), 1u);
    EXPECT_EQ(sound_calls().back().values[0], std::numeric_limits<float>::max());
    play_music(TRACK_TITLE);
    EXPECT_EQ(sound_calls().back().values[0], std::numeric_limits<float>::max());
}

// Catches the volume option refusing to store the value when no track plays.
TEST(SoundOptions, VolumeIsKeptEvenWithoutATrack) {
    script_lines({"40"});
    set_music_volume();
    EXPECT_DOUBLE_EQ(music_volume, 0.4);
    EXPECT_TRUE(sound_calls().empty());
}
