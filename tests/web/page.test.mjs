// The page around the terminal: the whole 80 by 25 console fits the window at a readable size on
// the screens players have, with the line that says how to play and the save links below it.

import assert from 'node:assert/strict';
import {before, test} from 'node:test';

import {game_page, settle} from './game_page.mjs';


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
        await game.set_window(width, height);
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
// for in battery. Counted in Chromium's own trace of its frames; Firefox and WebKit have no trace
// in their automation, so there the page's own requests for frames and its running animations
// (a CSS caret or cursor blink) are counted, which is what makes them draw.
test('the title menu waiting for a key draws no frames, the console focused', async () => {
    const watching = game.before_page(() => {
        window.frames_asked = 0;
        const request = window.requestAnimationFrame.bind(window);
        window.requestAnimationFrame = (callback) => {
            window.frames_asked += 1;
            return request(callback);
        };
    });
    await game.set_window(1280, 800);
    await page.goto(game.url);
    await settle(page);
    await page.focus('.xterm-helper-textarea');
    await new Promise((resolve) => setTimeout(resolve, 500));
    const frames_at = () => page.evaluate(() => [
        window.frames_asked,
        document.getAnimations().filter((animation) => animation.playState === 'running').length,
    ]);
    const [asked_before] = await frames_at();
    const frames = await page.frames_drawn(2500);
    const [asked_after, animations] = await frames_at();
    watching();
    assert.equal(await page.evaluate(() => document.activeElement === terminal.textarea), true);
    assert.ok(frames === null || frames === 0, `frames in the browser's trace: ${frames}`);
    assert.equal(asked_after - asked_before, 0, 'frames the page asked for');
    assert.equal(animations, 0, 'animations running');
});
