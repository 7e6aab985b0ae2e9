// The page from the keyboard alone: Tab and Shift+Tab move between the console and the page's
// controls and the browser keeps its shortcuts, none of which reach the game; whatever is done
// with the controls, the next key is the game's again; a console without the keys says so.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {before, test} from 'node:test';

import {game_page, prompt, settle, snapshot, type_keys} from './game_page.mjs';

const game = game_page();
let page;
before(async () => {
    page = await game.ready;
    // Whether the page let the browser have each key (its default action not prevented), by the
    // key's place on the keyboard: WebKit's driver names Shift+Tab's key "Unidentified".
    game.before_page(() => {
        window.keys_left_to_browser = [];
        window.addEventListener('keydown', (event) => {
            if (!event.defaultPrevented) {
                window.keys_left_to_browser.push(event.code);
            }
        });
    });
});

function focused() {
    return page.evaluate(() => {
        const element = document.activeElement;
        return element === terminal.textarea ? 'console' : element.id || element.tagName;
    });
}

function save_status() {
    return page.evaluate(() => document.getElementById('save-status').textContent);
}

function overlay_shown() {
    return page.evaluate(() => !document.getElementById('unfocused').hidden);
}

// What the game has been sent and not yet read, and the screen: both unchanged means the game
// got no key.
async function game_state() {
    return {
        queued: await page.evaluate(() => port.bytes.length - port.head),
        screen: await snapshot(page)
    };
}

async function at_title() {
    // The browser's own shortcuts act in Firefox: F6 leaves the address bar with the focus, as
    // it would for a player, and its automation has no way to give it back to the page.
    if (!(await page.evaluate(() => document.hasFocus()))) {
        page = await game.reopen();
    }
    await page.goto(game.url);
    await settle(page);
    await page.focus('.xterm-helper-textarea');
    assert.equal(await focused(), 'console');
    assert.equal(await overlay_shown(), false);
}

// Catches a keyboard trap (Tab sent to the game), browser shortcuts swallowed by the console (F5
// and Ctrl+R not reloading), keys of the browser's reaching the game, and a console without the
// keys that does not say so. Headless Chromium does not act on shortcuts sent as key events, so
// what is checked is that the page leaves them to it.
test('Tab leaves the console and comes back; the browser keeps its shortcuts', async () => {
    await at_title();
    const before = await game_state();

    const order = ['slot', 'download-save', 'upload-save', 'reader-text'];
    for (const id of order) {
        await page.press('Tab');
        assert.equal(await focused(), id);
        assert.equal(await overlay_shown(), true, `the console says it has no keys at ${id}`);
    }
    for (const id of [...order.slice(0, -1)].reverse()) {
        await page.key_down('Shift');
        await page.press('Tab');
        await page.key_up('Shift');
        assert.equal(await focused(), id);
    }
    await page.key_down('Shift');
    await page.press('Tab');
    await page.key_up('Shift');
    assert.equal(await focused(), 'console');
    assert.equal(await overlay_shown(), false);

    const shortcuts = [
        ['F5'], ['F6'], ['F11'], ['Control', 'l'], ['Alt', 'd'], ['Control', 'w'], ['Control', 't'],
        ['Control', 'r'], ['Control', 'Shift', 'I'], ['Meta', 'c']
    ];
    for (const keys of shortcuts) {
        for (const key of keys) {
            await page.key_down(key);
        }
        for (const key of [...keys].reverse()) {
            await page.key_up(key);
        }
    }
    // WebKit's driver under Xvfb, whose keyboard map has no Meta key, sends Alt for it.
    const codes = {
        Shift: 'ShiftLeft', Control: 'ControlLeft', Alt: 'AltLeft',
        Meta: page.engine === 'webkit' ? 'AltLeft' : 'MetaLeft'
    };
    const code = (key) => codes[key] ?? (/^[a-z]$/i.test(key) ? `Key${key.toUpperCase()}` : key);
    assert.deepEqual(
        await page.evaluate(() => window.keys_left_to_browser),
        [
            'Tab', 'Tab', 'Tab', 'Tab', 'Shift', 'Tab', 'Shift', 'Tab', 'Shift', 'Tab', 'Shift',
            'Tab', ...shortcuts.flat()
        ].map(code),
        'every one of those keys left to the browser');
    assert.deepEqual(await game_state(), before, 'the game got none of those keys');
});

// Catches a setting that moves the focus when it changes (WCAG 3.2.2: an arrow on the slot list
// sent the focus to the console, so the next arrow walked in the game), and a save button that
// keeps the keys after it was used: the next digit would go nowhere instead of choosing in the
// game's menu.
test('the slot list keeps the focus; after a download or an upload the next key is the game\'s',
     async () => {
    await at_title();
    const before = await game_state();
    await page.press('Tab');
    for (const [key, slot] of [['ArrowDown', 'sav2.sv'], ['ArrowUp', 'sav1.sv'],
                               ['ArrowDown', 'sav2.sv']]) {
        await page.press(key);
        assert.equal(await page.evaluate(() => document.getElementById('slot').value), slot);
        assert.equal(await focused(), 'slot', `after ${key}`);
    }
    await page.press('Tab');
    assert.equal(await focused(), 'download-save', 'Tab goes on from the list');
    await page.focus('#reader-text');
    await page.press('Space');
    assert.equal(
        await page.evaluate(() => document.getElementById('reader-text').checked), true);
    assert.equal(await focused(), 'reader-text', 'after the reader\'s checkbox');
    await page.press('Space');
    assert.equal(await focused(), 'reader-text', 'after the reader\'s checkbox');
    assert.deepEqual(await game_state(), before, 'the game got none of those keys');

    await page.click('#download-save');
    assert.match(await save_status(), /holds no save/);
    assert.equal(await focused(), 'console', 'after a download');

    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'sarnwick-upload-')), 'x.sv');
    fs.writeFileSync(file, 'no save');
    for (const chosen of [null, file]) {
        await page.choose_file('#upload-save', '#upload-file', chosen);
        // The upload is checked after the chooser has closed, and the focus given back then;
        // where the chooser never took the focus, it is on the console before that.
        if (chosen !== null) {
            await page.wait_for(
                () => document.getElementById('save-status').textContent.includes('not a save'));
        }
        await page.wait_for(() => document.activeElement === terminal.textarea);
    }
    assert.match(await save_status(), /not a save/);
    fs.rmSync(path.dirname(file), {recursive: true, force: true});

    await type_keys(page, '2');
    await settle(page);
    assert.ok((await prompt(page)).endsWith('Load which slot? Slot 1 or Slot 2?'));
});

// Catches an overlay that does not give the keys back to the console when clicked.
test('clicking the notice over the console gives it the keys', async () => {
    await at_title();
    await page.press('Tab');
    assert.equal(await overlay_shown(), true);
    await page.click('#unfocused');
    assert.equal(await focused(), 'console');
    assert.equal(await overlay_shown(), false);
    assert.match(
        await page.evaluate(() => document.getElementById('unfocused').textContent),
        /Click or press Tab to play/);
});
