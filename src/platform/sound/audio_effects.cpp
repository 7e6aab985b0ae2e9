#include "platform/sound/audio_effects.h"

#include <algorithm>
#include <cmath>

namespace {

float clamped(float value, float low, float high) {
    if (!(value > low)) {
        return low;
    }
    return value < high ? value : high;
}

float db_to_gain(float db) {
    return std::pow(10.0f, db / 20.0f);
}

// Loop gain that makes a signal going round every `delay` samples fall by 60 dB in `time_s`.
float decay_gain(int delay, int rate, float time_s) {
    return std::pow(10.0f, -3.0f * static_cast<float>(delay) / (static_cast<float>(rate) * time_s));
}

int scaled(int samples_at_44100, int rate) {
    return std::max(
        1, static_cast<int>(std::lround(static_cast<double>(samples_at_44100) * rate / 44100.0)));
}

// Mutually prime lengths (at 44.1 kHz) so the combs' echoes do not pile up; the right side is a
// little longer for width.
constexpr int COMB_LENGTHS[4] = {1116, 1277, 1422, 1557};
constexpr int ALL_PASS_LENGTHS[2] = {556, 341};
constexpr int STEREO_SPREAD = 23;
constexpr float ALL_PASS_GAIN = 0.5f;
constexpr float CROSSOVER_HZ = 1500;
// Brings the four combs' sum back to about the level of the sound going in.
constexpr float REVERB_OUTPUT_GAIN = 0.3f;

}  // namespace

Echo::Echo(int sample_rate) : rate_(sample_rate) {
    const auto size =
        static_cast<size_t>(static_cast<float>(sample_rate) * MAX_DELAY_MS / 1000) + 1;
    line_[0].assign(size, 0);
    line_[1].assign(size, 0);
    set(50, 50, 500, 500, 0);
}

void Echo::set(float wet_dry_mix, float feedback, float left_delay_ms, float right_delay_ms,
               int pan_delay) {
    const float mix = clamped(wet_dry_mix, 0, 100) / 100;
    dry_ = std::min(1.0f, 2 * (1 - mix));
    wet_ = std::min(1.0f, 2 * mix);
    feedback_ = clamped(feedback, 0, 100) / 100;
    const float delays[2] = {left_delay_ms, right_delay_ms};
    for (int side = 0; side < 2; ++side) {
        const float ms = clamped(delays[side], 1, MAX_DELAY_MS);
        delay_[side] =
            std::clamp(static_cast<int>(std::lround(ms * static_cast<float>(rate_) / 1000)), 1,
                       static_cast<int>(line_[side].size()) - 1);
    }
    cross_ = pan_delay != 0;
}

void Echo::reset() {
    std::fill(line_[0].begin(), line_[0].end(), 0.0f);
    std::fill(line_[1].begin(), line_[1].end(), 0.0f);
}

void Echo::process(float* frames, int frame_count) {
    const int size = static_cast<int>(line_[0].size());
    for (int i = 0; i < frame_count; ++i) {
        float repeat[2];
        for (int side = 0; side < 2; ++side) {
            const int from = cross_ ? 1 - side : side;
            int read = pos_ - delay_[from];
            if (read < 0) {
                read += size;
            }
            repeat[side] = feedback_ * line_[from][read];
        }
        for (int side = 0; side < 2; ++side) {
            float& sample = frames[2 * i + side];
            line_[side][pos_] = sample + repeat[side];
            sample = dry_ * sample + wet_ * repeat[side];
        }
        pos_ = pos_ + 1 == size ? 0 : pos_ + 1;
    }
}

Reverb::Reverb(int sample_rate) : rate_(sample_rate) {
    split_ = 1 - std::exp(-2 * 3.14159265f * CROSSOVER_HZ / static_cast<float>(sample_rate));
    for (int side = 0; side < 2; ++side) {
        const int spread = side * STEREO_SPREAD;
        for (int c = 0; c < 4; ++c) {
            combs_[side][c].line.assign(scaled(COMB_LENGTHS[c] + spread, sample_rate), 0);
        }
        for (int a = 0; a < 2; ++a) {
            passes_[side][a].line.assign(scaled(ALL_PASS_LENGTHS[a] + spread, sample_rate), 0);
        }
    }
    set(0, 0, 1000, 0.001f);
}

void Reverb::set(float in_gain_db, float reverb_mix_db, float reverb_time_ms,
                 float high_freq_ratio) {
    in_gain_ = db_to_gain(std::min(in_gain_db, 0.0f));
    const float mix_db = std::min(reverb_mix_db, 0.0f);
    wet_ = mix_db <= -96 ? 0 : db_to_gain(mix_db);
    dry_ = 1 - wet_;
    const float time_s = clamped(reverb_time_ms, 1, 3000) / 1000;
    const float ratio = clamped(high_freq_ratio, 0.001f, 0.999f);
    for (auto& side : combs_) {
        for (auto& comb : side) {
            const int delay = static_cast<int>(comb.line.size());
            comb.gain_low = decay_gain(delay, rate_, time_s);
            comb.gain_high = decay_gain(delay, rate_, time_s * ratio);
        }
    }
}

void Reverb::reset() {
    for (auto& side : combs_) {
        for (auto& comb : side) {
            std::fill(comb.line.begin(), comb.line.end(), 0.0f);
            comb.low = 0;
        }
    }
    for (auto& side : passes_) {
        for (auto& pass : side) {
            std::fill(pass.line.begin(), pass.line.end(), 0.0f);
        }
    }
}

void Reverb::process(float* frames, int frame_count) {
    for (int i = 0; i < frame_count; ++i) {
        const float input = in_gain_ * 0.5f * (frames[2 * i] + frames[2 * i + 1]);
        for (int side = 0; side < 2; ++side) {
            float sum = 0;
            for (auto& comb : combs_[side]) {
                const float out = comb.line[comb.pos];
                comb.low += split_ * (out - comb.low);
                comb.line[comb.pos] =
                    input + comb.gain_low * comb.low + comb.gain_high * (out - comb.low);
                comb.pos = comb.pos + 1 == static_cast<int>(comb.line.size()) ? 0 : comb.pos + 1;
                sum += out;
            }
            for (auto& pass : passes_[side]) {
                const float delayed = pass.line[pass.pos];
                pass.line[pass.pos] = sum + ALL_PASS_GAIN * delayed;
                sum = delayed - ALL_PASS_GAIN * pass.line[pass.pos];
                pass.pos = pass.pos + 1 == static_cast<int>(pass.line.size()) ? 0 : pass.pos + 1;
            }
            float& sample = frames[2 * i + side];
            sample = dry_ * sample + wet_ * REVERB_OUTPUT_GAIN * sum;
        }
    }
}
