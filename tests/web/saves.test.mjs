// The save slots in the browser: kept in localStorage byte for byte as the native game writes its
// files; a full storage refuses a save as a full disk does, and the old slot stays; a damaged slot
// is refused whole; saves move out and in through the page's links unchanged, and a file that is
// no save never replaces a slot.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {before, beforeEach, test} from 'node:test';

import {game_page, prompt, screen_text, settle, snapshot, type_keys} from './game_page.mjs';

const SAVEGAME_TESTS = path.resolve('tests/savegame');
const KNOWN_WARRIOR = fs.readFileSync(path.join(SAVEGAME_TESTS, 'fixtures/known_warrior.txt'));
const CRLF_SAVE = fs.readFileSync(path.join(SAVEGAME_TESTS, 'corpus/valid_crlf.txt'));
const MAP_SHOWN = '5)Options  ===';
const PAUSE = 'Press any key to continue . . .';

const game = game_page({downloads: true});
let page;
before(async () => {
    page = await game.ready;
});

// A fresh page with the slots as given (null: no save), at the title menu.
beforeEach(async () => {
    await page.goto(game.url);
    await page.evaluate(() => window.localStorage.clear());
    await settle(page);
});

function put_slot(slot, bytes) {
    return page.evaluate(
        (name, data) => SaveSlots.write(name, Uint8Array.from(data)), slot, Array.from(bytes));
}

async function slot_bytes(slot) {
    const bytes = await page.evaluate((name) => {
        const found = SaveSlots.read(name);
        return found ? Array.from(found) : found;
    }, slot);
    return bytes ? Buffer.from(bytes) : bytes;
}

async function answer(keys) {
    await type_keys(page, keys);
    await settle(page);
    return prompt(page);
}

// From the title menu, loads `slot` (1 or 2) and goes on to the map.
async function load_from_title(number) {
    assert.ok((await answer('2')).endsWith('Load which slot? Slot 1 or Slot 2?'));
    assert.ok((await answer(String(number))).startsWith(PAUSE), await screen_text(page));
    assert.ok((await screen_text(page)).includes('Game Loaded'));
    assert.ok((await answer(' ')).includes(MAP_SHOWN));
}

// Catches a slot that keeps the page's UTF-8 instead of the game's code page 437 bytes (a save
// the native game would read as another name), a storage that changes bytes on the way, or a
// slot that does not outlive its tab.
test('a save holds the game\'s own bytes: a typed é is the byte 0x82', async () => {
    assert.ok((await answer('1')).endsWith('Enter your name:'));
    assert.ok((await answer('Renée\r')).includes('2)Wizard'));
    await type_keys(page, '1');
    await settle(page, 30000);
    assert.ok((await screen_text(page)).includes(MAP_SHOWN));
    await answer('5');
    assert.ok((await answer('3')).endsWith('Save which slot? Slot 1 or Slot 2?'));
    assert.ok((await answer('1')).startsWith(PAUSE));
    assert.ok((await screen_text(page)).includes('Game Saved.'));
    const saved = await slot_bytes('sav1.sv');
    assert.deepEqual(saved.subarray(0, 8), Buffer.from('1\nRen\x82e\n', 'latin1'));

    // The tab closed and a new one opened: read back as the same name, saved again, it is the
    // same bytes.
    page = await game.reopen();
    await page.goto(game.url);
    await settle(page);
    await load_from_title(1);
    await answer('5');
    await answer('3');
    assert.ok((await answer('2')).startsWith(PAUSE));
    assert.deepEqual((await slot_bytes('sav2.sv')).subarray(0, 8), saved.subarray(0, 8));
});

// Catches a save into a full storage that is reported as saved, or that loses the old slot.
test('a full storage: "Unable to open", and the old slot stays as it was', async () => {
    const old_slot = Buffer.from('old\n');
    await put_slot('sav1.sv', old_slot);
    await put_slot('sav2.sv', KNOWN_WARRIOR);
    await load_from_title(2);
    // Filled to the last character the origin may store.
    await page.evaluate(() => {
        for (let size = 16 << 20, i = 0; size >= 1; ++i) {
            try {
                window.localStorage.setItem(`filler-${i}`, 'x'.repeat(size));
            } catch (full) {
                size = Math.floor(size / 2);
            }
        }
    });
    await answer('5');
    await answer('3');
    // The pause follows the words on their line, and its last blank wraps to the next row.
    await answer('1');
    assert.ok((await screen_text(page)).includes('Unable to open' + PAUSE));
    assert.ok((await answer(' ')).startsWith(PAUSE), 'the refused save pauses twice');
    assert.ok((await answer(' ')).includes(MAP_SHOWN));
    assert.deepEqual(await slot_bytes('sav1.sv'), old_slot);
});

// Catches a damaged slot that changes part of the game, or one that is taken for a game.
test('a damaged slot is refused whole and the game goes on unchanged', async () => {
    const cut = KNOWN_WARRIOR.subarray(0, KNOWN_WARRIOR.length - 3);
    const damaged = [
        ['a cut file', cut],
        ['a character beyond a byte', null],
    ];
    for (const [what, bytes] of damaged) {
        await page.goto(game.url);
        await page.evaluate(() => window.localStorage.clear());
        await put_slot('sav2.sv', KNOWN_WARRIOR);
        if (bytes) {
            await put_slot('sav1.sv', bytes);
        } else {
            await page.evaluate(
                () => window.localStorage.setItem('sarnwick:sav1.sv', '1\nB\u0100b\n'));
        }
        await settle(page);
        await load_from_title(2);
        const before_load = await snapshot(page);
        await answer('5');
        assert.ok((await answer('4')).endsWith('Load which slot? Slot 1 or Slot 2?'));
        assert.ok((await answer('1')).startsWith(PAUSE), `${what}:\n${await screen_text(page)}`);
        assert.ok(
            (await screen_text(page)).includes('Unable to load. Save file is damaged.'), what);
        assert.ok((await answer(' ')).includes(MAP_SHOWN), what);
        assert.equal(await snapshot(page), before_load, `${what}: the game is as it was`);
    }
});

// Catches a transfer that changes a save's bytes (its CR LF line ends here), or an upload of a
// file that is no save replacing a good slot.
test(
    'Upload save and Download save move a save unchanged; a file that is no save is refused',
    async () => {
        const upload = async (file) => {
            await page.choose_file('#upload-save', '#upload-file', file);
            return page.wait_for(() => document.getElementById('save-status').textContent);
        };
        await page.evaluate(() => {
            const slot = document.getElementById('slot');
            slot.value = 'sav1.sv';
            slot.dispatchEvent(new Event('change', {bubbles: true}));
        });
        assert.match(await upload(path.join(SAVEGAME_TESTS, 'corpus/valid_crlf.txt')), /slot 1/);
        assert.deepEqual(await slot_bytes('sav1.sv'), CRLF_SAVE);

        assert.deepEqual(
            await game.download('#download-save'), {name: 'sav1.sv', bytes: CRLF_SAVE});

        await page.evaluate(() => {
            document.getElementById('save-status').textContent = '';
        });
        assert.match(
            await upload(path.join(SAVEGAME_TESTS, 'corpus/damaged_cut_in_fixed_lines.txt')),
            /not a save/);
        assert.deepEqual(await slot_bytes('sav1.sv'), CRLF_SAVE);

        await load_from_title(1);
    });
