#include "platform/sound/audio_effects.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float TWO_PI = 6.28318531f;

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

// Tails that decay in silence reach tiny (subnormal) values, which some processors handle many
// times slower. flushed() makes them zero: adding and taking away the offset drops everything
// below about 1e-25. The combs instead go round with a constant far below hearing and far above
// the subnormals, which costs less than flushing every sample.
constexpr float SUBNORMAL_GUARD = 1e-20f;

float flushed(float value) {
    constexpr float OFFSET = 1e-18f;
    return (value + OFFSET) - OFFSET;
}

int next_index(int index, int size) {
    return index + 1 == size ? 0 : index + 1;
}

// Below this the echo's repeats carry nothing: only the offset a recording may sit on.
constexpr float ECHO_LOW_CUT_HZ = 10;
// A hall does not ring with rumble: the reverb is fed from here up.
constexpr float REVERB_LOW_CUT_HZ = 40;
// Mutually prime lengths (at 44.1 kHz) so the combs' echoes do not pile up; the right side is a
// little longer for width.
constexpr int COMB_LENGTHS[4] = {1116, 1277, 1422, 1557};
constexpr int ALL_PASS_LENGTHS[2] = {556, 341};
constexpr int STEREO_SPREAD = 23;
constexpr float ALL_PASS_GAIN = 0.5f;
constexpr float CROSSOVER_HZ = 1500;
// Four combs fed at unit power sum to about four times the power of the sound going in, less
// what the damping takes: measured, this brings tones from 100 Hz to 1 kHz and broadband noise
// out within 2 dB of their level going in.
constexpr float REVERB_OUTPUT_GAIN = 0.8f;
// The longest blocks the reverb and the chain run at once; longer blocks go in pieces.
constexpr int REVERB_BLOCK_FRAMES = 256;
constexpr int CHAIN_BLOCK_FRAMES = 512;
constexpr float RELEASE_AIM = 1.01f;

}  // namespace

DcBlocker::DcBlocker(int sample_rate, float cutoff_hz)
    : pole_(std::exp(-TWO_PI * cutoff_hz / static_cast<float>(sample_rate))) {}

float DcBlocker::process(float sample) {
    last_out_ = flushed(sample - last_in_ + pole_ * last_out_);
    last_in_ = sample;
    return last_out_;
}

void DcBlocker::reset() {
    last_in_ = last_out_ = 0;
}

Ramp::Ramp(int sample_rate, float full_swing_ms, float start)
    : step_(1000.0f / (full_swing_ms * static_cast<float>(sample_rate))),
      value_(start),
      target_(start) {}

void Ramp::set_target(float target) {
    target_ = target;
}

void Ramp::jump_to(float value) {
    value_ = target_ = value;
}

float Ramp::next() {
    if (value_ < target_) {
        value_ = std::min(target_, value_ + step_);
    } else if (value_ > target_) {
        value_ = std::max(target_, value_ - step_);
    }
    return value_;
}

void Ramp::apply_gain(float* frames, int frame_count) {
    for (int i = 0; i < frame_count; ++i) {
        const float gain = next();
        frames[2 * i] *= gain;
        frames[2 * i + 1] *= gain;
    }
}

void Ramp::take(float* values, int count) {
    for (int i = 0; i < count; ++i) {
        values[i] = next();
    }
}

Echo::Echo(int sample_rate)
    : rate_(sample_rate),
      into_line_{DcBlocker(sample_rate, ECHO_LOW_CUT_HZ), DcBlocker(sample_rate, ECHO_LOW_CUT_HZ)} {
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
    for (int side = 0; side < 2; ++side) {
        std::fill(line_[side].begin(), line_[side].end(), 0.0f);
        into_line_[side].reset();
    }
}

void Echo::process(float* frames, int frame_count, const float* feed) {
    const int size = static_cast<int>(line_[0].size());
    float* lines[2] = {line_[0].data(), line_[1].data()};
    const int reads[2] = {cross_ ? 1 : 0, cross_ ? 0 : 1};
    const float dry = dry_, wet = wet_, feedback = feedback_;
    int pos = pos_;
    for (int i = 0; i < frame_count; ++i) {
        float repeat[2];
        for (int side = 0; side < 2; ++side) {
            const int from = reads[side];
            int read = pos - delay_[from];
            if (read < 0) {
                read += size;
            }
            repeat[side] = feedback * lines[from][read];
        }
        for (int side = 0; side < 2; ++side) {
            float& sample = frames[2 * i + side];
            const float fed = feed != nullptr ? feed[i] * sample : sample;
            lines[side][pos] = flushed(into_line_[side].process(fed) + repeat[side]);
            sample = dry * sample + wet * repeat[side];
        }
        pos = next_index(pos, size);
    }
    pos_ = pos;
}

