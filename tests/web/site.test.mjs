// The site as a host serves it: after one visit it plays with the network gone, the music heard
// included, and a new build replaces it on the next visit; it installs as an app with the game's
// icon; opened from a file it says it must be served; a site missing the game's module says once
// that the game has stopped.

import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';

import {openAudioPage} from './audio_page.mjs';
import {launch} from './browsers.mjs';
import {screen_text, settle, type_keys, wait_for_text} from './game_page.mjs';
import {serve} from './static_server.mjs';

const DIST = process.env.SARNWICK_WEB_DIST ?? 'dist/web';
const SIGNAL = 0.02;  // well above silence: the title track plays at about -19 dBFS

// A copy of the built site to change.
function site_copy() {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'sarnwick-site-'));
    fs.cpSync(DIST, folder, {recursive: true});
    return folder;
}

// The caches the site's service worker names, read from its sw.js.
function caches_of(folder) {
    const worker = fs.readFileSync(path.join(folder, 'sw.js'), 'utf8');
    const caches = JSON.parse(worker.match(/^const CACHES = (\{[\s\S]*?\n\});$/m)[1]);
    return Object.fromEntries(Object.entries(caches).map(([part, {cache}]) => [part, cache]));
}

async function title_plays_music(game) {
    await wait_for_text(game.page, '1)Start Game');
    await settle(game.page);
    await type_keys(game.page, 'x');
    let loudest = 0;
    for (const end = Date.now() + 8000; Date.now() < end && loudest <= SIGNAL;) {
        loudest = Math.max(loudest, (await game.soundOver(250)).out);
    }
    return loudest > SIGNAL;
}

