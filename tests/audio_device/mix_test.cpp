// The device's mix as plain signal processing, on the game's own music: the level through every
// switch of the echo and the reverb, and the peaks of the loudest effects over the loudest music.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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

// Catches an effect that ducks the music at the default volumes: the door (the longest and
// loudest of the effects), started every 10 ms through each track and round its loop, with the
// track at its default volume and the effect at full, may bring the sum above the mix's ceiling,
// where the limiter begins to turn the music down (below it, as the test above shows, the music
// passes untouched), in at most one play in 200. It cannot be none: the door's peak and the
// loudest moments of the music together pass the ceiling, so a play that lands its peak on one
// of them still engages the limiter.
TEST(MixPeaks, TheDoorOverAnyTrackAtTheDefaultVolumesSeldomEngagesTheLimiter) {
    const auto door = decode_stereo(in_lib(SFX_CREAKY_DOOR));
    ASSERT_FALSE(door.empty());
    const long door_frames = static_cast<long>(door.size() / 2);
    const float door_peak = peak(door, 0, static_cast<long>(door.size()));
    const long every = CAPTURE_RATE / 100;
    for (const TrackLimits& limits : TRACKS) {
        const char* track = limits.track;
        const auto& music = decoded(track);
        ASSERT_FALSE(music.empty()) << track;
        const long frames = static_cast<long>(music.size() / 2);
        const long plays = (frames + every - 1) / every;
        const long most_engaged = plays / 200;
        // The largest sum of each play over the ceiling, by its start; counting stops once the
        // plays over it are too many.
        std::vector<float> over(static_cast<size_t>(plays), 0.0f);
        long engaged = 0;
        const auto add = [&](long start, long door_at, int side, float sample) {
            const float sum = std::abs(sample + door[static_cast<size_t>(2 * door_at + side)]);
            float& most = over[static_cast<size_t>(start / every)];
            if (sum > OutputMix::CEILING && sum > most) {
                engaged += most == 0 ? 1 : 0;
                most = sum;
            }
        };
        for (long at = 0; at < frames && engaged <= most_engaged; ++at) {
            for (int side = 0; side < 2; ++side) {
                const float sample =
                    DEFAULT_TRACK_VOLUME * music[static_cast<size_t>(2 * at + side)];
                if (std::abs(sample) + door_peak <= OutputMix::CEILING) {
                    continue;
                }
                // The plays that started at or before this frame, then those that started near
                // the end and run on round the loop.
                for (long door_at = at % every; door_at < door_frames && door_at <= at;
                     door_at += every) {
                    add(at - door_at, door_at, side, sample);
                }
                const long after = frames - door_frames + at + 1;
                for (long start = (after + every - 1) / every * every; start < frames;
                     start += every) {
                    add(start, frames - start + at, side, sample);
                }
            }
        }
        EXPECT_LE(engaged, most_engaged) << track << ": the door engages the limiter in more than "
                                         << most_engaged << " of " << plays << " plays";
        if (engaged <= most_engaged) {
            const float deepest = *std::max_element(over.begin(), over.end());
            std::printf(
                "The door over %s: %ld of %ld plays engage the limiter, the deepest by %.2f dB\n",
                track, engaged, plays,
                deepest > 0 ? 20 * std::log10(deepest / OutputMix::CEILING) : 0.0);
        }
    }
}
