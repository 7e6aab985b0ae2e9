// The page on a phone: the whole 80 by 25 console in view upright and on its side, the keypad in
// the room left, every control big enough for a thumb, and a new game played to its first save
// with the keypad alone. On a desktop with a mouse the keypad is not there.

import assert from 'node:assert/strict';
import {before, test} from 'node:test';

import {cannot} from './browsers.mjs';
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

// Every control a player can touch now, each with the box that takes the touch (a checkbox's is
// its label), and the keypad's keys with how far their label runs past them.
function controls() {
    return page.evaluate(() => [...document.querySelectorAll('button, select, input')]
        .filter((control) => control.getClientRects().length > 0)
        .map((control) => {
            const box = (control.closest('label') ?? control).getBoundingClientRect();
            const label = document.createRange();
            label.selectNodeContents(control);
            const text = label.getBoundingClientRect();
            const own = control.getBoundingClientRect();
            return {
                name: control.dataset.key ?? control.id,
                width: box.width,
                height: box.height,
                cut: control.tagName !== 'BUTTON' ? 0 :
                    Math.max(own.left - text.left, text.right - own.right, 0),
                rect: own.toJSON(),
            };
        }));
}

// The least distance between two boxes (0 when they touch).
function apart(a, b) {
    const dx = Math.max(0, a.left - b.right, b.left - a.right);
    const dy = Math.max(0, a.top - b.bottom, b.top - a.bottom);
    return Math.hypot(dx, dy);
}

// Phones upright and on their side: the small Android, the iPhone 8, the iPhone 14, the Pixel 7.
const PHONES = [[360, 640], [375, 667], [390, 844], [412, 915]];

// Catches a control or key under a thumb's size (the slot list, the save buttons, the reader's
// checkbox, "Start again", a keypad five keys too wide for the room on its side), a key's label
// cut off ("Space", "Enter"), and Esc, which ends the game at the title, within a slip of a digit.
test('every control and key takes a thumb, with its label whole, on phones both ways', async () => {
    for (const [short, long] of PHONES) {
        for (const [width, height] of [[short, long], [long, short]]) {
            await open_as(width, height, true);
            await page.tap('#keypad button[data-key="esc"]');
            await page.wait_for(() => !document.getElementById('ended').hidden);
            const shown = await controls();
            const at = `${width}x${height}`;
            const expected = ['slot', 'download-save', 'upload-save', 'reader-text',
                              'start-again', 'esc', 'k1', 'sp', 'ent'];
            for (const name of expected) {
                assert.ok(shown.some((control) => control.name === name), `${name} at ${at}`);
            }
            for (const control of shown) {
                const {rect, ...seen} = control;
                assert.ok(control.width >= THUMB_PX && control.height >= THUMB_PX,
                          `${at}: ${JSON.stringify(seen)}`);
                assert.ok(control.cut <= 0.5, `${at}: the label is cut: ${JSON.stringify(seen)}`);
            }
            const esc = shown.find((control) => control.name === 'esc').rect;
            for (const digit of shown.filter((control) => /^k\d$/.test(control.name))) {
                assert.ok(apart(esc, digit.rect) >= THUMB_PX, `Esc beside ${digit.name} at ${at}`);
            }
        }
    }
});

