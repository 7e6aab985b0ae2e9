// The audio worklet that runs the game's echo and reverb (sarnwick_dsp.wasm) on the music stream
// (input 0) and adds the effects (input 1) through the game's limiter.
// The page hands it the module's bytes when it makes the node, and the playing track's settings
// through the port whenever they change:
//   {track: number (0 for none), echo: [mix, feedback, left ms, right ms, pan] | null,
//    reverb: [in gain dB, mix dB, time ms, high-frequency ratio] | null}
// Rendering allocates nothing: the blocks are copied through views made once.

const NO_INPUT = [];

class SarnwickEffects extends AudioWorkletProcessor {
    constructor(options) {
        super();
        const module = new WebAssembly.Module(options.processorOptions.dsp);
        const instance = new WebAssembly.Instance(module, {
            env: {emscripten_notify_memory_growth: () => this.view()},
            wasi_snapshot_preview1: {proc_exit: () => {}},
        });
        this.dsp = instance.exports;
        this.dsp._initialize();
        this.capacity = this.dsp.block_capacity();
        this.dsp.start_effects(sampleRate);
        this.view();
        this.port.onmessage = (event) => this.configure(event.data);
    }

    view() {
        const memory = this.dsp.memory.buffer;
        this.frames = new Float32Array(memory, this.dsp.block_frames(), this.capacity * 2);
        this.effectFrames = new Float32Array(memory, this.dsp.effect_frames(), this.capacity * 2);
    }

    configure({track, echo, reverb}) {
        const e = echo || [0, 0, 0, 0, 0];
        const r = reverb || [0, 0, 0, 0];
        this.dsp.configure(
            track || 0, !!echo, e[0], e[1], e[2], e[3], e[4], !!reverb, r[0], r[1], r[2], r[3]);
    }

    // An input with nothing connected comes with no channels: silence.
    interleave(input, into, start, count) {
        if (input.length === 0) {
            into.fill(0, 0, 2 * count);
            return;
        }
        const inLeft = input[0];
        const inRight = input[1] || input[0];
        for (let i = 0; i < count; ++i) {
            into[2 * i] = inLeft[start + i];
            into[2 * i + 1] = inRight[start + i];
        }
    }

    process(inputs, outputs) {
        const output = outputs[0];
        const left = output[0];
        const right = output[1] || output[0];
        const music = inputs[0];
        const effects = inputs.length > 1 ? inputs[1] : NO_INPUT;
        const frames = this.frames;
        const effectFrames = this.effectFrames;
        for (let start = 0; start < left.length; start += this.capacity) {
            const count = Math.min(this.capacity, left.length - start);
            this.interleave(music, frames, start, count);
            this.interleave(effects, effectFrames, start, count);
            this.dsp.process_block(count);
            for (let i = 0; i < count; ++i) {
                left[start + i] = frames[2 * i];
                right[start + i] = frames[2 * i + 1];
            }
        }
        return true;
    }
}

registerProcessor('sarnwick-effects', SarnwickEffects);
