// CPU of the audio worklet that decodes the music and runs the game's echo and reverb on it, in
// headless Chromium: the title track rendered offline (as fast as the machine can) from the
// browser's decoding of it without the worklet, through the effects with them off (the copying
// alone) and with echo and reverb on, then decoded by the worklet alone and with echo and reverb
// on (as the page plays it), in rotating order, side by side. The worklet's share of one core
// while the music plays is its extra rendering time over the length of the sound.
//   node bench/web/worklet_cpu.mjs [rounds]   (SARNWICK_WEB_DIST: the built page's folder)

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {openAudioPage} from '../../tests/web/audio_page.mjs';
import {launch} from '../../tests/web/browsers.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const dist = process.env.SARNWICK_WEB_DIST ?? 'dist/web';
const rounds = Number(process.argv[2] || 15);
const SECONDS = 30;

const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'sarnwick-web-bench-'));
for (const file of ['sound_worklet.js', 'sarnwick_dsp.wasm', 'sarnwick_music.wasm']) {
    fs.copyFileSync(path.join(dist, file), path.join(folder, file));
}
fs.copyFileSync(path.join(here, '../../lib/zan.mp3'), path.join(folder, 'zan.mp3'));
fs.writeFileSync(path.join(folder, 'index.html'), '<!doctype html><title>bench</title>');

const browser = await launch('chromium');
const page = await openAudioPage(browser, folder);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
try {
    const times = await page.page.evaluate(async (count, seconds) => {
        const [mp3, dsp, decoder] = await Promise.all(
            ['zan.mp3', 'sarnwick_dsp.wasm', 'sarnwick_music.wasm'].map(
                (f) => fetch(f).then((r) => r.arrayBuffer())));
        const off = {track: 1, echo: null, reverb: null};
        const on = {track: 1, echo: [50, 50, 500, 500, 0], reverb: [0, 0, 1000, 0.001]};
        const settings = {
            plain: null,
            copying: off,
            effects: on,
            decoding: null,
            'decoding+effects': on,
        };
        async function render(kind) {
            const context = new OfflineAudioContext(2, 44100 * seconds, 44100);
            await context.audioWorklet.addModule('sound_worklet.js');
            let source;
            if (kind.startsWith('decoding')) {
                source = new AudioWorkletNode(context, 'sarnwick-music', {
                    numberOfInputs: 0,
                    outputChannelCount: [2],
                    processorOptions: {decoder, looped: true},
                });
                source.port.postMessage({bytes: mp3.slice(0)});
                source.port.postMessage({end: true});
            } else {
                source = context.createBufferSource();
                source.buffer = await context.decodeAudioData(mp3.slice(0));
                source.loop = true;
                source.start();
            }
            if (settings[kind]) {
                const node = new AudioWorkletNode(context, 'sarnwick-effects', {
                    outputChannelCount: [2],
                    channelCount: 2,
                    channelCountMode: 'explicit',
                    processorOptions: {dsp},
                });
                node.port.postMessage(settings[kind]);
                source.connect(node).connect(context.destination);
            } else {
                source.connect(context.destination);
            }
            await new Promise((resolve) => setTimeout(resolve, 50));
            const start = performance.now();
            const rendered = await context.startRendering();
            const ms = performance.now() - start;
            const left = rendered.getChannelData(0);
            let sum = 0;
            for (let i = 0; i < left.length; ++i) {
                sum += left[i] * left[i];
            }
            return {ms, rms: Math.sqrt(sum / left.length)};
        }
        const kinds = Object.keys(settings);
        const results = Object.fromEntries(kinds.map((k) => [k, []]));
        for (let round = 0; round < count; ++round) {
            for (let i = 0; i < kinds.length; ++i) {
                const kind = kinds[(round + i) % kinds.length];
                results[kind].push(await render(kind));
            }
        }
        return results;
    }, rounds, SECONDS);

    const ms = (kind) => median(times[kind].map((t) => t.ms));
    const share = (kind) => ((ms(kind) - ms('plain')) / (SECONDS * 1000)) * 100;
    for (const kind of Object.keys(times)) {
        console.log(
            `${kind.padEnd(16)} median ${ms(kind).toFixed(1)} ms for ${SECONDS} s of sound ` +
            `(RMS ${times[kind][0].rms.toFixed(3)}), ratio to plain ${
                (ms(kind) / ms('plain')).toFixed(2)}`);
    }
    console.log(
        `worklet CPU while the music plays: copying ${share('copying').toFixed(2)} %, ` +
        `echo and reverb ${share('effects').toFixed(2)} %, decoding ${
            share('decoding').toFixed(2)} %, decoding with echo and reverb ${
            share('decoding+effects').toFixed(2)} % of one core (medians of ${rounds} rounds)`);
} finally {
    await page.close();
    await browser.close();
    fs.rmSync(folder, {recursive: true, force: true});
}