describe('the site', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser.close();
    });

    // Catches a service worker that stores too little to start offline (the game's module,
    // xterm.js), one that does not store the music heard or cannot answer the audio element's
    // ranges from it, and one that keeps serving an old build (no versioned caches, old ones left).
    it('plays offline after one visit and takes a new build on the next visit', async () => {
        const folder = site_copy();
        const server = await serve(folder);
        const game = await openAudioPage(browser, folder, server);
        try {
            await game.page.wait_for(() => navigator.serviceWorker.controller !== null);
            assert.ok(await title_plays_music(game), 'the title track online');
            await game.page.wait_for(
                async () => (await caches.match('lib/zan.mp3')) !== undefined);

            server.offline(true);
            await game.page.reload();
            assert.ok(await title_plays_music(game), 'the title track offline');
            assert.deepEqual(await game.errors(), []);

            server.offline(false);
            const old = caches_of(folder);
            fs.appendFileSync(path.join(folder, 'page.js'), '\nwindow.site_build = 2;\n');
            execFileSync(
                process.execPath,
                ['tools/web-caches.mjs', folder, 'src/platform/web/service_worker.js']);
            const now = caches_of(folder);
            assert.notEqual(now.page, old.page);
            assert.equal(now.music, old.music, 'the music is the same');
            await game.page.goto(server.url);
            await game.page.wait_for(() => window.site_build === 2, {timeout_ms: 20000});
            await settle(game.page);
            assert.deepEqual(
                (await game.page.evaluate(() => caches.keys())).sort(), Object.values(now).sort(),
                'the old build\'s caches are gone');
            assert.ok(
                await game.page.evaluate(
                    async () => (await caches.match('lib/zan.mp3')) !== undefined),
                'the music heard is kept');
        } finally {
            await game.close();
            await server.close();
            fs.rmSync(folder, {recursive: true, force: true});
        }
    });

    // Catches effects that are stored only once heard (the first footstep offline silent), and
    // effects fetched before the first key, which the page must not spend a first visit's bytes on.
    it('stores every effect at the first key: one never heard online sounds offline', async () => {
        const server = await serve(DIST);
        const game = await openAudioPage(browser, DIST, server);
        const effects =
            fs.readdirSync(path.join(DIST, 'lib')).filter((file) => file.endsWith('.wav'));
        try {
            await game.page.wait_for(() => navigator.serviceWorker.controller !== null);
            await settle(game.page);
            assert.deepEqual(
                game.soundsServed(), [], 'nothing of the sound before the first key');
            await type_keys(game.page, 'x');
            await game.page.wait_for(async (files) => {
                const stored = await Promise.all(files.map((file) => caches.match(`lib/${file}`)));
                return stored.every((response) => response !== undefined);
            }, {timeout_ms: 20000, args: [effects]});

            server.offline(true);
            await game.page.reload();
            await settle(game.page);
            const decoded = await game.page.evaluate(async (files) => {
                const context = new OfflineAudioContext(1, 1, 44100);
                const seconds = [];
                for (const file of files) {
                    const response = await fetch(`lib/${encodeURIComponent(file)}`);
                    const sound = await context.decodeAudioData(await response.arrayBuffer());
                    seconds.push(sound.duration);
                }
                return seconds;
            }, effects);
            assert.equal(decoded.length, effects.length);
            assert.ok(decoded.every((seconds) => seconds > 0), JSON.stringify(decoded));
        } finally {
            await game.close();
            await server.close();
        }
    });

    // Catches a manifest the browser refuses (missing icon sizes, no start URL), icons that are
    // not made, and a favicon that is not the game's.
    it('installs as an app with the game\'s icon', async () => {
        // Browsers install nothing from a private window, which every other context is.
        const server = await serve(DIST);
        const page = await (await browser.default_context()).new_tab();
        try {
            await page.goto(server.url);
            await settle(page);
            await page.wait_for(() => navigator.serviceWorker.controller !== null);
            // Chromium says what keeps it from installing the site; Firefox and WebKit's
            // automation have no such question, and there the manifest is read as the page
            // links it.
            const install = await page.installability();
            if (install !== null) {
                assert.deepEqual(install.errors, []);
            }
            const manifest = install?.manifest ?? await page.evaluate(async () => {
                const link = document.querySelector('link[rel="manifest"]');
                return (await fetch(link.href)).json();
            });
            assert.equal(manifest.name, 'Sarnwick');
            assert.equal(manifest.display, 'standalone');
            for (const [file, size] of [['sarnwick-192.png', 192], ['sarnwick-512.png', 512]]) {
                const png = fs.readFileSync(path.join(DIST, file));
                assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [size, size], file);
                assert.ok(manifest.icons.some((icon) => icon.src === file), file);
            }
            assert.ok(manifest.icons.some((icon) => icon.src === 'sarnwick.svg'));
            assert.equal(
                await page.evaluate(
                    () => document.querySelector('link[rel="icon"]').getAttribute('href')),
                'sarnwick.svg');
            assert.equal(
                fs.readFileSync(path.join(DIST, 'sarnwick.svg'), 'utf8'),
                fs.readFileSync('packaging/sarnwick.svg', 'utf8'));
        } finally {
            await page.close();
            await server.close();
        }
    });

    // Catches a blank console (the game's fetches failing in silence) where a player opened the
    // page from the folder.
    it('says it must be served when opened from a file', async () => {
        const context = await browser.new_context();
        try {
            const page = await context.new_tab();
            await page.goto('file://' + path.resolve(DIST, 'index.html'));
            const shown = await page.evaluate(() => {
                const notice = document.getElementById('served-only');
                return notice.hidden ? '' : notice.innerText;
            });
            assert.match(shown, /must be served/);
            assert.match(shown, /make play-web/);
            assert.match(shown, /any static web server/);
            assert.equal(await page.evaluate(() => document.getElementById('play').hidden), true);
        } finally {
            await context.close();
        }
    });

    // Catches the error told twice (each failed step of the module's start told on its own).
    it('tells once that the game has stopped when its module is missing', async () => {
        const folder = site_copy();
        fs.rmSync(path.join(folder, 'sarnwick.wasm'));
        const server = await serve(folder);
        const context = await browser.new_context();
        try {
            const page = await context.new_tab();
            await page.goto(server.url);
            await page.wait_for(
                () => !document.getElementById('ended').hidden, {timeout_ms: 20000});
            await new Promise((resolve) => setTimeout(resolve, 500));
            const screen = await screen_text(page);
            assert.equal(screen.split('The game has stopped on an error.').length - 1, 1, screen);
        } finally {
            await context.close();
            await server.close();
            fs.rmSync(folder, {recursive: true, force: true});
        }
    });
});
