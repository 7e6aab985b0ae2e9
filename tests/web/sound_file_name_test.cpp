// The page's name of each sound file the game asks for.

#include "platform/web/sound_file_name.h"

#include <gtest/gtest.h>

#include "audio/music.h"

namespace {

// Catches: a folder part kept in the name (the page would look outside its sound folder or not
// find the file), a doubled separator taken for an empty name, a name that is no file passed on.
TEST(SoundFileName, KeepsOnlyTheFileOfTheGamesPaths) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {TRACK_TITLE, "zan.mp3"},
        {TRACK_BATTLE, "Vampire Killer.mp3"},
        {SFX_SWORD, "sword.wav"},
        {SFX_FOOTSTEPS_L2, "Footsteps L2.wav"},
        {"..\\lib\\block.wav", "block.wav"},
        {"drop.wav", "drop.wav"},
        {"../../../etc/passwd", "passwd"},
        {"../lib/", ""},
        {"../lib/..", ""},
        {".", ""},
        {"", ""},
        {nullptr, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sound_file_name(c.path), c.name) << (c.path ? c.path : "null");
    }
}

}  // namespace
