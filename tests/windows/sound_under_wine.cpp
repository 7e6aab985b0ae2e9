// The sound device of the Windows build, run under wine as the game runs it with no audio device:
// the DLLs loaded from the program's folder, the game's own sound names mapped to the data folder.
// The caller fails it on any output.

#include <windows.h>

#include <cstdio>

#include "audio/music.h"
#include "platform/sound.h"
#include "platform/sound/audio_device.h"

namespace {

// What the game does at the title menu and on its first steps: the looping title track with
// its effects control, a footstep on another engine, a volume change.
bool play_like_the_game() {
    SoundEngine* music = create_sound_device();
    SoundEngine* world = create_sound_device();
    if (music == nullptr || world == nullptr) {
        std::printf("no sound engine\n");
        return false;
    }
    Sound* title = music->play2D(TRACK_TITLE, true, false, true, STREAM_MODE_AUTO_DETECT, true);
    if (title == nullptr || title->getSoundEffectControl() == nullptr) {
        std::printf("the title track gave no handle\n");
        return false;
    }
    title->setVolume(0.9f);
    world->play2D(SFX_FOOTSTEPS_L2, false, false, false, STREAM_MODE_AUTO_DETECT, false);
    Sleep(1500);
    shut_down_sound_device();
    return true;
}

}  // namespace

int main() {
    return play_like_the_game() ? 0 : 1;
}
