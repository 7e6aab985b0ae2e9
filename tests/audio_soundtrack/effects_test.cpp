// The effects against the levels the generator states for them, measured from the files.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <vector>

#include "audio/music.h"
#include "audio_device/sound_files.h"
#include "audio_soundtrack/measure.h"

namespace {

struct Effect {
    std::vector<float> samples;
    int rate = 0;
};

// The file's own samples (mono 16-bit), unconverted, or nothing.
Effect load(const std::string& file) {
    Effect out;
    SDL_AudioSpec wav_format;
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(file.c_str(), &wav_format, &bytes, &length) == nullptr) {
        return out;
    }
    if (wav_format.format == AUDIO_S16LSB && wav_format.channels == 1) {
        out.rate = wav_format.freq;
        for (Uint32 i = 0; i + 1 < length; i += 2) {
            int16_t value;
            std::memcpy(&value, bytes + i, 2);
            out.samples.push_back(static_cast<float>(value) / 32768);
        }
    }
    SDL_FreeWAV(bytes);
    return out;
}

// The largest absolute sample in [from, to), clamped to the effect.
float peak_in(const std::vector<float>& samples, long from, long to) {
    const long size = static_cast<long>(samples.size());
    float most = 0;
    for (long i = std::max(0L, from); i < std::min(size, to); ++i) {
        most = std::max(most, std::abs(samples[static_cast<size_t>(i)]));
    }
    return most;
}

}  // namespace

// Catches an effect that would stand out from the music or vanish under it, one carrying DC, and
// one that starts or stops on a click. Targets are LU against the title track at its default
// volume: footsteps come with every step and sit under the music, what happens once stands
// level with it.
TEST(Effects, EachSitsAtItsLoudnessFreeOfDcAndClicks) {
    struct Case {
        const char* effect;
        double target;
    };
    const Case cases[] = {
        {SFX_EARTH, -8},        {SFX_LEAVES, -8},       {SFX_FOREST_LEAVES, -8},
        {SFX_CARPET, -8},       {SFX_WOOD, -8},         {SFX_FOOTSTEPS_L2, -8},
        {SFX_FOOTSTEPS_L3, -8}, {SFX_FOOTSTEPS_R3, -8}, {SFX_FOOTSTEPS_R4, -8},
        {SFX_CREAKY_DOOR, 0},   {SFX_LOCK, -1},         {SFX_MONEY, 0},
        {SFX_DROP, -2},         {SFX_PLAYER_MISS, -4},  {SFX_MONSTER_MISS, -4},
        {SFX_BLOCK, -1},        {SFX_SWORD, 1},         {SFX_GRUNT, -1},
    };
    const double music = MUSIC_LUFS + 20 * std::log10(DEFAULT_TRACK_VOLUME);
    for (const auto& c : cases) {
        const Effect e = load(in_folder(c.effect));
        ASSERT_FALSE(e.samples.empty()) << c.effect << ": " << SDL_GetError();
        EXPECT_NEAR(effect_loudness(e.samples, e.rate) - music, c.target, 2) << c.effect;
        const double dc = std::accumulate(e.samples.begin(), e.samples.end(), 0.0) /
                          static_cast<double>(e.samples.size());
        EXPECT_LE(std::abs(dc), 0.002) << c.effect;
        EXPECT_EQ(e.samples.front(), 0) << c.effect;
        EXPECT_EQ(e.samples.back(), 0) << c.effect;
    }
}

// Catches an effect that stops on a step (cut off while still sounding, or faded so fast that the
// fade is a click): its last 10 ms must never rise above the 10 ms before them, and its last
// millisecond must be 40 dB under its peak. And one that peaks high enough to drive the mix's
// limiter over the music at the default volumes: at most -6 dBFS.
TEST(Effects, EachFadesOutAndPeaksAtMostMinus6Db) {
    const float most_peak = std::pow(10.0f, -6.0f / 20);
    for (const char* effect : EFFECTS) {
        const Effect e = load(in_folder(effect));
        ASSERT_FALSE(e.samples.empty()) << effect << ": " << SDL_GetError();
        const long end = static_cast<long>(e.samples.size());
        const long ms = e.rate / 1000;
        const float loudest = peak_in(e.samples, 0, end);
        EXPECT_LE(loudest, most_peak) << effect << ": peak";
        EXPECT_LE(peak_in(e.samples, end - 10 * ms, end),
                  peak_in(e.samples, end - 20 * ms, end - 10 * ms))
            << effect << ": the last 10 ms";
        EXPECT_LE(peak_in(e.samples, end - ms, end), loudest * 0.01f) << effect << ": the last ms";
        std::printf("%s: peak %.1f dBFS, last ms %.1f dB under it\n", effect,
                    20 * std::log10(loudest),
                    20 * std::log10(loudest / std::max(peak_in(e.samples, end - ms, end), 1e-9f)));
    }
}
