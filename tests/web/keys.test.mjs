// Keys as the page's terminal sends them: a burst typed ahead (or pasted) answers the prompts in
// order, none lost; arrow keys arrive as a VT terminal's escape sequences and walk as on POSIX.

import assert from 'node:assert/strict';
import {before, test} from 'node:test';

import {game_page, prompt, screen_text, settle} from './game_page.mjs';


const game = game_page();
let page;
before(async () => {
    page = await game.ready;
});

// Catches keys dropped or reordered when they come faster than the game reads them, and arrow
// sequences split, lost or read as Esc when they come in one burst.
test('a burst of keys answers the prompts in order; arrows in it walk', async () => {
    await page.goto(game.url);
    await settle(page);
    await page.evaluate(() => terminal.paste('1Bob\r1'));
    await settle(page, 30000);
    let screen = await screen_text(page);
    assert.ok(screen.includes(' South Mirth '), screen);
    assert.ok(screen.includes('*╠═i══┼*'), screen);

    await page.evaluate(() => terminal.paste('\x1b[B\x1b[B\x1b[B'));
    await settle(page);
    screen = await screen_text(page);
    assert.ok(screen.includes(' Mirth General Store '), screen);
    assert.ok((await prompt(page)).includes('5)Options'));
});
