// The music stream of the page's sound device decoded from its MP3 file in the audio worklet, in
// the browser: the same sound as the browser's own decoding of the file, at the context's
// rate; a loop that goes round without a seam; damaged files that stay silent; a track stopped or
// changed while its file is still coming stops its download.
//   node --test tests/web/sound_music.test.mjs   (SARNWICK_WEB_DIST: the built page's folder)

import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';
import {fileURLToPath} from 'node:url';

import {openAudioPage, soundDeviceFolder, toneWav} from './audio_page.mjs';
import {launch} from './browsers.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const dist = process.env.SARNWICK_WEB_DIST ?? 'dist/web';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const SIGNAL = 0.02;
const MUSIC = 0;

// A sine of whole cycles in one second, mono 16-bit WAV at 44.1 kHz, encoded by lame as the
// soundtrack is (its LAME tag names the encoder's delay and padding): looped without those, it
// goes round without a seam.
const TONE_HZ = 441;
const TONE_AMPLITUDE = 0.25;
function toneMp3() {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'sarnwick-web-tone-'));
    try {
        fs.writeFileSync(path.join(work, 'tone.wav'), toneWav(TONE_HZ, 1, TONE_AMPLITUDE));
        const lame = spawnSync('lame', ['--quiet', '-b', '128', 'tone.wav', 'tone.mp3'], {cwd: work});
        assert.equal(lame.status, 0, `lame: ${lame.stderr}`);
        return fs.readFileSync(path.join(work, 'tone.mp3'));
    } finally {
        fs.rmSync(work, {recursive: true, force: true});
    }
}

const title = fs.readFileSync(path.join(here, '../../lib/zan.mp3'));

// Run in the page before its scripts: the media elements that start playing are counted.
const COUNT_ELEMENTS = `
    window.elementsPlayed = 0;
    const play = HTMLMediaElement.prototype.play;
    HTMLMediaElement.prototype.play = function() {
        window.elementsPlayed += 1;
        return play.call(this);
    };`;
// A device whose output runs at another rate than the files'.
const contextAt = (rate) => `
    window.AudioContext = class extends AudioContext {
        constructor(options) { super({...options, sampleRate: ${rate}}); }
    };`;
const NO_WORKLET = 'delete window.AudioWorkletNode;';

// Where in the file's decoding (the two channels' mean) `heard` fits best, searched over the
// first `seconds`: the RMS of their difference there over the RMS of what was heard.
function fitInPage(url, rate, heard, seconds) {
    return (async () => {
        const bytes = await (await fetch(url)).arrayBuffer();
        const buffer = await new OfflineAudioContext(2, 1, rate).decodeAudioData(bytes);
        const l = buffer.getChannelData(0), r = buffer.getChannelData(1);
        const end = Math.min(l.length, Math.round(seconds * rate) + heard.length);
        const mean = new Float32Array(end);
        for (let i = 0; i < end; ++i) {
            mean[i] = 0.5 * (l[i] + r[i]);
        }
        // A short probe finds the place, the whole of what was heard is compared there.
        const probe = heard.slice(heard.length - 2048);
        const at = heard.length - probe.length;
        let best = -Infinity, lag = 0;
        for (let p = 0; p + at + probe.length <= end; ++p) {
            let xy = 0, yy = 0;
            for (let i = 0; i < probe.length; ++i) {
                const y = mean[p + at + i];
                xy += probe[i] * y;
                yy += y * y;
            }
            const score = yy > 0 ? xy / Math.sqrt(yy) : -Infinity;
            if (score > best) {
                best = score;
                lag = p;
            }
        }
        let diff = 0, power = 0;
        for (let i = 0; i < heard.length; ++i) {
            diff += (heard[i] - mean[lag + i]) ** 2;
            power += heard[i] ** 2;
        }
        return Math.sqrt(diff / power);
    })();
}

