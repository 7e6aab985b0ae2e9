// The device's mix as plain signal processing, on the game's own music: the level through every
// switch of the echo and the reverb, the peaks of the loudest effects over the loudest music, and
// every effect over every track at the default volumes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "audio/music.h"
#include "audio_device/signal.h"
#include "audio_device/sound_files.h"
#include "platform/sound/audio_effects.h"
#include "platform/sound/volume.h"

namespace {

constexpr float GAME_ECHO[5] = {50, 50, 500, 500, 0};
constexpr float GAME_REVERB[4] = {0, 0, 1000, 0.001f};
constexpr long WINDOW = CAPTURE_RATE / 200;  // 5 ms

const std::vector<float>& decoded(const std::string& game_path) {
    static std::map<std::string, std::vector<float>> tracks;
    auto found = tracks.find(game_path);
    if (found == tracks.end()) {
        found = tracks.emplace(game_path, decode_stereo(in_lib(game_path))).first;
    }
    return found->second;
}

std::vector<float> passage(const std::vector<float>& frames, double from_s, double seconds) {
    const auto from = static_cast<size_t>(2 * at_seconds(from_s));
    const auto to = std::min(frames.size(), from + static_cast<size_t>(2 * at_seconds(seconds)));
    return from < to ? std::vector<float>(frames.begin() + static_cast<long>(from),
                                          frames.begin() + static_cast<long>(to))
                     : std::vector<float>{};
}

// Stereo noise of a steady level, its two sides independent.
std::vector<float> noise(double seconds, float level) {
    std::minstd_rand draw(22);
    std::uniform_real_distribution<float> uniform(-1, 1);
    std::vector<float> frames(static_cast<size_t>(2 * at_seconds(seconds)));
    for (float& sample : frames) {
        sample = level * std::sqrt(3.0f) * uniform(draw);
    }
    return frames;
}

// The level of both sides together over frames [from, to), in dB of full scale.
double level_db(const std::vector<float>& frames, long from, long to) {
    double sum = 0;
    for (long i = 2 * from; i < 2 * to; ++i) {
        sum += frames[static_cast<size_t>(i)] * frames[static_cast<size_t>(i)];
    }
    return 10 * std::log10(sum / static_cast<double>(2 * (to - from)) + 1e-20);
}

}  // namespace

// Catches a hole at a switch: with the room not yet filled the sound falls away (the reverb is
// fully wet and answers only after its shortest comb), or a crossing that dips between the sound
// and its echo. In no 5 ms window around any switch may the level fall more than 3 dB below both
// the dry sound's and the effects' settled before and after the switch in that window, over steady
// noise and over the title music at a few places. The switches come between blocks of uneven
// length.
TEST(MixLevel, NoSwitchOfAnEffectDipsMoreThan3Db) {
    struct Switch {
        const char* name;
        bool echo_before, reverb_before, echo_after, reverb_after;
    };
    const Switch switches[] = {
        {"echo on", false, false, true, false},
        {"echo off", true, false, false, false},
        {"reverb on", false, false, false, true},
        {"reverb off", false, true, false, false},
        {"reverb on over the echo", true, false, true, true},
    };
    struct Signal {
        std::string name;
        std::vector<float> frames;
    };
    std::vector<Signal> signals = {{"noise", noise(3, 0.1f)}};
    for (double at : {10.0, 31.0, 57.0}) {
        signals.push_back({"title at " + std::to_string(static_cast<int>(at)) + " s",
                           passage(decoded(TRACK_TITLE), at - 2, 3)});
        ASSERT_EQ(signals.back().frames.size(), static_cast<size_t>(2 * at_seconds(3)));
    }
    const auto set = [](TrackEffects& chain, bool echo, bool reverb) {
        chain.set_echo(echo, GAME_ECHO);
        chain.set_reverb(reverb, GAME_REVERB);
    };
    const int blocks[] = {256, 1024, 37, 700};
    const long switch_at = at_seconds(2);
    for (const Switch& s : switches) {
        for (const Signal& signal : signals) {
            const long total = static_cast<long>(signal.frames.size() / 2);
            TrackEffects chain(CAPTURE_RATE);
            chain.restart(s.echo_before, s.reverb_before, 1);
            const auto settled = [&](bool echo, bool reverb) {
                TrackEffects steady(CAPTURE_RATE);
                steady.restart(echo, reverb, 1);
                auto frames = signal.frames;
                steady.process(frames.data(), static_cast<int>(total));
                return frames;
            };
            const auto before = settled(s.echo_before, s.reverb_before);
            const auto after = settled(s.echo_after, s.reverb_after);
            auto out = signal.frames;
            for (long done = 0, b = 0; done < total; ++b) {
                set(chain, done < switch_at ? s.echo_before : s.echo_after,
                    done < switch_at ? s.reverb_before : s.reverb_after);
                const long end = done < switch_at ? switch_at : total;
                const long n = std::min<long>(blocks[b % 4], end - done);
                chain.process(out.data() + 2 * done, static_cast<int>(n));
                done += n;
            }
            double worst = 100;
            long worst_at = 0;
            for (long w = switch_at - 4 * WINDOW; w < switch_at + 60 * WINDOW; w += WINDOW / 5) {
                const double below =
                    level_db(out, w, w + WINDOW) -
                    std::min({level_db(signal.frames, w, w + WINDOW),
                              level_db(before, w, w + WINDOW), level_db(after, w, w + WINDOW)});
                if (below < worst) {
                    worst = below;
                    worst_at = w;
                }
            }
            EXPECT_GT(worst, -3) << s.name << " over " << signal.name << ", "
                                 << (worst_at - switch_at) * 1000 / CAPTURE_RATE
                                 << " ms after the switch";
        }
    }
}