Reverb::Reverb(int sample_rate)
    : rate_(sample_rate),
      low_cut_{DcBlocker(sample_rate, REVERB_LOW_CUT_HZ),
               DcBlocker(sample_rate, REVERB_LOW_CUT_HZ)},
      input_(static_cast<size_t>(REVERB_BLOCK_FRAMES), 0.0f),
      sum_(static_cast<size_t>(REVERB_BLOCK_FRAMES), 0.0f) {
    split_ = 1 - std::exp(-TWO_PI * CROSSOVER_HZ / static_cast<float>(sample_rate));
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
            // A comb going round with gain g raises the power of what it is fed 1 / (1 - g²)
            // times; the low band, which goes round the longest, sets the scale.
            comb.feed = std::sqrt(1 - comb.gain_low * comb.gain_low);
        }
    }
}

void Reverb::reset() {
    low_cut_[0].reset();
    low_cut_[1].reset();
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
    for (int done = 0; done < frame_count; done += REVERB_BLOCK_FRAMES) {
        run(frames + 2 * done, std::min(REVERB_BLOCK_FRAMES, frame_count - done));
    }
}

// One filter at a time over the whole block, its state in locals: the delay lines' stores can
// then not be taken for changes to the state, which would reload it every sample.
void Reverb::run(float* frames, int frame_count) {
    const float in_gain = in_gain_;
    const float split = split_, keep = 1 - split_;
    const float wet = wet_ * REVERB_OUTPUT_GAIN, dry = dry_;
    for (int side = 0; side < 2; ++side) {
        // Each side's room is fed from its own side, so a wide sound keeps its power and its
        // place; a sound alike on both sides feeds both alike.
        float* input = input_.data();
        DcBlocker& low_cut = low_cut_[side];
        for (int i = 0; i < frame_count; ++i) {
            input[i] = low_cut.process(in_gain * frames[2 * i + side]);
        }
        float* sum = sum_.data();
        // The four combs side by side, so that their recursions overlap.
        Comb* combs = combs_[side];
        float* lines[4];
        int sizes[4], at[4];
        float gain_low[4], gain_high[4], feed[4], low[4];
        for (int c = 0; c < 4; ++c) {
            lines[c] = combs[c].line.data();
            sizes[c] = static_cast<int>(combs[c].line.size());
            at[c] = combs[c].pos;
            gain_low[c] = combs[c].gain_low;
            gain_high[c] = combs[c].gain_high;
            feed[c] = combs[c].feed;
            low[c] = combs[c].low;
        }
        for (int i = 0; i < frame_count; ++i) {
            float total = 0;
            for (int c = 0; c < 4; ++c) {
                const float out = lines[c][at[c]];
                low[c] = keep * low[c] + split * out;
                lines[c][at[c]] = feed[c] * input[i] + gain_low[c] * low[c] +
                                  gain_high[c] * (out - low[c]) + SUBNORMAL_GUARD;
                at[c] = next_index(at[c], sizes[c]);
                total += out;
            }
            sum[i] = total;
        }
        for (int c = 0; c < 4; ++c) {
            combs[c].pos = at[c];
            combs[c].low = low[c];
        }
        for (AllPass& pass : passes_[side]) {
            float* line = pass.line.data();
            const int size = static_cast<int>(pass.line.size());
            int pos = pass.pos;
            for (int i = 0; i < frame_count; ++i) {
                const float delayed = line[pos];
                const float fed = sum[i] + ALL_PASS_GAIN * delayed;
                line[pos] = fed;
                sum[i] = delayed - ALL_PASS_GAIN * fed;
                pos = next_index(pos, size);
            }
            pass.pos = pos;
        }
        for (int i = 0; i < frame_count; ++i) {
            float& sample = frames[2 * i + side];
            sample = dry * sample + wet * sum[i];
        }
    }
}

Limiter::Limiter(int sample_rate, float ceiling)
    : ceiling_(ceiling),
      length_(std::max(
          2, static_cast<int>(std::lround(LOOKAHEAD_MS * static_cast<float>(sample_rate) / 1000)))),
      release_(1 - std::exp(-1000.0f / (RELEASE_MS * static_cast<float>(sample_rate)))),
      delayed_(static_cast<size_t>(2 * (length_ - 1)), 0.0f),
      wanted_(static_cast<size_t>(length_), 1.0f),
      wanted_at_(static_cast<size_t>(length_), 0),
      window_(static_cast<size_t>(length_), 1.0f),
      window_sum_(length_) {}

void Limiter::process(float* frames, int frame_count) {
    for (int done = 0; done < frame_count; done += REVERB_BLOCK_FRAMES) {
        run(frames + 2 * done, std::min(REVERB_BLOCK_FRAMES, frame_count - done));
    }
}

