// The soundtrack as the generator made it, decoded the way the game decodes it (SDL2_mixer) and
// measured whole. The generator runs this after making the files (make test-soundtrack).

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "audio/music.h"
#include "audio_device/signal.h"
#include "audio_device/sound_files.h"
#include "audio_soundtrack/measure.h"
#include "platform/sound/audio_effects.h"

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

class Soundtrack : public testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(Mix_OpenAudio(CAPTURE_RATE, AUDIO_F32SYS, 2, 1024), 0) << Mix_GetError();
    }
    void TearDown() override { Mix_CloseAudio(); }
};

}  // namespace

// Catches a track regenerated short or in mono, carrying DC, clipping or peaking above -1 dBFS,
// away from the loudness the default volume and the effects are set against, with a jump where
// its end joins its start (the seam may step no further than the music does inside), or bringing
// a passage round again unchanged for longer than its limit (the title is heard most, the others
// must end in a real last section).
TEST_F(Soundtrack, EachTrackIsALongCleanSeamlessVariedLoop) {
    const float most_peak = std::pow(10.0f, -1.0f / 20);
    for (const auto& c : TRACKS) {
        const Decoded decoded = decode(in_folder(c.track));
        ASSERT_FALSE(decoded.left.empty()) << c.track << ": " << Mix_GetError();
        const auto frames = static_cast<long>(decoded.left.size());
        EXPECT_GE(frames, at_seconds(c.least_seconds)) << c.track;
        for (const auto* side : {&decoded.left, &decoded.right}) {
            EXPECT_LT(std::abs(mean(*side, 0, frames)), 0.001) << c.track << ": DC";
            EXPECT_LE(peak(*side, 0, frames), most_peak) << c.track << ": peak";
            EXPECT_GT(rms(*side, 0, frames), 0.03) << c.track << ": heard at all";
            const float seam = std::abs(side->front() - side->back());
            EXPECT_LE(seam, largest_step(*side, 0, frames)) << c.track << ": the loop's seam";
        }
        std::vector<float> side(decoded.left.size());
        std::transform(decoded.left.begin(), decoded.left.end(), decoded.right.begin(),
                       side.begin(), [](float l, float r) { return (l - r) / 2; });
        EXPECT_GT(rms(side, 0, frames), 0.1 * rms(decoded.left, 0, frames))
            << c.track << ": stereo";
        const double loudness = integrated_loudness(decoded.left, decoded.right, CAPTURE_RATE);
        EXPECT_NEAR(loudness, MUSIC_LUFS, 0.75) << c.track;
        const double repeat = longest_repeat(decoded.left, decoded.right, CAPTURE_RATE);
        EXPECT_LE(repeat, c.longest_repeat_seconds) << c.track;
        std::printf("%s: %.1f s, %.2f LUFS, peak %.2f dBFS, longest repeat %.1f s\n", c.track,
                    static_cast<double>(frames) / CAPTURE_RATE, loudness,
                    20 * std::log10(std::max(peak(decoded.left, 0, frames),
                                             peak(decoded.right, 0, frames))),
                    repeat);
    }
}

// Catches a track whose image leans to one side (its two sides' K-weighted loudness more than
// 0.5 dB apart), and one that restarts audibly: its end falling into a sparser opening, or
// jumping up into a fuller one, by more than 3 LU within a second around the loop point.
TEST_F(Soundtrack, EachTrackIsCentredAndComesRoundAtItsLevel) {
    for (const auto& c : TRACKS) {
        const Decoded decoded = decode(in_folder(c.track));
        ASSERT_FALSE(decoded.left.empty()) << c.track << ": " << Mix_GetError();
        const double lean =
            side_loudness(decoded.left, CAPTURE_RATE) - side_loudness(decoded.right, CAPTURE_RATE);
        EXPECT_LE(std::abs(lean), 0.5) << c.track << ": left over right";
        const double change = loop_level_change(decoded.left, decoded.right, CAPTURE_RATE);
        EXPECT_LE(change, 3) << c.track << ": the level across the loop point";
        std::printf("%s: left %+.2f dB over right, %.2f LU across the loop point\n", c.track, lean,
                    change);
    }
}

// Catches a track whose loudest moments leave no room for an effect on top: at the default track
// volume, the track's largest sample and the loudest effect's, as the game decodes them, must add
// up to no more than the game's mix ceiling, over which its limiter turns the music down.
TEST_F(Soundtrack, EachTrackAtTheDefaultVolumeLeavesRoomForAnyEffectUnderTheMixCeiling) {
    float loudest_effect = 0;
    const char* loudest = nullptr;
    for (const char* effect : EFFECTS) {
        const Decoded decoded = decode(in_folder(effect));
        ASSERT_FALSE(decoded.left.empty()) << effect << ": " << Mix_GetError();
        const auto frames = static_cast<long>(decoded.left.size());
        const float most = std::max(peak(decoded.left, 0, frames), peak(decoded.right, 0, frames));
        if (most > loudest_effect) {
            loudest_effect = most;
            loudest = effect;
        }
    }
    for (const auto& c : TRACKS) {
        const Decoded decoded = decode(in_folder(c.track));
        ASSERT_FALSE(decoded.left.empty()) << c.track << ": " << Mix_GetError();
        const auto frames = static_cast<long>(decoded.left.size());
        const float most = std::max(peak(decoded.left, 0, frames), peak(decoded.right, 0, frames));
        const float sum = DEFAULT_TRACK_VOLUME * most + loudest_effect;
        EXPECT_LE(sum, OutputMix::CEILING) << c.track << " under " << loudest;
        std::printf("%s: peak %.2f dBFS; under %s, %.2f dB under the mix's ceiling\n", c.track,
                    20 * std::log10(most), loudest, 20 * std::log10(OutputMix::CEILING / sum));
    }
}

// Catches the sound files outgrowing what the game ships.
TEST_F(Soundtrack, AllTheFilesTogetherFitInTwelveMegabytes) {
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(sound_folder)) {
        bytes += entry.file_size();
    }
    EXPECT_LE(bytes, 12'000'000u);
}
