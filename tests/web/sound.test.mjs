// The sound of the web build in the browser, as a player meets it: nothing before the first
// key, then the title track; the echo and reverb options change what reaches the speakers; with
// the sound files missing the game plays on in silence.
//   node --test tests/web/sound.test.mjs   (SARNWICK_WEB_DIST: the built page's folder)

import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';

import {openAudioPage} from './audio_page.mjs';
import {launch} from './browsers.mjs';
import {screen_text, type_keys, wait_for_text} from './game_page.mjs';

const DIST = process.env.SARNWICK_WEB_DIST ?? 'dist/web';

// Well above silence: the title track plays at about -19 dBFS.
const SIGNAL = 0.02;

// Waits until the speakers carry a signal; gives the last measure.
async function waitForSignal(game, ms = 8000) {
    let sound = null;
    for (const end = Date.now() + ms; Date.now() < end;) {
        sound = await game.soundOver(250);
        if (sound.out > SIGNAL) {
            break;
        }
    }
    return sound;
}

// The title menu, then a first key the menu ignores.
async function titleAfterFirstKey(game) {
    await wait_for_text(game.page, '1)Start Game');
    await type_keys(game.page, 'x');
    assert.ok((await waitForSignal(game)).out > SIGNAL, 'the title track should play');
}

describe('sound in the browser', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser.close();
    });

    it('starts the title track at the first key, not before', async () => {
        // Catches: audio started before a gesture (the browser refuses it, so the music never
        // starts), a track asked for before the first key dropped instead of started then, a file
        // not found, sound files fetched before the first key (a slow first page).
        const game = await openAudioPage(browser, DIST);
        try {
            await wait_for_text(game.page, '1)Start Game');
            const before = await game.soundOver(1000);
            assert.equal(before.out, 0, 'nothing may sound before the first key');
            assert.deepEqual(game.soundsServed(), [], 'no sound file is fetched before it');
            await type_keys(game.page, 'x');
            const sound = await waitForSignal(game);
            assert.ok(sound.out > SIGNAL, `the title track should play: RMS ${sound.out}`);
            assert.ok(sound.dry > SIGNAL, 'the music should go through the effects worklet');
            assert.deepEqual(
                [...new Set(await game.soundRequests())], ['/lib/zan.mp3'],
                'only the title track, when asked for');
            assert.deepEqual(await game.errors(), []);
        } finally {
            await game.close();
        }
    });

    // Catches: an effect that does not reach the music (worklet missing or bypassed, settings not
    // passed on), one that cannot be turned off again, the DSP not running at all.
    for (const effect of [{name: 'Echo', key: '1'}, {name: 'Reverb', key: '2'}]) {
        it(`${effect.name} on changes the music, off gives it back dry`, async () => {
            const game = await openAudioPage(browser, DIST);
            try {
                await titleAfterFirstKey(game);
                await game.waitForSound(1000);  // past the track's fade-in, which the worklet makes
                const dry = await game.soundOver(1000);
                assert.ok(
                    dry.diff < 0.01 * dry.dry,
                    `without effects the music passes unchanged: ${JSON.stringify(dry)}`);

                await type_keys(game.page, `31${effect.key}`);
                await wait_for_text(game.page, `${effect.name} On.`);
                await game.waitForSound(1200);  // past the first echo and the reverb's build-up
                const wet = await game.soundOver(1500);
                assert.ok(
                    wet.diff > 0.2 * wet.dry,
                    `${effect.name} should change the music: ${JSON.stringify(wet)}`);

                await type_keys(game.page, `31${effect.key}`);
                await wait_for_text(game.page, `${effect.name} Off.`);
                await game.waitForSound(500);
                const back = await game.soundOver(1000);
                assert.ok(
                    back.diff < 0.01 * back.dry, `${effect.name} off: ${JSON.stringify(back)}`);
            } finally {
                await game.close();
            }
        });
    }

    it('ends the music with the game, and starts it with the next one', async () => {
        // Catches: music playing on after Esc has ended the game; a game started again on the
        // same page that stays silent until some later key.
        const game = await openAudioPage(browser, DIST);
        try {
            await titleAfterFirstKey(game);
            await type_keys(game.page, '\x1b');
            await game.page.wait_for(() => !document.getElementById('ended').hidden);
            await game.waitForSound(300);
            assert.equal((await game.soundOver(1000)).out, 0, 'silence once the game has ended');
            await game.page.click('#start-again');
            await wait_for_text(game.page, '1)Start Game');
            assert.ok((await waitForSignal(game)).out > SIGNAL, 'the new game plays its music');
        } finally {
            await game.close();
        }
    });

    it('plays on in silence when the sound files are missing', async () => {
        // Catches: a missing file that stops the game, an error on the player's screen or thrown in
        // the page, a missing file that still makes noise.
        const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'sarnwick-web-no-sounds-'));
        fs.cpSync(DIST, folder, {recursive: true, filter: (file) => !/\.(mp3|wav)$/i.test(file)});
        const game = await openAudioPage(browser, folder);
        try {
            await wait_for_text(game.page, '1)Start Game');
            await type_keys(game.page, 'x311');
            await wait_for_text(game.page, 'Echo On.');
            assert.equal((await game.soundOver(1500)).out, 0);
            assert.deepEqual(await game.errors(), []);
            assert.ok(game.soundsServed().length > 0, 'the game should have asked for its sounds');
            assert.doesNotMatch(await screen_text(game.page), /error|fail|missing|cannot|unable/i);
            await type_keys(game.page, '1');
            await wait_for_text(game.page, 'Enter your name:');
        } finally {
            await game.close();
            fs.rmSync(folder, {recursive: true, force: true});
        }
    });
});
