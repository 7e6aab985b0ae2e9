// The page on a phone: the whole 80 by 25 console in view upright and on its side, the keypad in
// the room left, and a new game played to its first save with the keypad alone. On a desktop
// with a mouse the keypad is not there.

import assert from 'node:assert/strict';
import {before, test} from 'node:test';

import {game_page, prompt, screen_text, settle, snapshot} from './game_page.mjs';

const MAP_SHOWN = '5)Options  ===============';
const PAUSE = 'Press any key to continue . . .';
// The smallest key a thumb hits reliably.
const THUMB_PX = 44;

const game = game_page();
let page;
before(async () => {
    page = await game.ready;
});

async function open_as(width, height, touch) {
    await game.set_window(width, height, {touch});
    await page.goto(game.url);
    await settle(page);
}

// Catches columns cut off or scrolled inside the console, rows pushed below the window, a keypad
// too small for a thumb or outside the window, and a keypad on a desktop.
test('the console fits whole beside a thumb-sized keypad on touch screens only', async () => {
    const screens = [
        // width, height, touch
        [390, 844, true],
        [844, 390, true],
        [1280, 800, false],
    ];
    for (const [width, height, touch] of screens) {
        await open_as(width, height, touch);
        const layout = await page.evaluate(() => {
            const box = (element) => element.getBoundingClientRect().toJSON();
            const pad = document.getElementById('keypad');
            const keys = [...pad.querySelectorAll('button')].map(box);
            const holder = document.getElementById('terminal');
            return {
                columns: terminal.cols,
                screen: box(document.querySelector('.xterm-screen')),
                scrolls: holder.scrollWidth > holder.clientWidth ||
                    document.documentElement.scrollWidth > window.innerWidth,
                view: [window.innerWidth, window.innerHeight],
                pad: pad.hidden ? null : box(pad),
                smallest_key: Math.min(...keys.map((key) => Math.min(key.width, key.height))),
            };
        });
        const at = `${width}x${height}: ${JSON.stringify(layout)}`;
        assert.equal(layout.columns, 80, at);
        assert.deepEqual(layout.view, [width, height], at);
        assert.ok(!layout.scrolls, at);
        assert.ok(layout.screen.left >= 0 && layout.screen.right <= width, at);
        assert.ok(layout.screen.top >= 0 && layout.screen.bottom <= height, at);
        assert.equal(layout.pad !== null, touch, at);
        if (touch) {
            assert.ok(layout.pad.right <= width && layout.pad.bottom <= height, at);
            assert.ok(layout.smallest_key >= THUMB_PX, at);
        }
    }
});

const KEY_NAMES = {
    '\r': 'ent',
    ' ': 'sp',
    '\x1b': 'esc',
    '\x7f': 'bs'
};

// Taps the keypad's keys for `keys` (characters, or a key's own name in braces: "{up}", "{dn}"),
// then waits until the game waits again; returns the prompt it waits at.
async function tap(keys) {
    for (const [, arrow, key] of keys.matchAll(/\{(\w+)\}|(.)/gs)) {
        const name = arrow ?? KEY_NAMES[key] ?? (/[0-9]/.test(key) ? `k${key}` : `l${key}`);
        await page.tap(`#keypad button[data-key="${name}"]`);
    }
    await settle(page, 30000);
    return prompt(page);
}

async function step(keys) {
    const at = await tap(keys);
    assert.ok(at.includes(MAP_SHOWN.trimEnd()), `after ${keys}: ${at}\n${await screen_text(page)}`);
}

// Catches a keypad key that sends another key's bytes, one tap read as two keys (an arrow as Esc
// and letters), a keypad that needs the console's focus (and so the soft keyboard over it), a save
// that the keypad cannot reach or that does not outlive a reload, and a load that differs from the
// save; upright and on its side, as a phone's browser (Safari's WebKit on every iPhone) plays it.
for (const [width, height] of [[390, 844], [844, 390]]) {
    test(`${width}x${height}: a new game, ten steps, a save, a reload and a load by taps`,
         async () => {
        await open_as(width, height, true);
        await page.evaluate(() => window.localStorage.clear());
        assert.ok((await tap('1')).endsWith('Enter your name:'));
        assert.ok((await tap('wadis\x7fo\r')).includes('2)Wizard'));
        await tap('1');
        let screen = await screen_text(page);
        assert.ok(screen.includes(' South Mirth ') && screen.includes('Level: 1 Warrior'), screen);
        assert.ok(screen.includes('*╠═i══┼*'), screen);

        await step('w');
        await step('{up}');
        assert.ok(
            (await screen_text(page)).includes('*⌂*i****'), 'one tap of the arrow is one step');
        await step('w');
        let at = await tap('w');
        for (let pauses = 0; pauses < 40 && !at.includes(MAP_SHOWN.trimEnd()); ++pauses) {
            assert.ok(at.startsWith(PAUSE), at);
            at = await tap(' ');
        }
        for (const key of ['s', '{dn}', 's', 'd', '{rt}', 'd']) {
            await step(key);
        }
        assert.ok((await screen_text(page)).includes(' South Mirth Church '));

        await tap('5');
        assert.ok((await tap('3')).endsWith('Save which slot? Slot 1 or Slot 2?'));
        assert.ok((await tap('1')).startsWith(PAUSE));
        assert.ok((await screen_text(page)).includes('Game Saved.'));
        await step(' ');
        assert.ok(
            await page.evaluate(() => SaveSlots.read('sav1.sv')?.length > 0), 'slot 1 holds it');
        const map = await snapshot(page);

        await page.reload();
        await settle(page);
        assert.ok((await tap('2')).endsWith('Load which slot? Slot 1 or Slot 2?'));
        assert.ok((await tap('1')).startsWith(PAUSE));
        assert.ok((await screen_text(page)).includes('Game Loaded'));
        await step(' ');
        assert.equal(await snapshot(page), map, 'the map and status bar after the load');
        assert.ok(
            await page.evaluate(() => document.activeElement !== terminal.textarea),
            'the keypad never opened the soft keyboard');
        assert.match(await page.title(), /Sarnwick/);
    });
}
