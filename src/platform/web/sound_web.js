// The page's side of the sound device of the web build (sound_web.cpp calls it): the engines as
// gain nodes of one Web Audio graph, the music stream decoded in an audio worklet and through the
// game's echo and reverb in another (sound_worklet.js running sarnwick_music.wasm and
// sarnwick_dsp.wasm), and the sound files fetched from the page's data folder (the game's paths
// come relative to the page: "lib/zan.mp3").
//
//   effect sources -> engine gain ------------------------------> effects worklet (input 1)
//   music stream   -> stream gain (engine volume x its own) ----> effects worklet (input 0)
//   effects worklet: echo and reverb on input 0, input 1 added, the sum limited --> output
//
// The music stream is a music worklet node fed the file's bytes as they come; a track that is not
// an MP3, or a browser without audio worklets, streams from an audio element instead.
//
// Browsers let a page make sound only after a gesture of the player, so the graph is made at the
// first key (or click): effects asked for before then are left out, and the music stream asked
// for before then starts at that moment: no file is fetched before it. An effect's file is fetched
// when first asked for after that and decoded once; the music streams from its file as it plays.
// A file that is missing or does not decode, or a browser without Web Audio, leaves the game
// silent and says nothing.

var SarnwickSound = (() => {
    // As on the native device: the ninth effect of an engine stops its oldest.
    const CHANNELS_PER_ENGINE = 8;
    // An effect that arrives later than this after it was asked for is left out: it would no
    // longer go with what the player sees. A looped one (a place's sound) starts late instead:
    // left out, it would be missing for as long as the player stays.
    const LATEST_EFFECT_MS = 500;
    const VOLUME_GLIDE_S = 0.005;
    const OUTPUT_LATENCY_S = 0.05;

    const engines = [];
    const fetches = new Map();  // url -> promise of its bytes, or null; until decoded
    const buffers = new Map();  // url -> promise of its AudioBuffer, or null
    let context = null;
    let output = null;
    let effects = Promise.resolve(null);  // the worklet node once made; null without one
    let effectsNode = null;
    let decoder = null;  // the bytes of the music worklet's module, once fetched
    // The music stream: {number, engine, url, looped, volume, echo, reverb, gain, source, and
    // either element or download (an AbortController)}.
    let stream = null;
    let closed = false;

    // A file's path from the page's folder, each part as a URL writes it ("Vampire%20Killer.mp3").
    function soundUrl(path) {
        return new URL(path.split('/').map(encodeURIComponent).join('/'), document.baseURI).href;
    }

    function engine(number) {
        if (!engines[number]) {
            engines[number] = {volume: 1, gain: null, playing: [], generation: 0};
            connectEngine(engines[number]);
        }
        return engines[number];
    }

    function connectEngine(e) {
        if (context && !e.gain) {
            e.gain = context.createGain();
            e.gain.gain.value = e.volume;
            e.gain.connect(effectsNode ? effectsNode : output, 0, effectsNode ? 1 : 0);
        }
    }

    function fetchOnce(url) {
        if (!buffers.has(url) && !fetches.has(url)) {
            fetches.set(
                url,
                fetch(url)
                    .then((response) => (response.ok ? response.arrayBuffer() : null))
                    .catch(() => null));
        }
    }

    // Needs the context; decodes each file once.
    function decoded(url) {
        if (!buffers.has(url)) {
            fetchOnce(url);
            const bytes = fetches.get(url);
            buffers.set(
                url,
                bytes.then((data) => (data ? context.decodeAudioData(data) : null))
                    .catch(() => null));
            fetches.delete(url);
        }
        return buffers.get(url);
    }

    function postEffects() {
        if (effectsNode) {
            effectsNode.port.postMessage({
                track: stream ? stream.number : 0,
                echo: stream ? stream.echo : null,
                reverb: stream ? stream.reverb : null,
            });
        }
    }

    function streamVolume() { return engine(stream.engine).volume * stream.volume; }

    // A volume changed while a sound plays glides to its new value, so it does not click.
    function glide(gain, value) {
        gain.gain.setTargetAtTime(value, context.currentTime, VOLUME_GLIDE_S);
    }

    function applyStreamVolume() {
        if (stream && stream.gain) {
            glide(stream.gain, streamVolume());
        }
    }

    // The music streams: it starts before the whole file has come, and holds no more than the
    // file's bytes however long it plays. Its file is asked for only once it can sound.
    function streamDecoded(s) {
        const node = new AudioWorkletNode(context, 'sarnwick-music', {
            numberOfInputs: 0,
            numberOfOutputs: 1,
            outputChannelCount: [2],
            processorOptions: {decoder, looped: s.looped},
        });
        node.onprocessorerror = () => node.disconnect();
        s.download = new AbortController();
        const send = (message, transfer) => {
            if (stream === s) {
                node.port.postMessage(message, transfer);
            }
        };
        fetch(s.url, {signal: s.download.signal})
            .then((response) => {
                if (!response.ok || !response.body) {
                    send({stop: true});
                    return;
                }
                send({size: Number(response.headers.get('content-length')) || 0});
                const reader = response.body.getReader();
                const next = () => reader.read().then(({done, value}) => {
                    if (stream !== s) {
                        reader.cancel().catch(() => {});
                    } else if (done) {
                        send({end: true});
                    } else {
                        const whole = value.byteOffset === 0 &&
                            value.byteLength === value.buffer.byteLength;
                        const bytes = whole ? value.buffer : value.slice().buffer;
                        send({bytes}, [bytes]);
                        return next();
                    }
                    return undefined;
                });
                return next();
            })
            // A file cut off on its way plays as far as it came.
            .catch(() => send({end: true}));
        return node;
    }

    function streamElement(s) {
        s.element = new Audio();
        s.element.preload = 'auto';
        s.element.loop = s.looped;
        s.element.src = s.url;
        s.element.play().catch(() => {});
        return context.createMediaElementSource(s.element);
    }

    function connectStream(s) {
        effects.then((node) => {
            if (stream !== s) {
                return;
            }
            const decoded = node && decoder && /\.mp3$/i.test(new URL(s.url).pathname);
            s.source = decoded ? streamDecoded(s) : streamElement(s);
            s.gain = context.createGain();
            s.gain.gain.value = streamVolume();
            s.source.connect(s.gain);
            s.gain.connect(node || output);
        });
    }

    function stopStream() {
        if (stream) {
            if (stream.download) {
                stream.download.abort();
                stream.source.port.postMessage({stop: true});
            }
            if (stream.element) {
                // Dropping the source also stops the file's download.
                stream.element.pause();
                stream.element.removeAttribute('src');
                stream.element.load();
            }
            if (stream.source) {
                stream.source.disconnect();
                stream.gain.disconnect();
            }
        }
        stream = null;
        postEffects();
    }

    function playEffect(e, url, looped) {
        if (!context) {
            return;
        }
        const generation = e.generation;
        const asked = performance.now();
        decoded(url).then((buffer) => {
            if (!context || !buffer || e.generation !== generation ||
                (!looped && performance.now() - asked > LATEST_EFFECT_MS)) {
                return;
            }
            if (e.playing.length >= CHANNELS_PER_ENGINE) {
                e.playing.shift().stop();
            }
            const source = context.createBufferSource();
            source.buffer = buffer;
            source.loop = looped;
            source.connect(e.gain);
            source.onended = () => {
                const at = e.playing.indexOf(source);
                if (at >= 0) {
                    e.playing.splice(at, 1);
                }
                source.disconnect();
            };
            e.playing.push(source);
            source.start();
        });
    }

    function loadEffects() {
        if (!context.audioWorklet || typeof AudioWorkletNode === 'undefined') {
            return Promise.resolve(null);
        }
        const base = document.baseURI;
        const module = (file) =>
            fetch(new URL(file, base).href)
                .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject()));
        const dsp = module('sarnwick_dsp.wasm');
        // Without its decoder the music streams from an audio element.
        const music = module('sarnwick_music.wasm').catch(() => null);
        return Promise
            .all([dsp, music, context.audioWorklet.addModule(new URL('sound_worklet.js', base).href)])
            .then(([bytes, musicBytes]) => {
                decoder = musicBytes;
                const node = new AudioWorkletNode(context, 'sarnwick-effects', {
                    numberOfInputs: 2,
                    numberOfOutputs: 1,
                    outputChannelCount: [2],
                    channelCount: 2,
                    channelCountMode: 'explicit',
                    channelInterpretation: 'speakers',
                    processorOptions: {dsp: bytes},
                });
                // A worklet that fails lets the music by without its effects.
                node.onprocessorerror = () => {
                    effectsNode = null;
                    node.disconnect();
                    if (stream && stream.gain) {
                        stream.gain.disconnect();
                        stream.gain.connect(output);
                    }
                    engines.forEach((e) => {
                        if (e.gain) {
                            e.gain.disconnect();
                            e.gain.connect(output);
                        }
                    });
                };
                node.connect(output);
                effectsNode = node;
                engines.forEach((e) => {
                    if (e.gain) {
                        e.gain.disconnect();
                        e.gain.connect(node, 0, 1);
                    }
                });
                postEffects();
                return node;
            })
            .catch(() => null);
    }

    // What browsers count as the player's gesture: a key, a click or a touch.
    const GESTURES = ['keydown', 'pointerdown', 'pointerup', 'touchend'];

    function start() {
        if (!context) {
            const Context = window.AudioContext || window.webkitAudioContext;
            try {
                // Music and effects need no quicker answer than a few frames: a longer buffer
                // lets the browser's audio threads wake less often. Measured in headless
                // Chromium with the title track playing, 50 ms costs about three quarters of
                // the CPU of 'playback' (23 ms there).
                context = new Context({latencyHint: OUTPUT_LATENCY_S});
            } catch (error) {
                stopListening();
                return;
            }
            output = context.createGain();
            output.connect(context.destination);
            engines.forEach(connectEngine);
            effects = loadEffects();
            if (stream) {
                connectStream(stream);
            }
        }
        context.resume().then(() => {
            if (context && context.state === 'running') {
                stopListening();
            }
        }, () => {});
    }

    if (typeof window !== 'undefined') {
        GESTURES.forEach((type) => window.addEventListener(type, start, true));
        // A game started again on the same page may sound at once: the player has already
        // pressed a key there.
        if (navigator.userActivation && navigator.userActivation.hasBeenActive) {
            start();
        }
    }

    function stopListening() {
        GESTURES.forEach((type) => window.removeEventListener(type, start, true));
    }

    // What the game calls. A failure in here must not reach the game: the sound goes quiet, the
    // game plays on.
    const calls = {
        // Ends every sound for good: the run is over.
        close() {
            stopListening();
            stopStream();
            if (context) {
                context.close().catch(() => {});
            }
            context = null;
            closed = true;
        },

        play(engineNumber, number, path, looped, isStream) {
            if (closed) {
                return;
            }
            const e = engine(engineNumber);
            const url = soundUrl(path);
            if (!isStream) {
                playEffect(e, url, looped);
                return;
            }
            stopStream();
            stream = {
                number,
                engine: engineNumber,
                url,
                looped,
                element: null,
                download: null,
                volume: 1,
                echo: null,
                reverb: null,
                gain: null,
                source: null,
            };
            postEffects();
            if (context) {
                connectStream(stream);
            }
        },

        stopEngine(engineNumber) {
            const e = engine(engineNumber);
            e.generation += 1;
            e.playing.splice(0).forEach((source) => source.stop());
            if (stream && stream.engine === engineNumber) {
                stopStream();
            }
        },

        engineVolume(engineNumber, volume) {
            const e = engine(engineNumber);
            e.volume = volume;
            if (e.gain) {
                glide(e.gain, volume);
            }
            if (stream && stream.engine === engineNumber) {
                applyStreamVolume();
            }
        },

        soundVolume(number, volume) {
            if (stream && stream.number === number) {
                stream.volume = volume;
                applyStreamVolume();
            }
        },

        // The settings of a sound that is not the music stream never sound, and no handle becomes
        // the stream again, so they are left out.
        echo(number, settings) {
            if (stream && stream.number === number) {
                stream.echo = settings;
                postEffects();
            }
        },

        reverb(number, settings) {
            if (stream && stream.number === number) {
                stream.reverb = settings;
                postEffects();
            }
        },
    };

    function guarded(call) {
        return (...args) => {
            try {
                call(...args);
            } catch (error) {
                // only the sound of this call is lost
            }
        };
    }
    return Object.fromEntries(Object.entries(calls).map(([name, call]) => [name, guarded(call)]));
})();
