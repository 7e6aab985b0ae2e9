#include "audio_soundtrack/measure.h"

#include <ebur128.h>
#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using Meter = std::unique_ptr<ebur128_state, void (*)(ebur128_state*)>;

Meter meter(unsigned channels, int rate, int mode) {
    return {ebur128_init(channels, static_cast<unsigned long>(rate), mode),
            [](ebur128_state* state) { ebur128_destroy(&state); }};
}

// Frames of 4096 samples (93 ms at 44.1 kHz): long enough to resolve a semitone in the bass,
// short enough to follow the notes of a tune.
constexpr int FRAME = 4096;
// A frame's spectrum is pooled into sixth-octave bands from 60 Hz to 12 kHz.
constexpr double LOWEST_BAND = 60, HIGHEST_BAND = 12000, BANDS_PER_OCTAVE = 6;
// Two passages are the same when their frames' spectra, each band against its mean over the
// whole track, agree this well on average over a second. A tune played again on another
// instrument or over another figure stays below it (0.6-0.75); a passage copied note for note
// stays above it.
constexpr double SAME = 0.8;

// The band levels in dB of each frame, less each band's mean, scaled to length 1.
std::vector<std::vector<double>> spectra(const std::vector<float>& left,
                                         const std::vector<float>& right, int rate) {
    const size_t frames = left.size() / FRAME;
    std::vector<int> edges;
    for (double hz = LOWEST_BAND; hz <= HIGHEST_BAND; hz *= std::exp2(1 / BANDS_PER_OCTAVE)) {
        edges.push_back(static_cast<int>(hz * FRAME / rate));
    }
    std::vector<float> in(FRAME);
    std::vector<fftwf_complex> out(FRAME / 2 + 1);
    const fftwf_plan plan = fftwf_plan_dft_r2c_1d(FRAME, in.data(), out.data(), FFTW_ESTIMATE);
    std::vector<std::vector<double>> levels(frames, std::vector<double>(edges.size() - 1));
    for (size_t f = 0; f < frames; ++f) {
        for (int i = 0; i < FRAME; ++i) {
            const size_t at = f * FRAME + static_cast<size_t>(i);
            const double hann = 0.5 - 0.5 * std::cos(2 * M_PI * i / FRAME);
            in[static_cast<size_t>(i)] = static_cast<float>(hann * (left[at] + right[at]) / 2);
        }
        fftwf_execute(plan);
        for (size_t band = 0; band + 1 < edges.size(); ++band) {
            double energy = 1e-10;
            for (int bin = edges[band]; bin < std::max(edges[band + 1], edges[band] + 1); ++bin) {
                const auto& c = out[static_cast<size_t>(bin)];
                energy += static_cast<double>(c[0]) * c[0] + static_cast<double>(c[1]) * c[1];
            }
            levels[f][band] = 10 * std::log10(energy);
        }
    }
    fftwf_destroy_plan(plan);
    for (size_t band = 0; band + 1 < edges.size(); ++band) {
        double mean = 0;
        for (const auto& frame : levels) {
            mean += frame[band] / static_cast<double>(frames);
        }
        for (auto& frame : levels) {
            frame[band] -= mean;
        }
    }
    for (auto& frame : levels) {
        double length = 1e-9;
        for (double v : frame) {
            length += v * v;
        }
        for (double& v : frame) {
            v /= std::sqrt(length);
        }
    }
    return levels;
}

}  // namespace

std::string sound_folder = std::string(SARNWICK_SOURCE_DIR) + "/lib";

std::string in_folder(const std::string& game_path) {
    return sound_folder + "/" + game_path.substr(game_path.find_last_of('/') + 1);
}

double integrated_loudness(const std::vector<float>& left, const std::vector<float>& right,
                           int rate) {
    const Meter m = meter(2, rate, EBUR128_MODE_I);
    std::vector<float> frames(2 * left.size());
    for (size_t i = 0; i < left.size(); ++i) {
        frames[2 * i] = left[i];
        frames[2 * i + 1] = right[i];
    }
    ebur128_add_frames_float(m.get(), frames.data(), left.size());
    double out = 0;
    ebur128_loudness_global(m.get(), &out);
    return out;
}

