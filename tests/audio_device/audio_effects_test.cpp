// The echo, the reverb and the track's chain as plain signal processing, fed impulses, DC and
// tones.

#include "platform/sound/audio_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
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

constexpr int CD_RATE = 44100;

// `seconds` of stereo frames: the same sine (0 Hz gives DC) on both sides.
std::vector<float> steady(double seconds, double hz, float level) {
    const auto frames = static_cast<size_t>(seconds * CD_RATE);
    std::vector<float> out(2 * frames);
    for (size_t i = 0; i < frames; ++i) {
        const double phase = 2 * M_PI * hz * static_cast<double>(i) / CD_RATE;
        out[2 * i] = out[2 * i + 1] = level * static_cast<float>(hz == 0 ? 1 : std::sin(phase));
    }
    return out;
}

double mean(const std::vector<float>& frames, int from, int to) {
    double sum = 0;
    for (int i = from; i < to; ++i) {
        sum += left(frames, i);
    }
    return sum / (to - from);
}

double rms(const std::vector<float>& frames, int from, int to) {
    return std::sqrt(energy(frames, from, to) / (to - from));
}

// The largest sample-to-sample step of either side in frames [from, to).
float largest_step(const std::vector<float>& frames, int from, int to) {
    float largest = 0;
    for (int i = std::max(from, 1); i < to; ++i) {
        largest = std::max({largest, std::abs(left(frames, i) - left(frames, i - 1)),
                            std::abs(right(frames, i) - right(frames, i - 1))});
    }
    return largest;
}

float peak_of(const std::vector<float>& frames) {
    float best = 0;
    for (float sample : frames) {
        best = std::max(best, std::abs(sample));
    }
    return best;
}

constexpr float GAME_ECHO[5] = {50, 50, 500, 500, 0};
constexpr float GAME_REVERB[4] = {0, 0, 1000, 0.001f};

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

// Catches an effect that piles a constant offset up: the repeats or the combs going round add
// the DC of the sound to itself (with the game's settings and with a partly wet reverb).
TEST(AudioEffects, DcInputGivesNoMoreDcThanWentIn) {
    struct Case {
        const char* name;
        void (*run)(std::vector<float>&);
        double most;
    };
    const Case cases[] = {
        {"echo",
         [](std::vector<float>& f) {
             Echo echo(CD_RATE);
             echo.set(50, 50, 500, 500, 0);
             echo.process(f.data(), static_cast<int>(f.size() / 2));
         },
         0.5},
        {"reverb fully wet",
         [](std::vector<float>& f) {
             Reverb reverb(CD_RATE);
             reverb.set(0, 0, 1000, 0.001f);
             reverb.process(f.data(), static_cast<int>(f.size() / 2));
         },
         0.01},
        {"reverb at -6 dB",
         [](std::vector<float>& f) {
             Reverb reverb(CD_RATE);
             reverb.set(0, -6, 2000, 0.5f);
             reverb.process(f.data(), static_cast<int>(f.size() / 2));
         },
         0.5},
    };
    for (const Case& c : cases) {
        auto frames = steady(3, 0, 0.5f);
        c.run(frames);
        const double dc = mean(frames, 2 * CD_RATE, 3 * CD_RATE);
        EXPECT_LE(std::abs(dc), c.most + 1e-3) << c.name;
        EXPECT_LE(peak_of(frames), 1.0f) << c.name << ": no swell on the way";
    }
}

// Catches a tail that decays into subnormal numbers, which some processors take many times
// longer over: an impulse left ringing in silence (long enough for the reverb to fall 760 dB and
// the echo's repeats to halve 200 times) only ever gives normal numbers or zero.
TEST(AudioEffects, TailsInSilenceNeverTurnSubnormal) {
    auto normal_or_zero = [](const std::vector<float>& frames) {
        return std::none_of(frames.begin(), frames.end(),
                            [](float x) { return std::fpclassify(x) == FP_SUBNORMAL; });
    };
    Echo echo(RATE);
    echo.set(50, 50, 10, 10, 0);
    auto echoed = impulse(2000);
    echo.process(echoed.data(), 2000);
    EXPECT_TRUE(normal_or_zero(echoed)) << "echo";

    Reverb reverb(CD_RATE);
    reverb.set(GAME_REVERB[0], GAME_REVERB[1], GAME_REVERB[2], GAME_REVERB[3]);
    auto reverberated = impulse(15 * CD_RATE);
    reverb.process(reverberated.data(), 15 * CD_RATE);
    EXPECT_TRUE(normal_or_zero(reverberated)) << "reverb";
}

