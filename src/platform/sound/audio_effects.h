#pragma once
// The echo and reverb that the sound device applies to the playing track. Both work in place on
// interleaved stereo frames of floats (left, right) and hold their own delay lines, so they are
// pure signal processing: no device, no library, no allocation while processing.

#include <vector>

// A repeating echo. With a wet/dry mix of 50 % the sound itself stays at full level and the
// repeats are added at full weight; below 50 % the repeats fade out, above it the sound does.
// Each repeat is `feedback` times the one before it, the first one `feedback` times the sound:
// feedback 50 % gives a repeat every delay, each half as loud.
class Echo {
  public:
    // Delays up to MAX_DELAY_MS at this sample rate.
    explicit Echo(int sample_rate);
    static constexpr float MAX_DELAY_MS = 2000;

    // Mix and feedback in percent (0 to 100), delays in ms (clamped to 1..MAX_DELAY_MS);
    // pan_delay 1 sends each repeat to the other side.
    void set(float wet_dry_mix, float feedback, float left_delay_ms, float right_delay_ms,
             int pan_delay);
    // Forgets every pending repeat.
    void reset();
    void process(float* frames, int frame_count);

  private:
    int rate_;
    std::vector<float> line_[2];
    int delay_[2] = {1, 1};
    int pos_ = 0;
    float dry_ = 1, wet_ = 1, feedback_ = 0.5f;
    bool cross_ = false;
};

// A hall reverb: parallel damped comb filters into two all-pass diffusers, per side. The low
// band decays by 60 dB in the reverb time, the band above about 1.5 kHz in the reverb time
// times the high-frequency ratio. The reverb mix in dB sets the share of the reverberated sound:
// 0 dB is reverb alone, -96 dB (or less) leaves the sound dry.
class Reverb {
  public:
    explicit Reverb(int sample_rate);

    // Input gain and mix in dB (at most 0), reverb time in ms (clamped to 1..3000),
    // high-frequency ratio clamped to 0.001..0.999.
    void set(float in_gain_db, float reverb_mix_db, float reverb_time_ms, float high_freq_ratio);
    void reset();
    void process(float* frames, int frame_count);

  private:
    struct Comb {
        std::vector<float> line;
        int pos = 0;
        float low = 0;  // the low band of the signal going round
        float gain_low = 0, gain_high = 0;
    };
    struct AllPass {
        std::vector<float> line;
        int pos = 0;
    };
    int rate_;
    float split_ = 0;  // one-pole coefficient of the band split
    float in_gain_ = 1, wet_ = 1, dry_ = 0;
    Comb combs_[2][4];
    AllPass passes_[2][2];
};
