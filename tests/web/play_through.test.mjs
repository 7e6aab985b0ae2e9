// The game as a player meets it in a browser tab: the page loads and shows the title menu in the
// terminal; a new Warrior walks through the opening and the funeral to the general store, sells
// and buys, and saves to slot 1; the page is reloaded and slot 1 loaded: the same map, status bar
// and inventory, cell for cell. Esc at the title menu ends the game and the page offers to start
// again. The game's own dice decide; the test reads the screen.

import assert from 'node:assert/strict';
import {before, test} from 'node:test';

import {
    colour_of, game_page, prompt, screen_rows, screen_text, settle, snapshot, type_keys
} from './game_page.mjs';

const MAP_SHOWN = '5)Options  ===============';
const PAUSE = 'Press any key to continue . . .';

const game = game_page();
let page;
before(async () => {
    page = await game.ready;
});

// Sends keys and waits until the game waits again; returns the prompt it waits at.
async function answer(keys) {
    await type_keys(page, keys);
    await settle(page);
    return prompt(page);
}

// One step on the map: the map must come back with nothing in between.
async function step(key) {
    const at = await answer(key);
    assert.ok(
        at.includes(MAP_SHOWN.trimEnd()),
        `after '${key}' the game waits at: ${at}\n` + (await screen_text(page)));
}

// Answers every pause until the map comes back; each text must show, in this order.
async function scene(keys, texts) {
    let at = await answer(keys);
    let seen = await screen_text(page);
    for (let pauses = 0; pauses < 40 && !at.includes(MAP_SHOWN.trimEnd()); ++pauses) {
        assert.ok(at.startsWith(PAUSE), `the scene waits at: ${at}\n${await screen_text(page)}`);
        at = await answer(' ');
        seen += await screen_text(page);
    }
    let from = 0;
    for (const text of texts) {
        const found = seen.indexOf(text, from);
        assert.ok(
            found >= 0, `the scene did not show ${JSON.stringify(text)} after the texts before`);
        from = found + text.length;
    }
}

// The player's column on the map after the funeral (the one "¡" in the map's columns), or -1.
async function player_x() {
    const rows = await screen_rows(page);
    const top = rows.findIndex((row) => row.startsWith('== HP ===='));
    const found = rows.slice(top + 3, top + 23).map((row) => row.slice(0, 30).indexOf('¡'));
    return top < 0 ? -1 : Math.max(...found);
}

// One step that may meet a monster: the battle is fought to its end (attacking, answering every
// pause) and the map must come back. Returns 1 after a battle, 0 after a plain step.
async function walk(key) {
    let at = await answer(key);
    if (at.includes(MAP_SHOWN.trimEnd())) {
        return 0;
    }
    let seen = await screen_text(page);
    for (let turn = 0; turn < 300 && !at.includes(MAP_SHOWN.trimEnd()); ++turn) {
        assert.ok(!seen.includes('GAME OVER!'), `the Warrior died:\n${await screen_text(page)}`);
        if (at.endsWith('i)Inv:')) {
            at = await answer('1');
        } else {
            assert.ok(at.includes(PAUSE), `the battle waits at: ${at}\n${await screen_text(page)}`);
            at = await answer(' ');
        }
        seen += await screen_text(page);
    }
    assert.ok(seen.includes('Prepare for battle!'), seen);
    assert.ok(seen.includes('You won the battle!') || seen.includes('You ran away!'), seen);
    assert.ok(at.includes(MAP_SHOWN.trimEnd()), `the battle did not end at the map:\n${seen}`);
    return 1;
}

// The listing's slot number of the item whose name begins with `name`; -1 when not listed.
async function slot_of(name) {
    const match = (await screen_text(page)).match(new RegExp(`Slot\\[([0-9]+)\\]: ${name}`));
    return match ? Number(match[1]) : -1;
}

async function number_after(label) {
    const screen = await screen_text(page);
    const at = screen.indexOf(label);
    return at < 0 ? NaN : parseInt(screen.slice(at + label.length), 10);
}

