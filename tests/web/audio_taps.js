// Loaded into the page before its own scripts: records what the page's audio graph sends to the
// speakers ("out") and what goes into its effects worklet as music ("dry", before the echo and
// reverb), side by side and sample-aligned, so a test can judge the sound without a hook in the
// game. The worklet's limiter puts the mix out 2 ms after it came in, less one frame, so the dry
// sound is delayed as much before it is recorded. window.audioTaps.window(ms) gives the RMS of each
// and of their difference over the last `ms` of sound (nothing, once the page has closed its
// audio). window.audioTaps.dryFrames(ms) gives the dry signal itself (the two channels' mean) over
// the last `ms`, as an array. window.audioTaps.recorded counts the frames recorded so far, and
// window.audioTaps.running() tells whether any of the page's audio is rendering (so that more
// will come): the audio thread of a busy machine renders slower than real time.
(() => {
    const taps = {blocks: [], rate: 0, recorded: 0};
    window.audioTaps = taps;
    const recorders = new Map();  // context -> {merger, lined}
    const BLOCK = 2048;
    // The recorder runs in the audio thread, block by block as the graph renders, and posts each
    // BLOCK frames of both channels to the page.
    const RECORDER = `
        registerProcessor('audio-taps', class extends AudioWorkletProcessor {
            constructor() {
                super();
                this.dry = new Float32Array(${BLOCK});
                this.out = new Float32Array(${BLOCK});
                this.filled = 0;
            }
            process(inputs) {
                const input = inputs[0];
                if (input.length > 0) {
                    this.dry.set(input[0], this.filled);
                    this.out.set(input[1] || input[0], this.filled);
                    this.filled += input[0].length;
                    if (this.filled >= ${BLOCK}) {
                        this.port.postMessage({dry: this.dry, out: this.out});
                        this.dry = new Float32Array(${BLOCK});
                        this.out = new Float32Array(${BLOCK});
                        this.filled = 0;
                    }
                }
                return true;
            }
        });`;
    const recorderUrl = URL.createObjectURL(new Blob([RECORDER], {type: 'text/javascript'}));
    // Kept for the recorder whatever the page does to the name.
    const Recorder = window.AudioWorkletNode;

    function take({dry, out}) {
        let d = 0, o = 0, diff = 0;
        for (let i = 0; i < dry.length; ++i) {
            d += dry[i] * dry[i];
            o += out[i] * out[i];
            diff += (out[i] - dry[i]) * (out[i] - dry[i]);
        }
        taps.blocks.push({frames: dry.length, dry: d, out: o, diff, samples: dry});
        taps.recorded += dry.length;
        if (taps.blocks.length > 1000) {
            taps.blocks.shift();
        }
    }

    function recorder(context) {
        if (!recorders.has(context)) {
            taps.rate = context.sampleRate;
            const merger = context.createChannelMerger(2);
            const lined = context.createDelay(0.01);
            lined.delayTime.value =
                (Math.round(0.002 * context.sampleRate) - 1) / context.sampleRate;
            connect.call(lined, merger, 0, 0);
            const mute = context.createGain();
            mute.gain.value = 0;
            // The first moments of sound, before the recorder's module is in, are not recorded.
            context.audioWorklet.addModule(recorderUrl).then(() => {
                const processor = new Recorder(context, 'audio-taps', {
                    numberOfInputs: 1,
                    numberOfOutputs: 1,
                    channelCount: 2,
                    channelCountMode: 'explicit',
                    channelInterpretation: 'discrete',
                });
                // What the recorder sent before its context closed may come after.
                processor.port.onmessage = (event) => {
                    if (context.state !== 'closed') {
                        take(event.data);
                    }
                };
                connect.call(merger, processor);
                connect.call(processor, mute);
            }, () => {});
            connect.call(mute, context.destination);
            recorders.set(context, {merger, lined});
            // A closed context sounds no more: what it recorded is no longer what plays.
            context.addEventListener('statechange', () => {
                if (context.state === 'closed') {
                    taps.blocks = [];
                }
            });
        }
        return recorders.get(context);
    }

    const connect = AudioNode.prototype.connect;
    AudioNode.prototype.connect = function(target, ...rest) {
        const result = connect.call(this, target, ...rest);
        if (target instanceof AudioDestinationNode) {
            connect.call(this, recorder(this.context).merger, 0, 1);
        } else if (
            typeof AudioWorkletNode !== 'undefined' && target instanceof AudioWorkletNode &&
            !rest[1]) {
            connect.call(this, recorder(this.context).lined);
        }
        return result;
    };

    taps.running = () => [...recorders.keys()].some((context) => context.state === 'running');

    taps.dryFrames = (ms) => {
        const wanted = Math.round((ms / 1000) * taps.rate);
        const parts = [];
        for (let i = taps.blocks.length - 1, have = 0; i >= 0 && have < wanted; --i) {
            parts.unshift(taps.blocks[i].samples);
            have += taps.blocks[i].frames;
        }
        const all = parts.flatMap((part) => Array.from(part));
        return all.slice(Math.max(0, all.length - wanted));
    };

    taps.window = (ms) => {
        let frames = 0, dry = 0, out = 0, diff = 0;
        for (let i = taps.blocks.length - 1; i >= 0 && frames < (ms / 1000) * taps.rate; --i) {
            const b = taps.blocks[i];
            frames += b.frames;
            dry += b.dry;
            out += b.out;
            diff += b.diff;
        }
        const rms = (sum) => (frames ? Math.sqrt(sum / frames) : 0);
        return {frames, dry: rms(dry), out: rms(out), diff: rms(diff)};
    };
})();
