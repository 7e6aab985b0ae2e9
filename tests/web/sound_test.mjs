// The sound of the web build in headless Chromium, as a player meets it: nothing before the first
// key, then the title track; the echo and reverb options change what reaches the speakers; with
// the sound files missing the game plays on in silence.
//   node --test tests/web/sound_test.mjs   (SARNWICK_WEB_DIST: the built page's folder)

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';
import {fileURLToPath} from 'node:url';

import {openPage, startBrowser} from './sound_harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const dist = process.env.SARNWICK_WEB_DIST || path.join(here, '../../dist/web');
const taps = fs.readFileSync(path.join(here, 'audio_taps.js'), 'utf8');

// Well above silence: the title track plays at about -19 dBFS.
const SIGNAL = 0.02;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function soundOver(page, ms) {
    await sleep(ms);
    return page.evaluate((window_ms) => window.audioTaps.window(window_ms), ms);
}

// Waits until the speakers carry a signal; gives the last measure.
async function waitForSignal(page, ms = 8000) {
    let sound = null;
    for (const end = Date.now() + ms; Date.now() < end;) {
        sound = await soundOver(page, 250);
        if (sound.out > SIGNAL) {
            break;
        }
    }
    return sound;
}

describe('sound in the browser', () => {
    let browser;
    before(async () => {
        browser = await startBrowser();
    });
    after(async () => {
        await browser.close();
    });

    it('starts the title track at the first key, not before', async () => {
        // Catches: audio started before a gesture (the browser refuses it, so the music never
        // starts), a track asked for before the first key dropped instead of started then, a file
        // not found.
        const game = await openPage(browser, dist, {beforeScripts: taps});
        try {
            await game.waitForText('1)Start Game');
            const before = await soundOver(game.page, 1000);
            assert.equal(before.out, 0, 'nothing may sound before the first key');
            await game.press('x');
            const sound = await waitForSignal(game.page);
            assert.ok(sound.out > SIGNAL, `the title track should play: RMS ${sound.out}`);
            assert.ok(sound.dry > SIGNAL, 'the music should go through the effects worklet');
        } finally {
            await game.close();
        }
    });

    // Catches: an effect that does not reach the music (worklet missing or bypassed, settings not
    // passed on), one that cannot be turned off again, the DSP not running at all.
    for (const effect of [{name: 'Echo', key: '1'}, {name: 'Reverb', key: '2'}]) {
        it(`${effect.name} on changes the music, off gives it back dry`, async () => {
            const game = await openPage(browser, dist, {beforeScripts: taps});
            try {
                await game.waitForText('1)Start Game');
                await game.press('x');
                assert.ok((await waitForSignal(game.page)).out > SIGNAL);
                await sleep(1000);  // past the track's fade-in, which the worklet makes
                const dry = await soundOver(game.page, 1000);
                assert.ok(
                    dry.diff < 0.01 * dry.dry,
                    `without effects the music passes unchanged: ${JSON.stringify(dry)}`);

                await game.keys('3', '1', effect.key);
                await game.waitForText(`${effect.name} On.`);
                await sleep(1200);  // past the first echo and the reverb's build-up
                const wet = await soundOver(game.page, 1500);
                assert.ok(
                    wet.diff > 0.2 * wet.dry,
                    `${effect.name} should change the music: ${JSON.stringify(wet)}`);

                await game.keys('3', '1', effect.key);
                await game.waitForText(`${effect.name} Off.`);
                await sleep(300);
                const back = await soundOver(game.page, 1000);
                assert.ok(
                    back.diff < 0.01 * back.dry, `${effect.name} off: ${JSON.stringify(back)}`);
            } finally {
                await game.close();
            }
        });
    }

    it('plays on in silence when the sound files are missing', async () => {
        // Catches: a missing file that stops the game, an error on the player's screen or thrown in
        // the page, a missing file that still makes noise.
        const game = await openPage(browser, dist, {beforeScripts: taps, withoutSounds: true});
        try {
            await game.waitForText('1)Start Game');
            await game.press('x');
            await game.keys('3', '1', '1');
            await game.waitForText('Echo On.');
            const sound = await soundOver(game.page, 1500);
            assert.equal(sound.out, 0);
            assert.deepEqual(game.pageErrors, []);
            assert.ok(game.soundRequests > 0, 'the game should have asked for its sounds');
            assert.doesNotMatch(await game.text(), /error|fail|missing|cannot|unable/i);
        } finally {
            await game.close();
        }
    });
});
