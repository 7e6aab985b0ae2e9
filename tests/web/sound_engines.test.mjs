// The page's sound device driven directly, on test tones, in the browser: the engines are
// independent channel groups (music, world effects, battle effects) as on the native device.
//   node --test tests/web/sound_engines.test.mjs   (SARNWICK_WEB_DIST: the built page's folder)

import assert from 'node:assert/strict';
import fs from 'node:fs';
import {after, before, describe, it} from 'node:test';

import {openAudioPage, soundDeviceFolder, toneWav} from './audio_page.mjs';
import {launch} from './browsers.mjs';

const dist = process.env.SARNWICK_WEB_DIST ?? 'dist/web';

const AMPLITUDE = 0.25;
const TONE_RMS = AMPLITUDE / Math.SQRT2;

// The music streams loop less smoothly than the effects (an audio element seeks back), so theirs
// are long.
function makeFixture() {
    return soundDeviceFolder(dist, {
        'music one.wav': toneWav(220, 20, AMPLITUDE),
        'music two.wav': toneWav(330, 20, AMPLITUDE),
        'world.wav': toneWav(880, 1, AMPLITUDE),
        'battle.wav': toneWav(1320, 1, AMPLITUDE),
    });
}

const MUSIC = 0, WORLD = 1, BATTLE = 3;

describe('the engines of the page', () => {
    let browser, folder, page;
    before(async () => {
        browser = await launch();
        folder = makeFixture();
    });
    after(async () => {
        await browser.close();
        fs.rmSync(folder, {recursive: true, force: true});
    });

    // The music stream is what enters the worklet ("dry"); the effects are the rest of the output.
    async function measure() {
        const sound = await page.soundOver(300);
        return {music: sound.dry, effects: sound.diff};
    }
    const call = (name, ...args) =>
        page.page.evaluate((n, a) => window.SarnwickSound[n](...a), name, args);
    // Within 10 % of the wanted RMS; a wanted 0 is silence.
    const matches = (value, wanted) =>
        wanted === 0 ? value < 0.01 * TONE_RMS : Math.abs(value - wanted) < 0.1 * wanted;

    // Waits a few seconds at most for the sound to settle as wanted (a file that starts late, a
    // glide), then holds it to it: {music, effects} as multiples of one tone's RMS.
    async function expectSound(wanted, what) {
        let sound = null;
        for (const end = Date.now() + 5000; Date.now() < end;) {
            sound = await measure();
            if (Object.keys(wanted).every((k) => matches(sound[k], wanted[k] * TONE_RMS))) {
                return;
            }
        }
        assert.fail(`${what}: ${JSON.stringify(sound)}, wanted ${JSON.stringify(wanted)} times ${
            TONE_RMS}`);
    }

    it('stops and turns down each engine alone', async () => {
        // Catches: a stop or a volume that reaches another engine, the music stream not owned by
        // the engine that started it, a tracked sound's own volume not applied.
        page = await openAudioPage(browser, folder);
        try {
            await call('play', MUSIC, 1, 'lib/music one.wav', true, true);
            await page.page.press('x');
            await call('play', WORLD, 0, 'lib/world.wav', true, false);
            await call('play', BATTLE, 0, 'lib/battle.wav', true, false);
            await expectSound({music: 1, effects: Math.SQRT2}, 'music and two effects');
            await call('engineVolume', WORLD, 0.5);
            await expectSound({music: 1, effects: Math.sqrt(1.25)}, 'world effects at half');
            await call('stopEngine', BATTLE);
            await expectSound({music: 1, effects: 0.5}, 'battle effects stopped');
            await call('soundVolume', 1, 0.5);
            await call('engineVolume', MUSIC, 0.5);
            await expectSound({music: 0.25, effects: 0.5}, 'music at half of half');
            await call('stopEngine', MUSIC);
            await expectSound({music: 0, effects: 0.5}, 'music stopped');
            await call('stopEngine', WORLD);
            await expectSound({music: 0, effects: 0}, 'world effects stopped');
        } finally {
            await page.close();
        }
    });

    it('plays one music stream, whichever engine starts it', async () => {
        // Catches: two tracks playing over each other after a track change, an old track's late
        // file starting after the new one, a stop by an engine that does not own the stream.
        page = await openAudioPage(browser, folder);
        try {
            await page.page.press('x');
            await call('play', MUSIC, 1, 'lib/music one.wav', true, true);
            await call('play', 2, 2, 'lib/music two.wav', true, true);
            await expectSound({music: 1}, 'one stream');
            await call('stopEngine', MUSIC);
            await page.waitForSound(300);
            await expectSound({music: 1}, 'the stream of engine 2 after engine 0 stopped');
            await call('stopEngine', 2);
            await expectSound({music: 0}, 'stream stopped by its engine');
        } finally {
            await page.close();
        }
    });

    it('plays a looped effect whose file comes late, and leaves out a late one-off', async () => {
        // Catches: a place's looped sound left out for good because its file came later than an
        // effect may (a slow phone, a slow network), and a one-off sound played long after what
        // it goes with.
        page = await openAudioPage(browser, folder);
        try {
            await page.page.press('x');
            page.server.throttle(32 * 1024);  // each second of a tone takes nearly 3 s to come
            await call('play', BATTLE, 0, 'lib/battle.wav', false, false);
            await call('play', WORLD, 0, 'lib/world.wav', true, false);
            let loudest = 0;
            for (const end = Date.now() + 5000; Date.now() < end;) {
                loudest = Math.max(loudest, (await measure()).effects);
            }
            assert.ok(loudest < 1.2 * TONE_RMS, `the one-off played late: ${loudest}`);
            await expectSound({music: 0, effects: 1}, 'the looped effect alone');
        } finally {
            await page.close();
        }
    });
});