// Catches a reverb that swells or thins the music it colours: a low and a 1 kHz tone keep their
// level within 3 dB once the room has filled, with the game's own reverb settings.
TEST(ReverbEffect, TonesKeepTheirLevelWhenFullyWet) {
    for (const double hz : {250.0, 1000.0}) {
        auto frames = steady(2, hz, 0.3f);
        Reverb reverb(CD_RATE);
        reverb.set(GAME_REVERB[0], GAME_REVERB[1], GAME_REVERB[2], GAME_REVERB[3]);
        reverb.process(frames.data(), 2 * CD_RATE);
        const double level = rms(frames, CD_RATE, 2 * CD_RATE) / (0.3 / std::sqrt(2));
        EXPECT_NEAR(20 * std::log10(level), 0, 3) << hz << " Hz";
    }
}

// Catches a reverb that folds a stereo sound down: with each side fed from a mix of both, two
// sides that differ lose power (3 dB for independent sides) and a sound on one side rings on both.
TEST(ReverbEffect, EachSideRingsWithItsOwnSound) {
    const int n = 2 * CD_RATE;
    std::vector<float> wide(static_cast<size_t>(2 * n)), one_side(static_cast<size_t>(2 * n));
    unsigned seed = 1;
    const auto noise = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return 0.3f * (static_cast<float>(seed >> 8) / 8388608.0f - 1);
    };
    for (int i = 0; i < n; ++i) {
        wide[static_cast<size_t>(2 * i)] = noise();
        wide[static_cast<size_t>(2 * i + 1)] = noise();
        one_side[static_cast<size_t>(2 * i)] =
            0.3f * static_cast<float>(std::sin(2 * M_PI * 440 * i / CD_RATE));
    }
    const auto side_rms = [&](const std::vector<float>& frames, int side) {
        double sum = 0;
        for (int i = CD_RATE; i < n; ++i) {
            sum += std::pow(frames[static_cast<size_t>(2 * i + side)], 2);
        }
        return std::sqrt(sum / (n - CD_RATE));
    };
    auto wet = wide;
    Reverb reverb(CD_RATE);
    reverb.set(GAME_REVERB[0], GAME_REVERB[1], GAME_REVERB[2], GAME_REVERB[3]);
    reverb.process(wet.data(), n);
    for (int side = 0; side < 2; ++side) {
        EXPECT_NEAR(20 * std::log10(side_rms(wet, side) / side_rms(wide, side)), 0, 2) << side;
    }
    auto rung = one_side;
    reverb.reset();
    reverb.process(rung.data(), n);
    EXPECT_GT(side_rms(rung, 0), 0.1);
    EXPECT_LT(side_rms(rung, 1), 0.01 * side_rms(rung, 0));
}

