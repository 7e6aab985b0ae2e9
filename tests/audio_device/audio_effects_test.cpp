// The echo and reverb as plain signal processing, fed impulses at a low sample rate.

#include "platform/sound/audio_effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int RATE = 1000;  // one sample per millisecond

// Stereo frames of silence with an impulse of `level` on both sides at frame 0.
std::vector<float> impulse(int frames, float level = 1) {
    std::vector<float> out(static_cast<size_t>(2 * frames), 0.0f);
    out[0] = out[1] = level;
    return out;
}

float left(const std::vector<float>& frames, int at) {
    return frames[static_cast<size_t>(2 * at)];
}
float right(const std::vector<float>& frames, int at) {
    return frames[static_cast<size_t>(2 * at + 1)];
}

double energy(const std::vector<float>& frames, int from, int to) {
    double sum = 0;
    for (int i = from; i < to; ++i) {
        sum += left(frames, i) * left(frames, i);
    }
    return sum;
}

// Energy of the sample-to-sample differences: dominated by the high frequencies.
double high_energy(const std::vector<float>& frames, int from, int to) {
    double sum = 0;
    for (int i = from; i < to; ++i) {
        const float d = left(frames, i) - left(frames, i - 1);
        sum += d * d;
    }
    return sum;
}

}  // namespace

// Catches a wrong delay, a wrong feedback law or a dry signal that is turned down.
TEST(EchoEffect, RepeatsEveryDelayEachHalfAsLoud) {
    Echo echo(RATE);
    echo.set(50, 50, 500, 300, 0);
    auto frames = impulse(1600);
    echo.process(frames.data(), 1600);
    EXPECT_FLOAT_EQ(left(frames, 0), 1);
    EXPECT_FLOAT_EQ(left(frames, 500), 0.5f);
    EXPECT_FLOAT_EQ(left(frames, 1000), 0.25f);
    EXPECT_FLOAT_EQ(left(frames, 1500), 0.125f);
    EXPECT_FLOAT_EQ(right(frames, 300), 0.5f);
    EXPECT_FLOAT_EQ(right(frames, 600), 0.25f);
    EXPECT_FLOAT_EQ(left(frames, 300), 0);
    EXPECT_NEAR(energy(frames, 1, 500), 0, 1e-12);
}

// Catches a mix law that does not reach "repeats only" or "dry only" at its ends.
TEST(EchoEffect, MixRunsFromDryToRepeatsOnly) {
    struct Case {
        float mix, at_0, at_500;
    };
    for (const Case& c : {Case{0, 1, 0}, Case{25, 1, 0.25f}, Case{50, 1, 0.5f},
                          Case{75, 0.5f, 0.5f}, Case{100, 0, 0.5f}}) {
        Echo echo(RATE);
        echo.set(c.mix, 50, 500, 500, 0);
        auto frames = impulse(600);
        echo.process(frames.data(), 600);
        EXPECT_FLOAT_EQ(left(frames, 0), c.at_0) << c.mix;
        EXPECT_FLOAT_EQ(left(frames, 500), c.at_500) << c.mix;
    }
}

// Catches a pan delay that is ignored, and repeats that survive a reset or span two calls badly.
TEST(EchoEffect, PanDelaySwapsSidesAndResetForgetsRepeats) {
    Echo echo(RATE);
    echo.set(50, 50, 200, 200, 1);
    std::vector<float> frames(2 * 500, 0.0f);
    frames[0] = 1;  // left only
    echo.process(frames.data(), 100);
    echo.process(frames.data() + 200, 400);
    EXPECT_FLOAT_EQ(right(frames, 200), 0.5f);
    EXPECT_FLOAT_EQ(left(frames, 200), 0);
    EXPECT_FLOAT_EQ(left(frames, 400), 0.25f);

    echo.reset();
    std::vector<float> quiet(2 * 500, 0.0f);
    echo.process(quiet.data(), 500);
    EXPECT_NEAR(energy(quiet, 0, 500), 0, 1e-12);
}

// Catches a reverb that is not fully wet at 0 dB, rings past its time, or keeps its highs.
TEST(ReverbEffect, FullyWetTailDecaysInTheReverbTimeWithHighsGoneAtOnce) {
    constexpr int rate = 44100;
    const int n = rate * 3 / 2;
    auto run = [&](float ratio) {
        Reverb reverb(rate);
        reverb.set(0, 0, 1000, ratio);
        auto frames = impulse(n);
        reverb.process(frames.data(), n);
        return frames;
    };
    const auto dark = run(0.001f);
    EXPECT_FLOAT_EQ(left(dark, 0), 0) << "no dry sound at a reverb mix of 0 dB";
    const double early = energy(dark, 0, rate / 10);
    EXPECT_GT(early, 0);
    const double at_half = energy(dark, rate / 2, rate / 2 + rate / 10);
    const double at_one = energy(dark, rate, rate + rate / 10);
    EXPECT_GT(at_half, early * 1e-5) << "still ringing after half the reverb time";
    EXPECT_LT(at_one, early * 1e-5) << "50 dB down after the reverb time";

    const auto bright = run(0.999f);
    const int from = rate / 5, to = rate / 5 + rate / 10;
    EXPECT_LT(high_energy(dark, from, to) / energy(dark, from, to),
              0.1 * high_energy(bright, from, to) / energy(bright, from, to));
}

// Catches a mix that colours the sound when the reverb is turned all the way down.
TEST(ReverbEffect, MixAtMinus96DbLeavesTheSoundDry) {
    Reverb reverb(RATE * 44);
    reverb.set(0, -96, 1000, 0.001f);
    auto frames = impulse(2000, 0.7f);
    reverb.process(frames.data(), 2000);
    EXPECT_FLOAT_EQ(left(frames, 0), 0.7f);
    EXPECT_NEAR(energy(frames, 1, 2000), 0, 1e-12);
}