double side_loudness(const std::vector<float>& side, int rate) {
    const Meter m = meter(1, rate, EBUR128_MODE_I);
    ebur128_add_frames_float(m.get(), side.data(), side.size());
    double out = 0;
    ebur128_loudness_global(m.get(), &out);
    return out;
}

double loop_level_change(const std::vector<float>& left, const std::vector<float>& right,
                         int rate) {
    // Readings of a 3 s window every 100 ms, from 4 s before the loop point to 4 s after it,
    // compared a second apart wherever one of the two spans the point.
    const size_t step = static_cast<size_t>(rate) / 10, second = 10, window = 30;
    const size_t side = (window + second) * step;
    const size_t frames = left.size();
    if (frames < side) {
        return 0;
    }
    const Meter m = meter(2, rate, EBUR128_MODE_S);
    std::vector<float> block(2 * step);
    std::vector<double> readings;
    for (size_t at = frames - side; readings.size() * step < 2 * side;) {
        for (size_t i = 0; i < step; ++i, at = (at + 1) % frames) {
            block[2 * i] = left[at];
            block[2 * i + 1] = right[at];
        }
        ebur128_add_frames_float(m.get(), block.data(), step);
        double reading = 0;
        ebur128_loudness_shortterm(m.get(), &reading);
        readings.push_back(reading);
    }
    // readings[k] ends k + 1 steps in; it spans the loop point, `loop` steps in, for k from loop
    // to loop + window - 2.
    const size_t loop = side / step;
    double most = 0;
    for (size_t k = loop - second; k <= loop + window - 2; ++k) {
        most = std::max(most, std::abs(readings[k + second] - readings[k]));
    }
    return most;
}

double effect_loudness(const std::vector<float>& mono, int rate) {
    float loudest = 0;
    for (float s : mono) {
        loudest = std::max(loudest, std::abs(s));
    }
    const float floor = loudest * std::pow(10.0f, -30.0f / 20);
    const auto first =
        std::find_if(mono.begin(), mono.end(), [&](float s) { return std::abs(s) >= floor; });
    const auto last = std::find_if(mono.rbegin(), mono.rend(), [&](float s) {
                          return std::abs(s) >= floor;
                      }).base();
    const std::vector<float> part(first, last);
    const auto window_ms =
        static_cast<unsigned long>(part.size() * 1000 / static_cast<size_t>(rate));
    const Meter m = meter(1, rate, EBUR128_MODE_M);
    ebur128_set_channel(m.get(), 0, EBUR128_DUAL_MONO);
    ebur128_set_max_window(m.get(), window_ms);
    ebur128_add_frames_float(m.get(), part.data(), part.size());
    double out = 0;
    ebur128_loudness_window(m.get(), window_ms, &out);
    return out;
}

double longest_repeat(const std::vector<float>& left, const std::vector<float>& right, int rate) {
    const auto levels = spectra(left, right, rate);
    const long frames = static_cast<long>(levels.size());
    const long second = rate / FRAME + 1;
    long longest = 0;
    for (long lag = second; lag + second < frames; ++lag) {
        std::vector<double> alike(static_cast<size_t>(frames - lag));
        for (long i = 0; i + lag < frames; ++i) {
            const auto& a = levels[static_cast<size_t>(i)];
            const auto& b = levels[static_cast<size_t>(i + lag)];
            double dot = 0;
            for (size_t band = 0; band < a.size(); ++band) {
                dot += a[band] * b[band];
            }
            alike[static_cast<size_t>(i)] = dot;
        }
        // Runs of one-second windows whose mean agreement reaches SAME; a run of n windows
        // spans n + second - 1 frames.
        double sum = 0;
        long run = 0;
        for (long i = 0; i < static_cast<long>(alike.size()); ++i) {
            sum += alike[static_cast<size_t>(i)];
            if (i >= second) {
                sum -= alike[static_cast<size_t>(i - second)];
            }
            if (i + 1 < second) {
                continue;
            }
            run = sum / static_cast<double>(second) >= SAME ? run + 1 : 0;
            longest = std::max(longest, run == 0 ? 0 : run + second - 1);
        }
    }
    return static_cast<double>(longest * FRAME) / rate;
}