void Limiter::run(float* frames, int frame_count) {
    const int delay = length_ - 1;
    float loudest = 0;
    for (int i = 0; i < 2 * frame_count; ++i) {
        loudest = std::max(loudest, std::abs(frames[i]));
    }
    // At rest and with nothing to limit, the block only comes out later.
    if (loudest <= ceiling_ && wanted_count_ == 0 && envelope_ == 1 && window_below_ == 0) {
        for (int i = 0; i < frame_count; ++i) {
            float* slot = &delayed_[static_cast<size_t>(2 * delayed_at_)];
            std::swap(slot[0], frames[2 * i]);
            std::swap(slot[1], frames[2 * i + 1]);
            delayed_at_ = next_index(delayed_at_, delay);
        }
        frame_ += frame_count;
        return;
    }
    const int length = length_;
    for (int i = 0; i < frame_count; ++i, ++frame_) {
        // The gain this frame asks for joins the run, which then starts with the least gain
        // of the window.
        const float peak = std::max(std::abs(frames[2 * i]), std::abs(frames[2 * i + 1]));
        if (wanted_count_ > 0 &&
            wanted_at_[static_cast<size_t>(wanted_first_)] <= frame_ - length) {
            wanted_first_ = next_index(wanted_first_, length);
            --wanted_count_;
        }
        if (peak > ceiling_) {
            const float gain = ceiling_ / peak;
            while (wanted_count_ > 0) {
                const int last = (wanted_first_ + wanted_count_ - 1) % length;
                if (wanted_[static_cast<size_t>(last)] < gain) {
                    break;
                }
                --wanted_count_;
            }
            const auto at = static_cast<size_t>((wanted_first_ + wanted_count_) % length);
            wanted_[at] = gain;
            wanted_at_[at] = frame_;
            ++wanted_count_;
        }
        const float least = wanted_count_ > 0 ? wanted_[static_cast<size_t>(wanted_first_)] : 1;
        // The release aims a little past 1, so that it comes back to exactly 1 in a while.
        envelope_ = std::min({least, 1.0f, envelope_ + release_ * (RELEASE_AIM - envelope_)});
        // The gain applied is the mean of the envelope over the window: it glides down over the
        // look-ahead and is at most the least gain asked for when the peak comes out.
        float& oldest = window_[static_cast<size_t>(window_at_)];
        window_sum_ += envelope_ - oldest;
        window_below_ += (envelope_ < 1 ? 1 : 0) - (oldest < 1 ? 1 : 0);
        oldest = envelope_;
        window_at_ = next_index(window_at_, length);
        if (window_below_ == 0) {
            window_sum_ = length;
        }
        const float gain = window_below_ == 0 ? 1.0f : static_cast<float>(window_sum_ / length);
        float* slot = &delayed_[static_cast<size_t>(2 * delayed_at_)];
        for (int side = 0; side < 2; ++side) {
            const float in = frames[2 * i + side];
            frames[2 * i + side] = gain * slot[side];
            slot[side] = in;
        }
        delayed_at_ = next_index(delayed_at_, delay);
    }
}

TrackEffects::TrackEffects(int sample_rate)
    : echo_(sample_rate),
      reverb_(sample_rate),
      echo_mix_(sample_rate, SWITCH_MS, 0),
      reverb_feed_(sample_rate, SWITCH_MS, 0),
      reverb_mix_(sample_rate, REVERB_CROSS_MS, 0),
      gain_(sample_rate, SWITCH_MS, 0),
      fill_frames_(
          static_cast<int>(std::lround(REVERB_FILL_MS * static_cast<float>(sample_rate) / 1000))),
      wet_(static_cast<size_t>(2 * CHAIN_BLOCK_FRAMES), 0.0f),
      mix_(static_cast<size_t>(CHAIN_BLOCK_FRAMES), 0.0f),
      feed_(static_cast<size_t>(CHAIN_BLOCK_FRAMES), 0.0f) {}

void TrackEffects::set_echo(bool on, const float (&settings)[5]) {
    if (on && (echo_fresh_ || std::memcmp(settings, echo_set_, sizeof echo_set_) != 0)) {
        std::memcpy(echo_set_, settings, sizeof echo_set_);
        echo_.set(settings[0], settings[1], settings[2], settings[3],
                  static_cast<int>(settings[4]));
        echo_fresh_ = false;
    }
    if (on && echo_mix_.value() == 0) {
        echo_.reset();
    }
    echo_mix_.set_target(on ? 1 : 0);
}

