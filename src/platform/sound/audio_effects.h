#pragma once
// The echo and reverb that the sound device applies to the playing track, and the glides that
// switch them and the track's gain without a click. All of it works in place on interleaved
// stereo frames of floats (left, right), holds its own state, and allocates only when built:
// pure signal processing, with no device, no library and no system call.

#include <vector>

// A one-pole high-pass that takes the constant part out of a signal (a DC blocker). An impulse
// passes unchanged in its first sample and leaves a small negative tail that cancels its DC.
class DcBlocker {
  public:
    DcBlocker(int sample_rate, float cutoff_hz);
    float process(float sample);
    void reset();

  private:
    float pole_;
    float last_in_ = 0, last_out_ = 0;
};

// A value that glides in a straight line to its target, a full swing (0 to 1) taking the time it
// was built with, so that a gain or a mix changed between two blocks never jumps.
class Ramp {
  public:
    Ramp(int sample_rate, float full_swing_ms, float start);

    void set_target(float target);
    // Takes the target at once: only for a signal that is silent anyway.
    void jump_to(float value);
    float value() const { return value_; }
    float target() const { return target_; }
    bool settled() const { return value_ == target_; }

    // Multiplies the frames by the gliding value.
    void apply_gain(float* frames, int frame_count);
    // Writes the next `count` values of the glide.
    void take(float* values, int count);

  private:
    float next();
    float step_, value_, target_;
};

// A repeating echo. With a wet/dry mix of 50 % the sound itself stays at full level and the
// repeats are added at full weight; below 50 % the repeats fade out, above it the sound does.
// Each repeat is `feedback` times the one before it, the first one `feedback` times the sound:
// feedback 50 % gives a repeat every delay, each half as loud. The repeats carry no DC, so a
// constant offset in the sound is never piled up.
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
    // With `feed`, only the sound times feed[frame] goes on to be repeated; the sound itself
    // passes as the mix says.
    void process(float* frames, int frame_count, const float* feed = nullptr);

  private:
    int rate_;
    std::vector<float> line_[2];
    DcBlocker into_line_[2];
    int delay_[2] = {1, 1};
    int pos_ = 0;
    float dry_ = 1, wet_ = 1, feedback_ = 0.5f;
    bool cross_ = false;
};

// A hall reverb: parallel damped comb filters into two all-pass diffusers, per side, each side
// fed with its own side of the sound, its low rumble and DC taken out. The low band decays by 60 dB
// in the reverb time, the band above about 1.5 kHz in the reverb time times the high-frequency
// ratio; the combs are fed so that the tail carries about the sound's own power. The reverb mix in
// dB sets the share of the reverberated sound: 0 dB is reverb alone, -96 dB (or less) leaves the
// sound dry.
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
        float feed = 1;  // scales what goes in, so that the comb neither swells nor thins it
    };
    struct AllPass {
        std::vector<float> line;
        int pos = 0;
    };
    void run(float* frames, int frame_count);

    int rate_;
    float split_ = 0;  // one-pole coefficient of the band split
    float in_gain_ = 1, wet_ = 1, dry_ = 0;
    DcBlocker low_cut_[2];
    Comb combs_[2][4];
    AllPass passes_[2][2];
    std::vector<float> input_, sum_;  // one block's input and one side's sum, made once
};

// A look-ahead peak limiter on interleaved stereo frames, both sides turned down together. A
// sound whose peaks stay at or below the ceiling comes out exactly as it went in, only
// LOOKAHEAD_MS later; above it the gain glides down over the look-ahead, so that the peak itself
// leaves at the ceiling, and recovers over about RELEASE_MS. No sample ever leaves above the
// ceiling.
class Limiter {
  public:
    Limiter(int sample_rate, float ceiling);
    void process(float* frames, int frame_count);
    int latency_frames() const { return length_ - 1; }

    static constexpr float LOOKAHEAD_MS = 2;
    static constexpr float RELEASE_MS = 120;

  private:
    void run(float* frames, int frame_count);

    float ceiling_;
    int length_;  // of the look-ahead window, in frames
    float release_;
    std::vector<float> delayed_;  // the last length_ - 1 frames in
    int delayed_at_ = 0;
    // The gains the window's peaks ask for, as a rising run (each later one larger), with the
    // frame each came in at; only gains below 1 are kept, so an empty run asks for none.
    std::vector<float> wanted_;
    std::vector<long long> wanted_at_;
    int wanted_first_ = 0, wanted_count_ = 0;
    long long frame_ = 0;  // frames in so far: hours of play on any platform
    float envelope_ = 1;
    // The last length_ envelope values, their sum and how many of them are below 1.
    std::vector<float> window_;
    int window_at_ = 0;
    double window_sum_ = 0;
    int window_below_ = 0;
};

// The playing track's chain: echo, then reverb, then the track's gain. Switching an effect on or
// off glides between its input and its output; the gain glides too, so nothing the player does
// clicks. Blocks of any length are processed without allocating.
//
// The reverb is fully wet at the game's settings, and its room answers only after its shortest
// comb has gone round once: switched on, it is fed for REVERB_FILL_MS while the sound stays dry,
// and only then does the sound cross over to it, at equal power, over REVERB_CROSS_MS. Switched
// off, the sound crosses back the same way.
class TrackEffects {
  public:
    explicit TrackEffects(int sample_rate);

    // The settings take effect from the next block; an effect switched off keeps its settings.
    void set_echo(bool on, const float (&settings)[5]);
    void set_reverb(bool on, const float (&settings)[4]);
    void set_gain(float gain);
    // A new track, starting from silence: both effects forget what they hold and take their
    // switches at once, and the gain glides up from 0 to `gain`.
    void restart(bool echo_on, bool reverb_on, float gain);
    void process(float* frames, int frame_count);
    // True once the gain has come down to 0: the chain puts out nothing at all.
    bool silent() const { return gain_.value() == 0; }

    static constexpr float SWITCH_MS = 10;
    static constexpr float REVERB_FILL_MS = 120;
    static constexpr float REVERB_CROSS_MS = 50;

  private:
    void run(float* frames, int frame_count);
    void run_echo(float* frames, int frame_count);
    void run_reverb(float* frames, int frame_count);

    Echo echo_;
    Reverb reverb_;
    Ramp echo_mix_, reverb_feed_, reverb_mix_, gain_;
    int fill_frames_;
    int filling_ = 0;  // frames the reverb is still fed before the sound crosses over to it
    bool reverb_on_ = false;
    float echo_set_[5] = {}, reverb_set_[4] = {};
    bool echo_fresh_ = true, reverb_fresh_ = true;  // no settings applied yet
    std::vector<float> wet_, mix_, feed_;
};

// The last stage of the device's output: the music (through its chain) and the effects, added
// and limited so that the mix never clips.
class OutputMix {
  public:
    explicit OutputMix(int sample_rate);
    // The mix's ceiling: low enough that the peaks between samples stay at or below -1 dBFS.
    static constexpr float CEILING = 0.75f;  // -2.5 dBFS

    // `music` becomes the limited sum of `music` and `effects` (which is left as it was; null
    // for none).
    void process(float* music, const float* effects, int frame_count);

  private:
    Limiter limiter_;
};
