// The page as assistive technology presents it: its accessibility tree, as Chromium hands it to a
// screen reader. The console and the keypad are named regions a reader announces, the screen
// reader setting is reached and named from the keyboard, and the end of a game is said with the
// button that starts it again.

import assert from 'node:assert/strict';
import {before, test} from 'node:test';

import {game_page, settle, type_keys} from './chromium.mjs';

const game = game_page();
let page;
before(async () => {
    page = await game.ready;
});

// The first node of the tree, depth first, for which `wanted` holds.
function find(node, wanted) {
    if (wanted(node)) {
        return node;
    }
    for (const child of node.children ?? []) {
        const found = find(child, wanted);
        if (found) {
            return found;
        }
    }
    return null;
}

const named = (role, name) => (node) => node.role === role && node.name === name;

// The whole tree: the filter for "interesting" nodes leaves out groups, which readers announce.
async function tree() { return page.accessibility.snapshot({interestingOnly: false}); }

// Catches a console a screen reader cannot name or enter (a bare textarea called "Terminal
// input"), keys to use that it never hears, and the game's text region gone from the tree.
test('the console is a named region whose input says how to play', async () => {
    await page.goto(game.url);
    await settle(page);
    const root = await tree();
    const console_region = find(root, named('region', 'Game console'));
    assert.ok(console_region, JSON.stringify(root));
    const input = find(console_region, (node) => node.role === 'textbox');
    assert.equal(input?.name, 'Keys for the game');
    assert.equal(input.focused, true, 'the keys go to the console from the start');
    assert.match(input.description, /w a s d or the arrow keys move/);
    assert.match(input.description, /Tab leaves the console .* Screen reader text/);
    assert.ok(find(root, named('log', 'The game\'s text')));
});

// Catches a setting that the keyboard cannot reach from the console or leave back to it, and one
// without its name.
test('the screen reader setting is reached, named and set from the keyboard', async () => {
    await page.goto(game.url);
    await settle(page);
    await page.focus('.xterm-helper-textarea');
    let presses = 0;
    while (presses < 8 && !(await page.evaluate(() => document.activeElement.id === 'reader-text'))) {
        await page.keyboard.press('Tab');
        ++presses;
    }
    const focused = find(await tree(), (node) => node.focused === true);
    assert.deepEqual([focused?.role, focused?.name, focused?.checked],
                     ['checkbox', 'Screen reader text', false], `after ${presses} Tabs`);
    await page.keyboard.press('Space');
    assert.equal(await page.$eval('#reader-text', (box) => box.checked), true);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'reader-text',
                 'a setting changed keeps the focus');
    await page.keyboard.down('Shift');
    for (let back = 0; back < presses; ++back) {
        await page.keyboard.press('Tab');
    }
    await page.keyboard.up('Shift');
    assert.equal(await page.evaluate(() => document.activeElement === terminal.textarea), true,
                 'the same Tabs back lead to the console');
    await type_keys(page, '1');
    await settle(page);
    assert.ok((await page.$eval('#reader', (region) => region.textContent))
                  .includes('Enter your name:'));
    await page.click('#reader-text');  // off again for the next visit
});

// Catches a keypad a screen reader reads as a row of unnamed buttons, or one outside a group
// that says what the keys are for.
test('on a touch screen the keypad is a named group of named keys', async () => {
    await page.setViewport({width: 390, height: 844, isMobile: true, hasTouch: true});
    await page.goto(game.url);
    await settle(page);
    const keypad = find(await tree(), named('group', 'Game keys'));
    assert.ok(keypad, 'no keypad group');
    const keys = [];
    find(keypad, (node) => {
        if (node.role === 'button') {
            keys.push(node.name);
        }
        return false;
    });
    for (const key of ['Up', 'Down', 'Left', 'Right', 'Enter', 'Escape', 'Space', 'Backspace', '5',
                       'i', 'Keyboard']) {
        assert.ok(keys.includes(key), `${key} is not among ${keys.join(', ')}`);
    }
    await page.setViewport({width: 1280, height: 800});
});

// Catches an end of the game that a screen reader does not say, and a way to start again that it
// does not bring to the player.
test('the end of the game is said with the focus on Start again', async () => {
    await page.goto(game.url);
    await settle(page);
    await type_keys(page, '\x1b');
    await page.waitForSelector('#ended:not([hidden])', {timeout: 10000});
    const focused = find(await tree(), (node) => node.focused === true);
    assert.deepEqual([focused?.role, focused?.name, focused?.description],
                     ['button', 'Start again', 'The game has ended.']);
});