void TrackEffects::set_reverb(bool on, const float (&settings)[4]) {
    if (on && (reverb_fresh_ || std::memcmp(settings, reverb_set_, sizeof reverb_set_) != 0)) {
        std::memcpy(reverb_set_, settings, sizeof reverb_set_);
        reverb_.set(settings[0], settings[1], settings[2], settings[3]);
        reverb_fresh_ = false;
    }
    if (on == reverb_on_) {
        return;
    }
    reverb_on_ = on;
    filling_ = 0;
    if (!on) {
        reverb_mix_.set_target(0);
        return;
    }
    if (reverb_mix_.value() == 0) {
        // Nothing of the room is heard yet: it starts empty and fills before it is heard.
        reverb_.reset();
        reverb_feed_.jump_to(0);
        filling_ = fill_frames_;
    }
    reverb_feed_.set_target(1);
    if (filling_ == 0) {
        reverb_mix_.set_target(1);
    }
}

void TrackEffects::set_gain(float gain) {
    gain_.set_target(gain);
}

void TrackEffects::restart(bool echo_on, bool reverb_on, float gain) {
    echo_.reset();
    reverb_.reset();
    echo_mix_.jump_to(echo_on ? 1 : 0);
    reverb_on_ = reverb_on;
    filling_ = 0;
    reverb_feed_.jump_to(reverb_on ? 1 : 0);
    reverb_mix_.jump_to(reverb_on ? 1 : 0);
    gain_.jump_to(0);
    gain_.set_target(gain);
}

void TrackEffects::process(float* frames, int frame_count) {
    for (int done = 0; done < frame_count; done += CHAIN_BLOCK_FRAMES) {
        run(frames + 2 * done, std::min(CHAIN_BLOCK_FRAMES, frame_count - done));
    }
}

// While the echo is switched, what goes on to be repeated and what comes out glide (a line fed a
// sound that starts at once would repeat that step), but the sound itself passes through the
// echo: at the game's mix it stays at full level and only its repeats come and go.
void TrackEffects::run_echo(float* frames, int frame_count) {
    if (echo_mix_.settled()) {
        if (echo_mix_.value() == 1) {
            echo_.process(frames, frame_count);
        }
        return;
    }
    echo_mix_.take(mix_.data(), frame_count);
    std::copy(frames, frames + 2 * frame_count, wet_.begin());
    echo_.process(wet_.data(), frame_count, mix_.data());
    for (int i = 0; i < 2 * frame_count; ++i) {
        const float m = mix_[i / 2];
        frames[i] = (1 - m) * frames[i] + m * wet_[i];
    }
}

// What goes into the reverb glides in (a room fed a sound that starts at once puts out that step
// when its combs first answer); the crossing between the sound and the room keeps their power,
// so a room that is as loud as the sound keeps the level through the switch.
void TrackEffects::run_reverb(float* frames, int frame_count) {
    if (reverb_mix_.settled() && reverb_feed_.settled()) {
        if (reverb_mix_.value() == 0 && filling_ == 0) {
            if (!reverb_on_) {
                reverb_feed_.jump_to(0);
            }
            return;
        }
        if (reverb_mix_.value() == 1 && reverb_feed_.value() == 1) {
            reverb_.process(frames, frame_count);
            return;
        }
    }
    reverb_feed_.take(feed_.data(), frame_count);
    const int still_dry = std::min(filling_, frame_count);
    std::fill(mix_.begin(), mix_.begin() + still_dry, reverb_mix_.value());
    filling_ -= still_dry;
    if (still_dry > 0 && filling_ == 0) {
        reverb_mix_.set_target(1);
    }
    reverb_mix_.take(mix_.data() + still_dry, frame_count - still_dry);
    for (int i = 0; i < 2 * frame_count; ++i) {
        wet_[i] = feed_[i / 2] * frames[i];
    }
    reverb_.process(wet_.data(), frame_count);
    constexpr float QUARTER_TURN = TWO_PI / 4;
    for (int i = 0; i < frame_count; ++i) {
        const float dry = std::cos(QUARTER_TURN * mix_[i]);
        const float wet = std::sin(QUARTER_TURN * mix_[i]);
        for (int side = 0; side < 2; ++side) {
            float& sample = frames[2 * i + side];
            sample = dry * sample + wet * wet_[2 * i + side];
        }
    }
}

void TrackEffects::run(float* frames, int frame_count) {
    run_echo(frames, frame_count);
    run_reverb(frames, frame_count);
    if (gain_.settled() && gain_.value() == 1) {
        return;
    }
    gain_.apply_gain(frames, frame_count);
}

OutputMix::OutputMix(int sample_rate) : limiter_(sample_rate, CEILING) {}

void OutputMix::process(float* music, const float* effects, int frame_count) {
    if (effects != nullptr) {
        for (int i = 0; i < 2 * frame_count; ++i) {
            music[i] += effects[i];
        }
    }
    limiter_.process(music, frame_count);
}
