// The page around the terminal: the whole 80 by 25 console fits the window at a readable size on
// the screens players have, with the line that says how to play and the save links below it.

import assert from 'node:assert/strict';
import {before, test} from 'node:test';

import {game_page, settle} from './chromium.mjs';


const game = game_page({quick: false});
let page;
before(async () => {
    page = await game.ready;
});

// Catches a terminal that overflows the window (columns cut off, the links pushed out of sight),
// one that shrinks to unreadable text on a laptop, or one that stays small on a large screen.
test('the console fits the window at a readable size', async () => {
    const windows = [
        // width, height, smallest font in px
        [1366, 768, 16],
        [1280, 720, 15],
        [1920, 1080, 24],
        [1024, 640, 12],
    ];
    await page.goto(game.url);
    await settle(page);
    for (const [width, height, smallest_font] of windows) {
        await page.setViewport({width, height});
        await page.evaluate(
            () => new Promise(
                (resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
        const layout = await page.evaluate(() => {
            const screen = document.querySelector('.xterm-screen').getBoundingClientRect();
            const links = document.getElementById('saves').getBoundingClientRect();
            return {
                columns: terminal.cols,
                rows: terminal.rows,
                font: terminal.options.fontSize,
                right: screen.right,
                bottom: links.bottom,
                scroll_width: document.documentElement.scrollWidth,
                how_to_play: document.getElementById('how-to-play').textContent,
            };
        });
        const at = `${width}x${height}: ${JSON.stringify(layout)}`;
        assert.equal(layout.columns, 80, at);
        assert.equal(layout.rows, 25, at);
        assert.ok(layout.right <= width && layout.scroll_width <= width, at);
        assert.ok(layout.bottom <= height, at);
        assert.ok(layout.font >= smallest_font, at);
        assert.match(layout.how_to_play, /arrow keys move/);
    }
});

// A game waiting for a key has nothing to draw: catches a console that keeps the browser drawing
// frames all the while (the key field's blinking caret, a blinking cursor), which a player pays
// for in battery. Counted in the browser's own trace of its frames.
test('the title menu waiting for a key draws no frames, the console focused', async () => {
    await page.setViewport({width: 1280, height: 800});
    await page.goto(game.url);
    await settle(page);
    await page.focus('.xterm-helper-textarea');
    await new Promise((resolve) => setTimeout(resolve, 500));
    await page.tracing.start({categories: ['disabled-by-default-devtools.timeline.frame']});
    await new Promise((resolve) => setTimeout(resolve, 2500));
    const {traceEvents} = JSON.parse(Buffer.from(await page.tracing.stop()).toString());
    const frames = traceEvents.filter((event) => event.name === 'BeginMainThreadFrame');
    assert.equal(await page.evaluate(() => document.activeElement === terminal.textarea), true);
    assert.equal(frames.length, 0);
});