namespace {

// The sound effects of the game, as the device decodes them.
std::vector<std::vector<float>> all_effects() {
    std::vector<std::vector<float>> effects;
    for (const char* file : EFFECTS) {
        effects.push_back(decode_stereo(in_lib(file)));
    }
    return effects;
}

long loudest_frame(const std::vector<float>& frames) {
    const auto at = std::max_element(frames.begin(), frames.end(),
                                     [](float a, float b) { return std::abs(a) < std::abs(b); });
    return static_cast<long>(at - frames.begin()) / 2;
}

}  // namespace

// Catches a mix that clips or peaks between samples: the four loudest effects at once, each with
// its peak on the loudest moment of a track, over that track at the most the volume option gives
// (150 % plays at full), with and without echo and reverb, keep the true peak at or below -1 dBFS.
TEST(MixPeaks, LoudestEffectsOverLoudestMusicStayBelowMinus1DbTruePeak) {
    auto effects = all_effects();
    for (const auto& effect : effects) {
        ASSERT_FALSE(effect.empty());
    }
    std::sort(effects.begin(), effects.end(),
              [](const auto& a, const auto& b) { return true_peak(a) > true_peak(b); });
    effects.resize(4);
    const float most = std::pow(10.0f, -1.0f / 20);
    for (const TrackLimits& limits : TRACKS) {
        const char* track = limits.track;
        const auto& music = decoded(track);
        ASSERT_FALSE(music.empty()) << track;
        const double peak_s = static_cast<double>(loudest_frame(music)) / CAPTURE_RATE;
        const double from_s = std::max(0.0, peak_s - 2);
        for (const bool with_effects : {false, true}) {
            auto mix = passage(music, from_s, 3.5);
            std::vector<float> bus(mix.size(), 0.0f);
            const long peak_at = at_seconds(peak_s - from_s);
            for (const auto& effect : effects) {
                const long start = peak_at - loudest_frame(effect);
                for (size_t i = 0; i < effect.size(); ++i) {
                    const long at = 2 * start + static_cast<long>(i);
                    if (at >= 0 && at < static_cast<long>(bus.size())) {
                        bus[static_cast<size_t>(at)] += effect[i];
                    }
                }
            }
            TrackEffects chain(CAPTURE_RATE);
            chain.restart(with_effects, with_effects, playable_volume(1.5f));
            OutputMix output(CAPTURE_RATE);
            const int frames = static_cast<int>(mix.size() / 2);
            chain.process(mix.data(), frames);
            output.process(mix.data(), bus.data(), frames);
            EXPECT_LE(true_peak(mix), most)
                << track << (with_effects ? " with echo and reverb" : "");
        }
    }
}

