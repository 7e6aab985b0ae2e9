// The echo, reverb and output limiter of the native sound device, built on their own into a small
// WebAssembly module that the page's audio worklet runs on the whole mix (sound_worklet.js). The
// worklet copies each block of the music into block_frames() and of the effects into
// effect_frames(), calls process_block and copies the block of music back: the mix, limited.
//
// The worklet sends the whole setting of the playing track at every change: a new track starts
// with fresh delay lines, as on the native device, and so does an effect turned on again; the
// chain glides every switch, so none of them clicks.

#include <memory>

#include "platform/sound/audio_effects.h"

namespace {

constexpr int BLOCK_CAPACITY = 1024;  // frames; Web Audio renders 128 at a time

float block[BLOCK_CAPACITY * 2];
float effect_block[BLOCK_CAPACITY * 2];
std::unique_ptr<TrackEffects> chain;
std::unique_ptr<OutputMix> output;
int current_track = 0;

}  // namespace

extern "C" {

// Makes the chain for this sample rate; every other call waits for it.
__attribute__((export_name("start_effects"))) void start_effects(int sample_rate) {
    chain = std::make_unique<TrackEffects>(sample_rate);
    chain->restart(false, false, 1);
    output = std::make_unique<OutputMix>(sample_rate);
}

// Interleaved stereo frames (left, right), room for block_capacity() of them.
__attribute__((export_name("block_frames"))) float* block_frames() {
    return block;
}

// The effects' sum for the same frames, in the same layout.
__attribute__((export_name("effect_frames"))) float* effect_frames() {
    return effect_block;
}

__attribute__((export_name("block_capacity"))) int block_capacity() {
    return BLOCK_CAPACITY;
}

// The playing track (0 for none) and its settings; parameters as the effect control takes them.
__attribute__((export_name("configure"))) void configure(int track, bool echo_on, float wet_dry_mix,
                                                         float feedback, float left_delay_ms,
                                                         float right_delay_ms, int pan_delay,
                                                         bool reverb_on, float in_gain_db,
                                                         float reverb_mix_db, float reverb_time_ms,
                                                         float high_freq_ratio) {
    if (!chain) {
        return;
    }
    const float echo[5] = {wet_dry_mix, feedback, left_delay_ms, right_delay_ms,
                           static_cast<float>(pan_delay)};
    const float reverb[4] = {in_gain_db, reverb_mix_db, reverb_time_ms, high_freq_ratio};
    chain->set_echo(echo_on, echo);
    chain->set_reverb(reverb_on, reverb);
    if (track != current_track) {
        current_track = track;
        chain->restart(echo_on, reverb_on, 1);
    }
}

// Runs the chain over the first `frame_count` frames of the music's block and adds the effects'
// block, limited, in place of the music's.
__attribute__((export_name("process_block"))) void process_block(int frame_count) {
    if (chain && frame_count > 0 && frame_count <= BLOCK_CAPACITY) {
        chain->process(block, frame_count);
        output->process(block, effect_block, frame_count);
    }
}
}