// Catches a page that shows no game, a key the terminal does not pass on as the native console
// would, a store or a save that loses what the player had, or a load that differs from the save.
test('a Warrior from the title menu to the store, saved, reloaded and loaded', async () => {
    await page.goto(game.url);
    await settle(page);
    assert.ok((await prompt(page)).endsWith('Esc)Quit -'));
    assert.equal(await colour_of(page, 'Sarnwick.'), 12, 'the game\'s name in light red');
    assert.equal(await page.title(), 'Sarnwick, by Brannoch I.');

    // A new Warrior; the name is typed with a slip taken back.
    assert.ok((await answer('1')).endsWith('Enter your name:'));
    assert.ok((await answer('Box\x7fb\r')).includes('2)Wizard'));
    await type_keys(page, '1');
    await settle(page, 30000);
    let screen = await screen_text(page);
    assert.ok(screen.includes(' South Mirth '), screen);
    assert.ok(screen.includes(' 30/30 == 20/20 === 3 ==== 0/40 == 0/1000 ========'), screen);
    assert.ok(screen.includes('════════ South Mirth ═════════╗'), 'the map\'s frame in its glyphs');
    assert.ok(screen.includes('*╠═i══┼*'), 'the village\'s paths, gate and the player');
    // Colours on both sides of the console's red and blue swap, dark and bright.
    assert.equal(await colour_of(page, '*'), 2, 'the trees in green');
    assert.equal(await colour_of(page, '¡'), 6, 'the mother in brown');
    assert.equal(await colour_of(page, '$'), 14, 'the store\'s sign in yellow');
    assert.equal(await colour_of(page, 'i══┼'), 12, 'the Warrior in light red');

    // To the mother; the arrow keys walk as w does.
    await step('w');
    await page.press('ArrowUp');
    await settle(page);
    await step('w');
    await scene('w', ['Mom: "Dear, your father\'s service is about to begin."']);

    // The church and the funeral.
    for (const key of 'sssddd') {
        await step(key);
    }
    assert.ok((await screen_text(page)).includes(' South Mirth Church '));
    for (const key of 'ddd') {
        await step(key);
    }
    await scene('w', [
        'A moment of silence fell over the room.',
        'Priest: "Bob, your mother would like to see you outside."'
    ]);

    // Out to the mother, who gives the father's equipment.
    for (const key of 'waaaaaawww') {
        await step(key);
    }
    await scene('w', [
        'Rusty_Sword added to your inventory.', 'Wk_HP_Ring  added to your inventory.',
        '"Be safe my dear Bob."'
    ]);
    assert.ok((await screen_text(page)).includes(' 30/30 == 20/20 === 3 ==== 16/40 == 0/1000 '));

    // The forest, walked on its trees until a battle comes and is fought to its end; then back.
    await step('w');
    assert.ok((await screen_text(page)).includes(' Mirth Forest '));
    let battles = 0;
    for (let steps = 0; battles === 0 && steps < 400; ++steps) {
        const x = await player_x();
        assert.ok(x >= 0, await screen_text(page));
        battles += await walk(x === 4 ? 'd' : x === 3 ? 'd' : 'a');
    }
    assert.ok(battles > 0, 'no battle in 400 steps on forest ground');
    for (let steps = 0; steps < 20 && (await player_x()) !== 3; ++steps) {
        await walk('a');
    }
    await walk('s');
    assert.ok((await screen_text(page)).includes(' South Mirth '));

    // The general store: the ring sold, a potion bought with the money.
    for (const key of 'ssssss') {
        await step(key);
    }
    assert.ok((await screen_text(page)).includes(' Mirth General Store '));
    for (const key of 'ddd') {
        await step(key);
    }
    assert.ok((await answer('d')).endsWith('Would you like to 1) Buy or 2) Sell? 0 to Exit:'));
    await answer('2');
    const gold = await number_after('Gold: $');
    const ring = await slot_of('Wk_HP_Ring');
    assert.ok(ring > 0, await screen_text(page));
    await answer(String(ring));
    assert.equal(await number_after('Gold: $'), gold + 50);
    assert.equal(await slot_of('Wk_HP_Ring'), -1);
    await answer('0');
    assert.ok((await answer('1')).endsWith('What would you like to Buy? Or press 0 to Exit.'));
    const potion = await slot_of('Potion');
    assert.ok(potion > 0, await screen_text(page));
    await answer(String(potion));
    assert.equal(await number_after('Gold: $'), gold + 50 - 15);
    await answer('0');
    await step('0');

    // Saved to slot 1.
    assert.ok((await answer('5')).length > 0);
    assert.ok((await answer('3')).endsWith('Save which slot? Slot 1 or Slot 2?'));
    assert.ok((await answer('1')).startsWith(PAUSE));
    assert.ok((await screen_text(page)).includes('Game Saved.'));
    await step(' ');
    const map = await snapshot(page);
    assert.ok((await answer('i')).length > 0);
    const inventory = await snapshot(page);
    assert.equal(((await screen_text(page)).match(/: Potion/g) ?? []).length, 2);
    await step('0');

    // The page reloaded: slot 1 brings it all back.
    await page.reload();
    await settle(page);
    assert.ok((await prompt(page)).endsWith('Esc)Quit -'));
    assert.ok((await answer('2')).endsWith('Load which slot? Slot 1 or Slot 2?'));
    assert.ok((await answer('1')).startsWith(PAUSE));
    assert.ok((await screen_text(page)).includes('Game Loaded'));
    await step(' ');
    assert.equal(await snapshot(page), map, 'the map and status bar after the load');
    await answer('i');
    assert.equal(await snapshot(page), inventory, 'the inventory after the load');
    await step('0');
});

// Catches a game that cannot be left, or a page that stays dead once it has ended.
test('Esc at the title menu ends the game; the page starts it again', async () => {
    await page.goto(game.url);
    await settle(page);
    await type_keys(page, '\x1b');
    await page.wait_for(() => !document.getElementById('ended').hidden, {timeout_ms: 10000});
    assert.match(
        await page.evaluate(() => document.getElementById('ended').textContent),
        /The game has ended\./);
    assert.equal(await page.title(), 'Sarnwick', 'the page\'s own name is back');
    await page.click('#start-again');
    await settle(page);
    assert.ok((await prompt(page)).endsWith('Esc)Quit -'));
    assert.equal(await page.evaluate(() => document.getElementById('ended').hidden), true);
});
