// The page as assistive technology presents it: the roles, names and descriptions the browser
// computes for a screen reader (Chromium's accessibility tree, WebKit's computed role and label;
// Firefox's automation computes none, so there only what the keyboard and the page show is
// checked). The console and the keypad are named regions a reader announces, the screen reader
// setting is reached and named from the keyboard, and the end of a game is said with the button
// that starts it again.

import assert from 'node:assert/strict';
import {before, test} from 'node:test';

import {cannot} from './browsers.mjs';
import {game_page, settle, type_keys} from './game_page.mjs';

const game = game_page();
let page;
before(async () => {
    page = await game.ready;
});

const NO_TREE = {skip: cannot('its automation over WebDriver BiDi computes no roles', 'firefox')};

// Role and name as the browser computes them for a screen reader.
async function role_and_name(selector) {
    const node = await page.accessible(selector);
    return [node?.role, node?.name];
}

// The description a reader gives with the element: the browser's where it computes one, else
// the text of what the element says it is described by.
async function description(selector) {
    const node = await page.accessible(selector);
    if (typeof node?.description === 'string') {
        return node.description;
    }
    return page.evaluate((s) => {
        const ids = document.querySelector(s).getAttribute('aria-describedby') ?? '';
        return ids.split(' ').map((id) => document.getElementById(id)?.textContent ?? '')
            .join(' ').replace(/\s+/g, ' ').trim();
    }, selector);
}

// Catches a console a screen reader cannot name or enter (a bare text area called "Terminal
// input"), keys to use that it never hears, and the game's text region without its name.
test('the console is a named region whose input says how to play', NO_TREE, async () => {
    await page.goto(game.url);
    await settle(page);
    assert.equal(await page.evaluate(() => document.activeElement === terminal.textarea), true,
                 'the keys go to the console from the start');
    assert.deepEqual(await role_and_name('#console'), ['region', 'Game console']);
    assert.deepEqual(
        await role_and_name('.xterm-helper-textarea'), ['textbox', 'Keys for the game']);
    const keys = await description('.xterm-helper-textarea');
    assert.match(keys, /w a s d or the arrow keys move/);
    assert.match(keys, /Tab leaves the console .* Screen reader text/);
    assert.deepEqual(await role_and_name('#reader-text'), ['checkbox', 'Screen reader text']);
    assert.deepEqual(await role_and_name('#reader'), ['log', 'The game\'s text']);
});

// Catches a setting that the keyboard cannot reach from the console or leave back to it.
test('the screen reader setting is reached and set from the keyboard', async () => {
    await page.goto(game.url);
    await settle(page);
    await page.focus('.xterm-helper-textarea');
    let presses = 0;
    while (presses < 8 && !(await page.evaluate(() => document.activeElement.id === 'reader-text'))) {
        await page.press('Tab');
        ++presses;
    }
    assert.equal(await page.evaluate(() => document.activeElement.id), 'reader-text',
                 `after ${presses} Tabs`);
    await page.press('Space');
    assert.equal(await page.evaluate(() => document.getElementById('reader-text').checked), true);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'reader-text',
                 'a setting changed keeps the focus');
    await page.key_down('Shift');
    for (let back = 0; back < presses; ++back) {
        await page.press('Tab');
    }
    await page.key_up('Shift');
    assert.equal(await page.evaluate(() => document.activeElement === terminal.textarea), true,
                 'the same Tabs back lead to the console');
    await type_keys(page, '1');
    await settle(page);
    assert.ok((await page.evaluate(() => document.getElementById('reader').textContent))
                  .includes('Enter your name:'));
    await page.click('#reader-text');  // off again for the next visit
});

// Catches a keypad a screen reader reads as a row of unnamed buttons, or one outside a group
// that says what the keys are for.
test('on a touch screen the keypad is a named group of named keys', NO_TREE, async () => {
    await game.set_window(390, 844, {touch: true});
    await page.goto(game.url);
    await settle(page);
    assert.deepEqual(await role_and_name('#keypad'), ['group', 'Game keys']);
    const keys = [['up', 'Up'], ['dn', 'Down'], ['lf', 'Left'], ['rt', 'Right'], ['ent', 'Enter'],
                  ['esc', 'Escape'], ['sp', 'Space'], ['bs', 'Backspace'], ['k5', '5'],
                  ['li', 'i'], ['kbd', 'Keyboard']];
    for (const [key, name] of keys) {
        assert.deepEqual(await role_and_name(`#keypad button[data-key="${key}"]`), ['button', name]);
    }
    await game.set_window(1280, 800);
});

// Catches an end of the game that a screen reader does not say, and a way to start again that it
// does not bring to the player.
test('the end of the game is said with the focus on Start again', async () => {
    await page.goto(game.url);
    await settle(page);
    await type_keys(page, '\x1b');
    await page.wait_for(() => !document.getElementById('ended').hidden, {timeout_ms: 10000});
    assert.equal(await page.evaluate(() => document.activeElement.id), 'start-again');
    if (await page.accessible('#start-again')) {
        assert.deepEqual(await role_and_name('#start-again'), ['button', 'Start again']);
    }
    assert.equal(await description('#start-again'), 'The game has ended.');
});