// Catches columns cut off or scrolled inside the console, rows pushed below the window, a keypad
// outside the window, a keypad on a desktop, text on a phone held upright too small to read with
// nothing said about the larger text on its side (or a note that is not true there), and a page
// that undoes the player's pinch zoom by fitting the console anew.
test('the console fits whole beside the keypad, and small text says the phone can turn',
     async () => {
    const screens = [
        ...PHONES.flatMap(([short, long]) => [[short, long, true], [long, short, true]]),
        [1280, 800, false],
    ];
    const fonts = new Map();
    const notes = new Map();
    for (const [width, height, touch] of screens) {
        await open_as(width, height, touch);
        const layout = await page.evaluate(() => {
            const box = (element) => element.getBoundingClientRect().toJSON();
            const pad = document.getElementById('keypad');
            const holder = document.getElementById('terminal');
            const note = document.getElementById('turn-note');
            return {
                columns: terminal.cols,
                font: terminal.options.fontSize,
                screen: box(document.querySelector('.xterm-screen')),
                scrolls: holder.scrollWidth > holder.clientWidth ||
                    document.documentElement.scrollWidth > window.innerWidth,
                view: [window.innerWidth, window.innerHeight],
                pad: pad.hidden ? null : box(pad),
                note: note.hidden ? null : {...box(note), text: note.textContent},
            };
        });
        const at = `${width}x${height}: ${JSON.stringify(layout)}`;
        fonts.set(`${width}x${height}`, layout.font);
        notes.set(`${width}x${height}`, layout.note !== null);
        assert.equal(layout.columns, 80, at);
        assert.deepEqual(layout.view, [width, height], at);
        assert.ok(!layout.scrolls, at);
        assert.ok(layout.screen.left >= 0 && layout.screen.right <= width, at);
        assert.ok(layout.screen.top >= 0 && layout.screen.bottom <= height, at);
        assert.equal(layout.pad !== null, touch, at);
        if (touch) {
            assert.ok(layout.pad.right <= width && layout.pad.bottom <= height, at);
        }
        if (layout.note !== null) {
            assert.ok(touch && height > width && layout.font < 9, at);
            assert.match(layout.note.text, /side for larger text/, at);
            assert.ok(layout.note.top >= layout.screen.bottom, `the note under the console: ${at}`);
            assert.ok(layout.note.bottom <= layout.pad.top, `the note above the keypad: ${at}`);
        }
    }
    // Said wherever it is true, and nowhere else.
    for (const [short, long] of PHONES) {
        const [upright, side] = [fonts.get(`${short}x${long}`), fonts.get(`${long}x${short}`)];
        assert.equal(notes.get(`${short}x${long}`), upright < 9 && side > upright,
                     `${short}x${long}: ${upright} px upright, ${side} on its side`);
    }
    assert.ok(notes.get('390x844'), 'the iPhone 14 upright');
    // Firefox's fonts are a pixel taller at 11 px (their ascent rounds up): 25 of its rows take
    // 350 px there, more than the 390 px phone's side has.
    assert.ok(fonts.get('844x390') >= (page.engine === 'firefox' ? 10 : 11),
              `the iPhone 14 on its side: ${fonts.get('844x390')} px`);
});

// Catches a page that forbids the player's pinch zoom, or undoes it by fitting the console anew.
test('a pinch zoom keeps the console\'s font',
     {skip: cannot('its automation has no pinch zoom', 'firefox', 'webkit')}, async () => {
         await open_as(390, 844, true);
         const font = await page.evaluate(() => terminal.options.fontSize);
         const viewport = await page.evaluate(
             () => document.querySelector('meta[name="viewport"]').content);
         assert.doesNotMatch(viewport, /user-scalable\s*=\s*(no|0)|maximum-scale/);
         await page.pinch_zoom(2.5);
         await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 300)));
         assert.deepEqual(
             await page.evaluate(() => [window.visualViewport.scale, terminal.options.fontSize]),
             [2.5, font], 'zoomed in, the console keeps its font');
         await page.pinch_zoom(1);
     });

// Catches a setting that sends the focus elsewhere when it changes (WCAG 3.2.2): a phone's page
// gave the focus up after the slot list or the reader's checkbox changed.
test('choosing a slot or the reader\'s text on a phone leaves the focus on it', async () => {
    await open_as(390, 844, true);
    await page.focus('#slot');
    await page.select('#slot', 'sav2.sv');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'slot');
    await page.tap('#reader-text');
    assert.equal(await page.evaluate(() => document.getElementById('reader-text').checked), true);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'reader-text');
    await page.tap('#reader-text');
    await page.evaluate(() => window.localStorage.clear());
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
