// The echo and reverb of the native sound device, built on their own into a small WebAssembly
// module that the page's audio worklet runs on the music stream (sound_worklet.js). The worklet
// copies each block of the music into block_frames(), calls process_block and copies it back.
//
// The worklet sends the whole setting of the playing track at every change: a new track starts
// with fresh delay lines, as on the native device, and so does an effect turned on again.

#include <memory>

#include "platform/sound/audio_effects.h"

namespace {

constexpr int BLOCK_CAPACITY = 1024;  // frames; Web Audio renders 128 at a time

float block[BLOCK_CAPACITY * 2];
std::unique_ptr<Echo> echo;
std::unique_ptr<Reverb> reverb;
int current_track = 0;
bool echo_running = false;
bool reverb_running = false;

}  // namespace

extern "C" {

// Makes the effects for this sample rate; every other call waits for it.
__attribute__((export_name("start_effects"))) void start_effects(int sample_rate) {
    echo = std::make_unique<Echo>(sample_rate);
    reverb = std::make_unique<Reverb>(sample_rate);
}

// Interleaved stereo frames (left, right), room for block_capacity() of them.
__attribute__((export_name("block_frames"))) float* block_frames() {
    return block;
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
    if (!echo || !reverb) {
        return;
    }
    if (track != current_track) {
        current_track = track;
        echo_running = false;
        reverb_running = false;
    }
    if (echo_on) {
        echo->set(wet_dry_mix, feedback, left_delay_ms, right_delay_ms, pan_delay);
        if (!echo_running) {
            echo->reset();
        }
    }
    echo_running = echo_on;
    if (reverb_on) {
        reverb->set(in_gain_db, reverb_mix_db, reverb_time_ms, high_freq_ratio);
        if (!reverb_running) {
            reverb->reset();
        }
    }
    reverb_running = reverb_on;
}

// Runs the effects that are on over the first `frame_count` frames of the block, in place.
__attribute__((export_name("process_block"))) void process_block(int frame_count) {
    if (!echo || !reverb || frame_count < 1 || frame_count > BLOCK_CAPACITY) {
        return;
    }
    if (echo_running) {
        echo->process(block, frame_count);
    }
    if (reverb_running) {
        reverb->process(block, frame_count);
    }
}
}
