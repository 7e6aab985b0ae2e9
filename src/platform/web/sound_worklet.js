// The audio worklet of the page's sound: the music stream decoded from its MP3 file
// (sarnwick-music, sarnwick_music.wasm), and the game's echo and reverb (sarnwick-effects,
// sarnwick_dsp.wasm) run on it (input 0) with the effects added (input 1) through the game's
// limiter. Rendering allocates nothing: the blocks are copied through views made once (again
// when a module's memory grows).
//
// The page hands each node its module's bytes when it makes it.
// sarnwick-music (one node a track; processorOptions.looped) takes the file through its port as
// it comes: {bytes: ArrayBuffer} for each piece in order, {size} when the whole size is known,
// {end: true} after the last, {stop: true} to end the track at once. It ends by itself at the end
// of a track that is not looped.
// sarnwick-effects takes the playing track's settings through its port whenever they change:
//   {track: number (0 for none), echo: [mix, feedback, left ms, right ms, pan] | null,
//    reverb: [in gain dB, mix dB, time ms, high-frequency ratio] | null}

const NO_INPUT = [];

function instantiate(bytes, onGrowth) {
    const instance = new WebAssembly.Instance(new WebAssembly.Module(bytes), {
        env: {emscripten_notify_memory_growth: onGrowth},
        wasi_snapshot_preview1: {proc_exit: () => {}},
    });
    instance.exports._initialize();
    return instance.exports;
}

class SarnwickMusic extends AudioWorkletProcessor {
    constructor(options) {
        super();
        this.mp3 = instantiate(options.processorOptions.decoder, () => this.view());
        this.capacity = this.mp3.block_capacity();
        this.mp3.music_start(sampleRate, !!options.processorOptions.looped);
        this.playing = true;
        this.view();
        this.port.onmessage = (event) => this.take(event.data);
    }

    view() {
        this.blocks = new Map();  // frame count -> [left, right]
    }

    // The decoder's blocks of `count` frames, made once for each count (a render is 128).
    block(count) {
        let views = this.blocks.get(count);
        if (!views) {
            const memory = this.mp3.memory.buffer;
            views = [
                new Float32Array(memory, this.mp3.music_left(), count),
                new Float32Array(memory, this.mp3.music_right(), count),
            ];
            this.blocks.set(count, views);
        }
        return views;
    }

    take({bytes, size, end, stop}) {
        if (bytes) {
            const at = this.mp3.music_space(bytes.byteLength);
            new Uint8Array(this.mp3.memory.buffer, at, bytes.byteLength).set(new Uint8Array(bytes));
        } else if (size) {
            this.mp3.music_expect(size);
        } else if (end) {
            this.mp3.music_end();
        } else if (stop) {
            this.playing = false;
        }
    }

    process(inputs, outputs) {
        const output = outputs[0];
        const left = output[0];
        const right = output[1] || output[0];
        for (let start = 0; this.playing && start < left.length; start += this.capacity) {
            const count = Math.min(this.capacity, left.length - start);
            if (this.mp3.music_render(count) < 0) {
                this.playing = false;
            }
            const [fromLeft, fromRight] = this.block(count);
            left.set(fromLeft, start);
            right.set(fromRight, start);
        }
        return this.playing;
    }
}

class SarnwickEffects extends AudioWorkletProcessor {
    constructor(options) {
        super();
        this.dsp = instantiate(options.processorOptions.dsp, () => this.view());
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

registerProcessor('sarnwick-music', SarnwickMusic);
registerProcessor('sarnwick-effects', SarnwickEffects);