// Catches a switch that jumps: echo off, reverb on and off, a volume change and a stop each
// glide, so no step at the switch is larger than the music's own, and the glide ends where it
// should. The reverb crosses at equal power, which may swell a tone its room repeats in phase by
// up to 3 dB (1.41 times) for the crossing; a jump is many times larger. The chain is fed blocks of
// uneven length, some longer than it runs at once.
TEST(TrackEffects, EverySwitchGlidesWithoutAStepLargerThanTheMusicOwn) {
    struct Case {
        const char* name;
        void (*before)(TrackEffects&);
        void (*at_switch)(TrackEffects&);
        float settled_gain;  // of the dry sound, once the glide is over
    };
    const Case cases[] = {
        {"echo off", [](TrackEffects& t) { t.set_echo(true, GAME_ECHO); },
         [](TrackEffects& t) { t.set_echo(false, GAME_ECHO); }, 1},
        {"reverb off", [](TrackEffects& t) { t.set_reverb(true, GAME_REVERB); },
         [](TrackEffects& t) { t.set_reverb(false, GAME_REVERB); }, 1},
        {"reverb on", [](TrackEffects&) {},
         [](TrackEffects& t) { t.set_reverb(true, GAME_REVERB); }, -1},
        {"volume down", [](TrackEffects&) {}, [](TrackEffects& t) { t.set_gain(0.2f); }, 0.2f},
        {"track stopped", [](TrackEffects& t) { t.set_reverb(true, GAME_REVERB); },
         [](TrackEffects& t) { t.set_gain(0); }, 0},
    };
    const int blocks[] = {1024, 37, 700, 2048, 5};
    for (const Case& c : cases) {
        auto frames = steady(1.5, 220, 0.5f);
        const auto dry = frames;
        TrackEffects chain(CD_RATE);
        chain.set_gain(1);
        c.before(chain);
        const int switch_at = CD_RATE;  // after a second, the room full and the echo going
        const int total = static_cast<int>(frames.size() / 2);
        bool switched = false;
        for (int b = 0, done = 0; done < total; ++b) {
            if (!switched && done >= switch_at) {
                c.at_switch(chain);
                switched = true;
            }
            const int n = std::min(blocks[b % 5], total - done);
            chain.process(frames.data() + 2 * done, n);
            done += n;
        }
        const int window = CD_RATE / 5;
        const float own = std::max(largest_step(frames, switch_at - 3 * window, switch_at - window),
                                   largest_step(frames, switch_at + window, total));
        EXPECT_LT(largest_step(frames, switch_at - window, switch_at + window), 1.45f * own)
            << c.name;
        if (c.settled_gain >= 0) {
            double off = 0;
            for (int i = total - window; i < total; ++i) {
                off = std::max(off, std::abs(static_cast<double>(left(frames, i) -
                                                                 c.settled_gain * left(dry, i))));
            }
            EXPECT_LT(off, 1e-4) << c.name;
        }
    }
}

// Catches a limiter that lets a peak through, jumps its gain, or never lets go: a loud burst in a
// tone, a lone spike and a full-scale square each leave at or below the ceiling, the gain glides
// by at most one look-ahead's share of full scale per frame, and a second after the loud part the
// sound comes out exactly as it went in.
TEST(Limiter, HoldsTheCeilingGlidesAndLetsGo) {
    constexpr float CEILING = 0.5f;
    struct Case {
        const char* name;
        float (*sample)(int frame);  // the sound over 2 s; loud only in the first half second
    };
    const Case cases[] = {
        {"burst in a tone",
         [](int i) {
             const float level = i > CD_RATE / 10 && i < CD_RATE / 2 ? 2.0f : 0.3f;
             return level * static_cast<float>(std::sin(2 * M_PI * 1000 * i / CD_RATE));
         }},
        {"lone spike", [](int i) { return i == CD_RATE / 4 ? 4.0f : 0.1f; }},
        {"full-scale square",
         [](int i) { return i < CD_RATE / 2 ? ((i / 50) % 2 != 0 ? 1.0f : -1.0f) : 0.2f; }},
    };
    for (const Case& c : cases) {
        const int n = 2 * CD_RATE;
        std::vector<float> in(static_cast<size_t>(2 * n));
        for (int i = 0; i < n; ++i) {
            in[static_cast<size_t>(2 * i)] = c.sample(i);
            in[static_cast<size_t>(2 * i + 1)] = -0.5f * c.sample(i);
        }
        auto out = in;
        Limiter limiter(CD_RATE, CEILING);
        for (int done = 0, b = 0; done < n; ++b) {
            const int count = std::min(b % 2 != 0 ? 300 : 1024, n - done);
            limiter.process(out.data() + 2 * done, count);
            done += count;
        }
        const int lag = limiter.latency_frames();
        EXPECT_LE(peak_of(out), CEILING * 1.00001f) << c.name;
        float largest_gain_step = 0, last_gain = -1;
        int last_at = 0;
        for (int i = lag; i < n; ++i) {
            const float went_in = left(in, i - lag);
            if (std::abs(went_in) > 0.05f) {
                const float gain = left(out, i) / went_in;
                if (last_gain >= 0) {
                    largest_gain_step =
                        std::max(largest_gain_step,
                                 std::abs(gain - last_gain) / static_cast<float>(i - last_at));
                }
                last_gain = gain;
                last_at = i;
            }
        }
        EXPECT_LE(largest_gain_step, 1.0f / static_cast<float>(lag)) << c.name;
        int changed = 0;
        for (int i = CD_RATE * 3 / 2; i < n; ++i) {
            changed += left(out, i) != left(in, i - lag) || right(out, i) != right(in, i - lag);
        }
        EXPECT_EQ(changed, 0) << c.name;
    }
}
