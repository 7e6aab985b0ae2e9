// The sound device of the Windows build, run under wine as the game runs it: the DLLs loaded from
// the program's folder, the game's own sound names mapped to the data folder.
//
//   sound_under_wine heard CAPTURE   plays the title track into SDL's disk driver (set up by the
//                                    caller) and fails unless CAPTURE holds more than silence
//   sound_under_wine silent          plays as the game does with no audio device; the caller
//                                    fails it on any output
//
// Prints nothing unless it fails.

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "audio/music.h"
#include "platform/sound.h"
#include "platform/sound/audio_device.h"

namespace {

constexpr int RATE = 44100;
constexpr int CHANNELS = 2;

// The left channel of what the disk driver wrote: interleaved stereo floats.
std::vector<float> read_left_channel(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<float> left;
    float frame[CHANNELS];
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) {
        left.push_back(frame[0]);
    }
    return left;
}

double rms(const std::vector<float>& signal, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) {
        sum += static_cast<double>(signal[i]) * signal[i];
    }
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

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

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "silent") {
        return play_like_the_game() ? 0 : 1;
    }
    if (mode != "heard" || argc < 3) {
        std::printf("usage: sound_under_wine heard CAPTURE | silent\n");
        return 2;
    }
    // A capture left by an earlier run must not pass for this one.
    std::remove(argv[2]);
    if (!play_like_the_game()) {
        return 1;
    }
    const std::vector<float> left = read_left_channel(argv[2]);
    const size_t from = RATE / 5, to = RATE * 6 / 5;
    if (left.size() < to) {
        std::printf("the disk driver wrote %zu frames, fewer than %zu\n", left.size(), to);
        return 1;
    }
    const double level = rms(left, from, to);
    if (level < 0.02) {
        std::printf("the title track is not heard: RMS %.5f from 0.2 s to 1.2 s\n", level);
        return 1;
    }
    return 0;
}
