// The page around the terminal: the whole 80 by 25 console fits the window at a readable size on
// the screens players have, with the line that says how to play and the save controls below it;
// zoomed in, the text stays drawn and the page scrolls; nothing moves while it loads; its controls
// are big enough to hit and drawn dark.

import assert from 'node:assert/strict';
import {before, test} from 'node:test';

import {game_page, settle, type_keys} from './chromium.mjs';


const game = game_page({quick: false});
let page;
before(async () => {
    page = await game.ready;
});

// Catches a terminal that overflows the window (columns cut off, the save controls pushed out of sight),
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

// A desktop window of 1280 by 800 at the browser's zoom: the page sees a window that many times
// smaller, of that many device pixels per CSS pixel.
const ZOOMS = [1, 2, 4];
function zoomed(zoom) {
    return {width: 1280 / zoom, height: 800 / zoom, deviceScaleFactor: zoom};
}

// Catches a console shrunk to a font no browser draws (1 px at 400 %) where the page should
// scroll, and a page that cannot be scrolled to what is below the console.
test('zoomed to 400 %, the console keeps a drawn font and the page scrolls to the rest',
     async () => {
    for (const zoom of ZOOMS) {
        await page.setViewport(zoomed(zoom));
        await page.goto(game.url);
        await settle(page);
        const layout = await page.evaluate(() => {
            window.scrollTo(0, document.documentElement.scrollHeight);
            const screen = document.querySelector('.xterm-screen').getBoundingClientRect();
            return {
                font: terminal.options.fontSize,
                screen_width: screen.width,
                saves_bottom: document.getElementById('saves').getBoundingClientRect().bottom,
                view: [document.documentElement.clientWidth, window.innerHeight],
            };
        });
        const at = `${zoom * 100} %: ${JSON.stringify(layout)}`;
        assert.ok(layout.font >= 6, at);
        assert.ok(layout.screen_width <= layout.view[0], at);
        assert.ok(layout.saves_bottom <= layout.view[1], `the save controls scrolled to: ${at}`);
    }
});

// Catches lines drawn before the console opens above them and then pushed down (the help and save
// lines moved 650 px), on a desktop, a phone and a desktop zoomed to 200 %: the page's layout
// shifts as the browser counts them, from the first frame to the title menu.
test('nothing on the page moves while it loads', async () => {
    const screens = [
        ['a desktop', {width: 1280, height: 800}],
        [
            'a phone',
            {width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3},
        ],
        ['200 %', zoomed(2)],
    ];
    for (const [what, viewport] of screens) {
        const tab = await page.browserContext().newPage();
        try {
            await tab.setViewport(viewport);
            await tab.evaluateOnNewDocument(() => {
                window.layout_shifts = [];
                new PerformanceObserver((entries) => {
                    for (const shift of entries.getEntries()) {
                        window.layout_shifts.push(
                            {value: shift.value, moved: shift.sources.map((s) => s.node?.id)});
                    }
                }).observe({type: 'layout-shift', buffered: true});
            });
            await tab.goto(game.url);
            await settle(tab);
            const shifts = await tab.evaluate(() => window.layout_shifts);
            const total = shifts.reduce((sum, shift) => sum + shift.value, 0);
            assert.ok(total < 0.001, `${what}: ${JSON.stringify(shifts)}`);
        } finally {
            await tab.close();
        }
    }
});

// Catches controls under the 24 px a pointer needs (the slot list 19 px tall, the save links
// 16 px, the reader's checkbox 13 px, "Start again" 21 px), save controls that are links acting as
// buttons (Space does nothing on a link), and controls drawn light on the page's black.
test('the controls are dark buttons of at least 24 px that Space presses', async () => {
    await page.setViewport({width: 1280, height: 800});
    await page.goto(game.url);
    await settle(page);
    await type_keys(page, '\x1b');
    await page.waitForSelector('#ended:not([hidden])');
    const controls = await page.evaluate(() => {
        const lightness = (colour) => {
            const [r, g, b] = colour.match(/[\d.]+/g).map(Number);
            return (r + g + b) / 3 / 255;
        };
        return ['slot', 'download-save', 'upload-save', 'reader-text', 'start-again'].map((id) => {
            const control = document.getElementById(id);
            const box = (control.closest('label') ?? control).getBoundingClientRect();
            return {
                id,
                width: box.width,
                height: box.height,
                lightness: lightness(window.getComputedStyle(control).backgroundColor),
            };
        });
    });
    for (const control of controls) {
        assert.ok(control.width >= 24 && control.height >= 24, JSON.stringify(control));
        if (control.id !== 'reader-text') {
            assert.ok(control.lightness < 0.5, `drawn light: ${JSON.stringify(control)}`);
        }
    }
    assert.equal(await page.$eval('#reader-text', (box) => getComputedStyle(box).colorScheme),
                 'dark');
    await page.focus('#download-save');
    await page.keyboard.press('Space');
    assert.match(await page.$eval('#save-status', (status) => status.textContent), /holds no save/);
});
