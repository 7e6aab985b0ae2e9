// The committed soundtrack, decoded the way the game decodes it (SDL2_mixer) and measured.

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "audio/music.h"
#include "audio_device/signal.h"

namespace {

struct Decoded {
    std::vector<float> left, right;
};

// The whole track as 44.1 kHz float stereo, or nothing if it does not decode.
Decoded decode(const std::string& file) {
    Decoded out;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (chunk == nullptr) {
        return out;
    }
    const size_t frames = chunk->alen / (2 * sizeof(float));
    std::vector<float> samples(2 * frames);
    std::memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(float));
    Mix_FreeChunk(chunk);
    for (size_t i = 0; i < frames; ++i) {
        out.left.push_back(samples[2 * i]);
        out.right.push_back(samples[2 * i + 1]);
    }
    return out;
}

}  // namespace

// Catches a track regenerated short, carrying DC, clipping or peaking above -1 dBFS, or with a
// jump where its end joins its start. The seam may step no further than the music does inside.
TEST(Soundtrack, EachTrackIsALongCleanSeamlessLoop) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(Mix_OpenAudio(CAPTURE_RATE, AUDIO_F32SYS, 2, 1024), 0) << Mix_GetError();
    const float most_peak = std::pow(10.0f, -1.0f / 20);
    for (const char* track : {TRACK_TITLE, TRACK_STORE, TRACK_GARDENS, TRACK_BATTLE}) {
        const Decoded decoded = decode(in_lib(track));
        ASSERT_FALSE(decoded.left.empty()) << track << ": " << Mix_GetError();
        const auto frames = static_cast<long>(decoded.left.size());
        EXPECT_GE(frames, at_seconds(90)) << track;
        EXPECT_LE(frames, at_seconds(180)) << track;
        for (const auto* side : {&decoded.left, &decoded.right}) {
            EXPECT_LT(std::abs(mean(*side, 0, frames)), 0.001) << track << ": DC";
            EXPECT_LE(peak(*side, 0, frames), most_peak) << track << ": peak";
            EXPECT_GT(rms(*side, 0, frames), 0.03) << track << ": heard at all";
            const float seam = std::abs(side->front() - side->back());
            EXPECT_LE(seam, largest_step(*side, 0, frames)) << track << ": the loop's seam";
        }
    }
    Mix_CloseAudio();
}
