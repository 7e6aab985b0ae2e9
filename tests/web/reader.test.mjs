// The game's text for screen readers: with the page's setting on, the live region is handed the
// prompts, the menus, the story as it is told and the map rows a step changes; the setting is
// remembered across visits; off, the region stays empty.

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

async function answer(keys) {
    await type_keys(page, keys);
    await settle(page, 30000);
    return heard();
}

// Catches game text that never reaches assistive technology, a region that is not polite (it
// would cut off the player's own reader), a story page or a map step that is not read, a step
// read as the whole screen again, and a setting forgotten on the next visit or ignored when off.
test('a blind player hears the game to the map, and the setting is kept', async () => {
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
        ['Sarnwick.', 'By Brannoch.', 'OPTIONS:', '1)Start Game 2)Load Game 3)Options Esc)Quit -']);

    assert.deepEqual(await answer('1'), ['Enter your name:']);
    await type_keys(page, 'Bob');
    const classes = (await answer('\r')).join('\n');
    assert.match(classes, /CHARACTER CLASS GENERATOR/);
    assert.match(classes, /1\)Warrior/);
    assert.match(classes, /2\)Wizard/);
    const story = await answer('1');
    // Told as it is typed out: a slow moment may hand over a line in pieces.
    assert.ok(story.join('').startsWith('I remember it like it was yesterday'), story.join('\n'));
    assert.ok(story.some((line) => line.startsWith('== HP ====')), story.join('\n'));
    assert.ok(
        story.includes('*╠═i══┼*                      ║ Enchantment: None'), story.join('\n'));

    // A step north: the two rows the player moved between, as rows, nothing else.
    assert.deepEqual(await answer('w'), [
        '*║*i****                      ║ Weapon: None(0, 0)',
        '*╠═╬══┼*                      ║ Enchantment: None',
    ]);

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
