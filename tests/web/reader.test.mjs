// The game's text for screen readers: with the page's setting on, the live region is handed what
// changed since it last read out, the prompt first, the map as one sentence of words; the setting
// is remembered across visits; off, the region stays empty. The counts per key are the figures a
// player hears: each announcement is one line of the region.

import assert from 'node:assert/strict';
import {before, test} from 'node:test';

import {game_page, settle, type_keys} from './game_page.mjs';

const game = game_page();
let page;
before(async () => {
    page = await game.ready;
});

// The lines handed to the live region since the last call.
async function heard() {
    return page.evaluate(() => {
        const region = document.getElementById('reader');
        const lines = [...region.children].map((line) => line.textContent);
        region.replaceChildren();
        return lines;
    });
}

const everything = [];  // every line heard, for the frames check

async function answer(keys) {
    await type_keys(page, keys);
    await settle(page, 30000);
    const lines = await heard();
    everything.push(...lines);
    return lines;
}

const START = 'South Mirth. Here: road. North: road. South: road. East: road. West: road.';
const BESIDE_THE_STORE = 'South Mirth. Here: road. North: road. South: the way to Mirth ' +
    'General Store. East: forest. West: forest.';
const FOREST_EDGE =
    'South Mirth. Here: forest. North: forest. South: forest. East: road. West: the edge.';

// Catches game text that never reaches assistive technology, a region that is not polite (it
// would cut off the player's own reader), the map read as its glyphs instead of its sentence, a
// screen that scrolled read whole again, frames read as lines, a menu read after its title
// instead of first, a typed line read back a key at a time, a return to the map that floods or
// says nothing, and a setting forgotten on the next visit or ignored when off.
test('a blind player hears the map as words and only what changed', async () => {
    await page.goto(game.url);
    await settle(page);
    assert.deepEqual(
        await page.evaluate(() => {
            const region = document.getElementById('reader');
            return [region.getAttribute('aria-live'), region.getAttribute('role')];
        }),
        ['polite', 'log']);
    assert.deepEqual(await heard(), [], 'nothing is read with the setting off');
    await page.click('#reader-text');
    await settle(page);
    assert.deepEqual(
        await heard(),
        ['1)Start Game 2)Load Game 3)Options Esc)Quit -', 'Sarnwick.', 'By Brannoch.', 'OPTIONS:']);

    assert.deepEqual(await answer('1'), ['Enter your name:']);
    assert.deepEqual(await answer('Bo'), [], 'the player\'s own reader says the keys typed');
    assert.deepEqual(await answer('x\x7f'), [], 'and the one taken back');
    await type_keys(page, 'b');
    const classes = await answer('\r');
    assert.match(classes.join('\n'), /CHARACTER CLASS GENERATOR/);
    assert.match(classes.join('\n'), /1\)Warrior/);
    const story = await answer('1');
    // Told as it is typed out: a slow moment may hand over a line in pieces, each read without
    // the blanks at its ends, so the words are compared without their spacing.
    const unspaced = (text) => text.replace(/\s+/g, '');
    assert.ok(unspaced(story.join('')).startsWith(unspaced('I remember it like it was yesterday')),
              story.join('\n'));
    assert.equal(story.at(-1), `${START} Gold 0. Health 30 of 30. Ether 20 of 20.`);
    assert.ok(!story.some((line) => line.includes('HP') || line.includes('╬')),
              'the map and its status bar are read as the sentence alone');

    // The counts per key, on the keys of the figures: a step, the inventory and back, the
    // command menu and out of it.
    const counts = {};
    const key = async (name, keys) => {
        const lines = await answer(keys);
        counts[name] = lines.length;
        return lines;
    };
    assert.deepEqual(await key('step', 's'), [
        'South Mirth. Here: road. North: road. South: road. East: forest. West: forest.'
    ]);
    assert.deepEqual(await key('step', 's'), [BESIDE_THE_STORE]);
    const inventory = await key('inventory', 'i');
    assert.equal(inventory[0], 'Would you like to 1) Equip/Use 2) Drop 0) Exit', 'prompt first');
    assert.ok(inventory.includes('Inventory:'), inventory.join('\n'));
    assert.deepEqual(await key('back from the inventory', '0'), [BESIDE_THE_STORE]);
    const menu = await key('command menu', '5');
    assert.deepEqual(menu, ['1)Rest, 2)Help/Info 3)Save 4)Load 9)Sound Options',
                            'What would you like to do?']);
    assert.deepEqual(await key('leaving the command menu', '0'), [BESIDE_THE_STORE]);
    console.log(`announcements per key: ${JSON.stringify(counts)}`);

    assert.deepEqual(await answer('w'), ['South Mirth. Here: road. North: road. South: road. ' +
                                         'East: forest. West: forest.']);
    assert.deepEqual(await answer('w'), [START]);
    assert.deepEqual(await answer('a'), ['South Mirth. Here: road. North: forest. South: ' +
                                         'forest. East: road. West: road.']);
    assert.deepEqual(await answer('a'), ['South Mirth. Here: road. North: road. South: road. ' +
                                         'East: road. West: forest.']);
    assert.deepEqual(await answer('a'), [FOREST_EDGE]);
    assert.deepEqual(await answer('a'), [FOREST_EDGE], 'a step refused: still at the edge');
    assert.deepEqual(await answer('5'), ['1)Rest, 2)Help/Info 3)Save 4)Load 9)Sound Options',
                                         'What would you like to do?']);
    assert.deepEqual(await answer('0'), [], 'once a step was refused, the menu stays on screen');

    const frames = everything.filter((line) => /^[\s\u2500-\u259f=|_-]*$/.test(line));
    assert.deepEqual(frames, [], 'no line is only frame glyphs');

    await page.reload();
    await settle(page);
    assert.equal(
        await page.evaluate(() => document.getElementById('reader-text').checked), true);
    assert.ok((await heard()).includes('1)Start Game 2)Load Game 3)Options Esc)Quit -'));

    await page.click('#reader-text');
    assert.deepEqual(await answer('1'), [], 'the setting off');
    await page.reload();
    await settle(page);
    assert.equal(
        await page.evaluate(() => document.getElementById('reader-text').checked), false);
    assert.deepEqual(await heard(), []);
});