// Catches a limiter that touches music it need not: each track alone at the default volume comes
// out exactly as it went in, only later.
TEST(MixPeaks, MusicAloneAtTheDefaultVolumePassesUntouched) {
    const size_t lag = 2 * static_cast<size_t>(Limiter(CAPTURE_RATE, 1).latency_frames());
    for (const TrackLimits& limits : TRACKS) {
        const char* track = limits.track;
        auto in = decoded(track);
        ASSERT_FALSE(in.empty()) << track;
        for (float& sample : in) {
            sample *= DEFAULT_TRACK_VOLUME;
        }
        auto out = in;
        OutputMix output(CAPTURE_RATE);
        output.process(out.data(), nullptr, static_cast<int>(out.size() / 2));
        size_t changed = 0;
        for (size_t i = lag; i < out.size(); ++i) {
            changed += out[i] != in[i - lag] ? 1 : 0;
        }
        EXPECT_EQ(changed, 0u) << track;
    }
}

namespace {

// The frame of the largest sample of `sign` on one side of interleaved stereo frames.
long extreme_frame(const std::vector<float>& frames, int side, float sign) {
    long at = 0;
    for (long i = 0; i < static_cast<long>(frames.size() / 2); ++i) {
        if (sign * frames[static_cast<size_t>(2 * i + side)] >
            sign * frames[static_cast<size_t>(2 * at + side)]) {
            at = i;
        }
    }
    return at;
}

}  // namespace

// Catches an effect that ducks the music at the default volumes. Of all the plays of an effect
// over a track, started at any frame round its loop, the one with the largest sum puts the
// effect's largest sample of one sign on the track's largest of that sign, on one side. Every
// effect, played at full from each of those starts (both signs, both sides) over each track at
// its default volume, comes out of the mix exactly as the sum went in, only later: the limiter
// never engages, whichever frame the effect starts on.
TEST(MixPeaks, EveryEffectOverAnyTrackAtTheDefaultVolumesNeverEngagesTheLimiter) {
    const auto effects = all_effects();
    const long lag = Limiter(CAPTURE_RATE, 1).latency_frames();
    for (const TrackLimits& limits : TRACKS) {
        const char* track = limits.track;
        const auto& music = decoded(track);
        ASSERT_FALSE(music.empty()) << track;
        const long frames = static_cast<long>(music.size() / 2);
        const long music_extremes[2][2] = {
            {extreme_frame(music, 0, 1), extreme_frame(music, 0, -1)},
            {extreme_frame(music, 1, 1), extreme_frame(music, 1, -1)}};
        float loudest = 0;
        for (size_t e = 0; e < effects.size(); ++e) {
            const auto& effect = effects[e];
            ASSERT_FALSE(effect.empty()) << EFFECTS[e];
            const long length = static_cast<long>(effect.size() / 2) + lag;
            for (const int side : {0, 1}) {
                for (const int negative : {0, 1}) {
                    const float sign = negative != 0 ? -1.0f : 1.0f;
                    const long start = (music_extremes[side][negative] -
                                        extreme_frame(effect, side, sign) + frames) %
                                       frames;
                    // The track from there on, round the loop, and the effect on top of it.
                    std::vector<float> mix(static_cast<size_t>(2 * length));
                    for (long i = 0; i < 2 * length; ++i) {
                        mix[static_cast<size_t>(i)] =
                            DEFAULT_TRACK_VOLUME *
                            music[static_cast<size_t>((2 * start + i) % (2 * frames))];
                    }
                    std::vector<float> bus(mix.size(), 0.0f);
                    std::copy(effect.begin(), effect.end(), bus.begin());
                    std::vector<float> sum(mix.size());
                    std::transform(mix.begin(), mix.end(), bus.begin(), sum.begin(), std::plus<>());
                    OutputMix output(CAPTURE_RATE);
                    output.process(mix.data(), bus.data(), static_cast<int>(length));
                    size_t changed = 0;
                    for (size_t i = static_cast<size_t>(2 * lag); i < mix.size(); ++i) {
                        changed += mix[i] != sum[i - static_cast<size_t>(2 * lag)] ? 1 : 0;
                    }
                    EXPECT_EQ(changed, 0u) << EFFECTS[e] << " over " << track << " from "
                                           << static_cast<double>(start) / CAPTURE_RATE << " s";
                    loudest = std::max(loudest, peak(sum, 0, static_cast<long>(sum.size())));
                }
            }
        }
        std::printf("The effects over %s: the loudest sum %.2f dB under the mix's ceiling\n", track,
                    20 * std::log10(OutputMix::CEILING / loudest));
    }
}