describe('the music decoded in the worklet', () => {
    let browser, folder, tone;
    before(async () => {
        browser = await launch();
        tone = toneMp3();
        folder = soundDeviceFolder(dist, {
            'title.mp3': title,
            'tone.mp3': tone,
            'cut.mp3': title.subarray(0, 48000),
            'noise.mp3': Buffer.from(Array.from({length: 65536}, (_, i) => (i * 7919) % 251)),
        });
    });
    after(async () => {
        await browser.close();
        fs.rmSync(folder, {recursive: true, force: true});
    });

    async function open(scripts = []) {
        const page = await openAudioPage(browser, folder, null, [COUNT_ELEMENTS, ...scripts]);
        page.call = (name, ...args) =>
            page.page.evaluate((n, a) => window.SarnwickSound[n](...a), name, args);
        page.play = async (file, looped = true) => {
            await page.call('play', MUSIC, 1, `lib/${file}`, looped, true);
            await page.page.press('x');
        };
        page.waitForMusic = async () => {
            for (const end = Date.now() + 8000; Date.now() < end;) {
                const sound = await page.soundOver(250);
                if (sound.out > SIGNAL) {
                    return sound;
                }
            }
            return page.soundOver(250);
        };
        return page;
    }

    // Catches: a decoder that is not used (an element plays instead), frames decoded wrongly or
    // out of order, channels swapped or dropped, a rate not converted for the device (the music
    // off pitch), a fallback without worklets that stays silent.
    for (const row of [
        {name: 'at the files\' rate', rate: 44100, worst: 0.01},
        {name: 'on a device at 48 kHz', rate: 48000, worst: 0.05},
        {name: 'from an element without audio worklets', scripts: [NO_WORKLET], element: true},
    ]) {
        it(`plays an MP3 track as the file sounds, ${row.name}`, async () => {
            const scripts = row.rate ? [contextAt(row.rate)] : row.scripts;
            const page = await open(scripts);
            try {
                await page.play('title.mp3');
                const sound = await page.waitForMusic();
                assert.ok(sound.out > SIGNAL, `the track should play: ${JSON.stringify(sound)}`);
                const played = await page.page.evaluate(() => window.elementsPlayed);
                assert.equal(played > 0, !!row.element, `elements played: ${played}`);
                if (row.rate) {
                    await page.waitForSound(1500);
                    const heard = await page.page.evaluate(() => window.audioTaps.dryFrames(500));
                    const off = await page.page.evaluate(fitInPage, 'lib/title.mp3', row.rate,
                                                          heard, 12);
                    assert.ok(off < row.worst, `difference to the file's decoding: ${off}`);
                }
                assert.deepEqual(await page.errors(), []);
            } finally {
                await page.close();
            }
        });
    }

    it('goes round a looped track without a seam', async () => {
        // Catches: a gap or a click where the loop joins (the encoder's delay and padding
        // played, or cut by the wrong amount), a loop that does not go round at all.
        const page = await open();
        try {
            await page.play('tone.mp3');
            await page.waitForMusic();
            await page.waitForSound(1500);
            const heard = await page.page.evaluate(() => window.audioTaps.dryFrames(1500));
            assert.equal(heard.length, Math.round(1.5 * 44100));
            // A sine at w: x[n-1] + x[n+1] = 2 cos(w) x[n]; a click or a jump breaks it.
            const c = 2 * Math.cos((2 * Math.PI * TONE_HZ) / 44100);
            let worst = 0;
            for (let n = 1; n + 1 < heard.length; ++n) {
                worst = Math.max(worst, Math.abs(heard[n - 1] + heard[n + 1] - c * heard[n]));
            }
            assert.ok(worst < 0.05 * TONE_AMPLITUDE, `the worst break in the sine: ${worst}`);
            // A gap, even one that fades out and in, shows in the level over each cycle.
            const cycle = 44100 / TONE_HZ;
            const levels = [];
            for (let at = 0; at + cycle <= heard.length; at += cycle / 2) {
                const part = heard.slice(at, at + cycle);
                levels.push(Math.sqrt(part.reduce((sum, x) => sum + x * x, 0) / cycle));
            }
            const wanted = TONE_AMPLITUDE / Math.SQRT2;
            const lowest = Math.min(...levels), highest = Math.max(...levels);
            assert.ok(lowest > 0.8 * wanted && highest < 1.2 * wanted,
                      `levels over a cycle from ${lowest} to ${highest}`);
        } finally {
            await page.close();
        }
    });

    // Catches: a damaged file that throws in the page or the worklet, makes noise, or hangs the
    // worklet looking for frames; a file cut short that does not play what it has.
    for (const row of [
        {file: 'noise.mp3', what: 'bytes that are no MP3', sounds: false},
        {file: 'missing.mp3', what: 'a missing file', sounds: false},
        {file: 'cut.mp3', what: 'a file cut short', sounds: true},
    ]) {
        it(`stays quiet on ${row.what}, with no error`, async () => {
            const page = await open();
            try {
                await page.play(row.file);
                if (row.sounds) {
                    assert.ok((await page.waitForMusic()).out > SIGNAL, 'what came should play');
                } else {
                    await page.waitForSound(500);
                    assert.equal((await page.soundOver(1500)).out, 0);
                }
                assert.deepEqual(await page.errors(), []);
                assert.equal(await page.page.evaluate(() => window.elementsPlayed), 0);
            } finally {
                await page.close();
            }
        });
    }

    // Catches: a download that goes on after its track was stopped or replaced (the bandwidth of
    // a track nobody hears), the old track's bytes reaching the new track's decoder.
    for (const row of [
        {how: 'stopped', act: (page) => page.call('stopEngine', MUSIC), sounds: false},
        {
            how: 'changed',
            act: (page) => page.call('play', MUSIC, 2, 'lib/tone.mp3', true, true),
            sounds: true,
        },
    ]) {
        it(`stops the download of a track ${row.how} while it comes`, async () => {
            const page = await open();
            try {
                page.server.throttle(64 * 1024);
                await page.play('title.mp3');
                assert.ok((await page.waitForMusic()).out > SIGNAL, 'the track should start');
                await row.act(page);
                await sleep(1000);
                assert.deepEqual(page.server.cut_off, ['/lib/title.mp3'],
                                 'the title track\'s download should be cut off, and only it');
                const sound = await page.soundOver(500);
                assert.equal(sound.out > SIGNAL, row.sounds, JSON.stringify(sound));
                if (row.sounds) {
                    // The new track is the tone alone: its pure sine, nothing of the old track.
                    // It comes over the slowed network and fades in, in the sound's own time,
                    // which a busy machine renders slower than the clock: its level is waited for.
                    const level = async () => {
                        await page.waitForSound(300);
                        const heard =
                            await page.page.evaluate(() => window.audioTaps.dryFrames(300));
                        return Math.sqrt(heard.reduce((sum, x) => sum + x * x, 0) / heard.length);
                    };
                    const steady = (rms) => Math.abs(rms - TONE_AMPLITUDE / Math.SQRT2) < 0.02;
                    let rms = await level();
                    for (const end = Date.now() + 10000; !steady(rms) && Date.now() < end;) {
                        rms = await level();
                    }
                    assert.ok(steady(rms), `RMS ${rms}`);
                }
                assert.deepEqual(await page.errors(), []);
            } finally {
                await page.close();
            }
        });
    }
});
