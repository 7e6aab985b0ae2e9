// A page of the built game (or of a fixture folder) in its own browser context, served from
// 127.0.0.1, with its audio graph tapped (audio_taps.js) and what the page did on the way kept:
// its uncaught errors and the sound files it asked for.

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {page_errors, record_errors} from './game_page.mjs';
import {serve} from './static_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const taps = fs.readFileSync(path.join(here, 'audio_taps.js'), 'utf8');
const SOUND_FILE = /\.(mp3|wav)$/i;
// How long a wait for the page's audio to render may take: many times the sound waited for.
const SOUND_TIMEOUT_MS = 60000;

// Run in the page before its own scripts: the addresses it fetches, as it asks for them.
function record_fetches() {
    window.fetched = [];
    const fetch = window.fetch;
    window.fetch = function(resource, ...rest) {
        window.fetched.push(resource instanceof Request ? resource.url : String(resource));
        return fetch.call(this, resource, ...rest);
    };
}

// `browser`: from launch(). `server`: one already serving `root`, left running on close.
// `scripts`: more to run in the page before its own, after the taps.
export async function openAudioPage(browser, root, server = null, scripts = []) {
    const own_server = server === null;
    server ??= await serve(root);
    for (const script of [record_errors, record_fetches, taps, ...scripts]) {
        server.before_page(script);
    }
    const first_request = server.requests.length;
    const context = await browser.new_context();
    const page = await context.new_tab();
    await page.goto(server.url);
    return {
        page,
        server,
        // The page's uncaught errors so far.
        errors: () => page_errors(page),
        // The paths of the sound files the page has asked for (its service worker, which may
        // answer them with its own fetches, aside): those it fetches, and those its timings list.
        soundRequests: () => page.evaluate(
            (pattern) => [...window.fetched,
                          ...performance.getEntriesByType('resource').map((entry) => entry.name),
    ].map((url) => new URL(url, document.baseURI).pathname)
                             .filter((name) => new RegExp(pattern, 'i').test(name)),
            SOUND_FILE.source),
        // The paths of the sound files the server has sent since the page was opened, to the page
        // or to its service worker.
        soundsServed: () =>
            server.requests.slice(first_request).filter((name) => SOUND_FILE.test(name)),
        // Until `ms` of sound has passed, in real time and in what the page's audio has rendered
        // since (a busy machine's audio thread renders slower than real time), unless no audio
        // renders any more.
        async waitForSound(ms) {
            const from = await page.evaluate(() => window.audioTaps.recorded);
            await new Promise((resolve) => setTimeout(resolve, ms));
            await page.wait_for(
                (since, span) => window.audioTaps.recorded - since >=
                        Math.round((span / 1000) * window.audioTaps.rate) ||
                    !window.audioTaps.running(),
                {args: [from, ms], timeout_ms: SOUND_TIMEOUT_MS});
        },
        // The RMS of the speakers' signal, of the music before the worklet, and of their
        // difference, over the sound of the next `ms`.
        async soundOver(ms) {
            await this.waitForSound(ms);
            return page.evaluate((span) => window.audioTaps.window(span), ms);
        },
        async close() {
            await context.close();
            if (own_server) {
                await server.close();
            }
        },
    };
}

// A folder with the page's sound device alone (sound_web.js, with the worklet and its modules from
// the built page `dist`) and the sound files given ({name in lib/: bytes}); the caller removes it.
export function soundDeviceFolder(dist, files) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'sarnwick-web-sound-page-'));
    fs.mkdirSync(path.join(folder, 'lib'));
    for (const file of ['sound_worklet.js', 'sarnwick_dsp.wasm', 'sarnwick_music.wasm']) {
        fs.copyFileSync(path.join(dist, file), path.join(folder, file));
    }
    fs.copyFileSync(
        path.join(here, '../../src/platform/web/sound_web.js'), path.join(folder, 'sound_web.js'));
    for (const [name, bytes] of Object.entries(files)) {
        fs.writeFileSync(path.join(folder, 'lib', name), bytes);
    }
    fs.writeFileSync(
        path.join(folder, 'index.html'),
        '<!doctype html><meta charset="utf-8"><title>sound</title>' +
            '<script src="sound_web.js"></script>');
    return folder;
}

// A sine of `hertz` for `seconds`, mono 16-bit WAV at 44.1 kHz, peaking at `amplitude`: a whole
// number of hertz over whole seconds loops without a click.
export const TONE_RATE = 44100;
export function toneWav(hertz, seconds, amplitude) {
    const frames = TONE_RATE * seconds;
    const data = Buffer.alloc(frames * 2);
    for (let i = 0; i < frames; ++i) {
        data.writeInt16LE(
            Math.round(32767 * amplitude * Math.sin((2 * Math.PI * hertz * i) / TONE_RATE)), 2 * i);
    }
    const header = Buffer.alloc(44);
    header.write('RIFF', 0);
    header.writeUInt32LE(36 + data.length, 4);
    header.write('WAVEfmt ', 8);
    header.writeUInt32LE(16, 16);
    header.writeUInt16LE(1, 20);
    header.writeUInt16LE(1, 22);
    header.writeUInt32LE(TONE_RATE, 24);
    header.writeUInt32LE(TONE_RATE * 2, 28);
    header.writeUInt16LE(2, 32);
    header.writeUInt16LE(16, 34);
    header.write('data', 36);
    header.writeUInt32LE(data.length, 40);
    return Buffer.concat([header, data]);
}
