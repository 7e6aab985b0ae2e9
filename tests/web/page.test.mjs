// The page around the terminal: the whole 80 by 25 console fits the window at a readable size on
// the screens players have, with the line that says how to play and the save controls below it;
// zoomed in, the text stays drawn and the page scrolls; nothing moves while it loads; its controls
// are big enough to hit and drawn dark.

import assert from 'node:assert/strict';
import {before, test} from 'node:test';

import {ENGINE, launch} from './browsers.mjs';
import {DIST, game_page, settle, touch_screen, type_keys} from './game_page.mjs';
import {serve} from './static_server.mjs';


const game = game_page({quick: false});
let page;
before(async () => {
    page = await game.ready;
});

// Catches a terminal that overflows the window (columns cut off, the save controls pushed out of
// sight), one that shrinks to unreadable text on a laptop, or one that stays small on a large
// screen.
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
// in their automation, so there (and in Chromium too) the page's own requests for frames and its
// running animations (a CSS caret or cursor blink) are counted, which is what makes them draw.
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

// A desktop window of 1280 by 800 at the browser's zoom: the page sees a window that many times
// smaller, of that many device pixels per CSS pixel (in WebKit, whose driver sets no pixel ratio,
// the smaller window alone).
const ZOOMS = [1, 2, 4];
function zoomed(zoom) {
    return [1280 / zoom, 800 / zoom, {scale: zoom}];
}

// Catches a console shrunk to a font no browser draws (1 px at 400 %) where the page should
// scroll, and a page that cannot be scrolled to what is below the console.
test('zoomed to 400 %, the console keeps a drawn font and the page scrolls to the rest',
     async () => {
    for (const zoom of ZOOMS) {
        await game.set_window(...zoomed(zoom));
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

// Run in the page before its own scripts: the layout shifts as Chromium counts them, and in every
// engine the page's blocks as each frame shows them (Firefox and WebKit count no layout shifts).
const watch_layout = () => {
    window.layout_shifts = [];
    if (PerformanceObserver.supportedEntryTypes.includes('layout-shift')) {
        new PerformanceObserver((entries) => {
            for (const shift of entries.getEntries()) {
                window.layout_shifts.push(
                    {value: shift.value, moved: shift.sources.map((s) => s.node?.id)});
            }
        }).observe({type: 'layout-shift', buffered: true});
    }
    window.blocks_moved = [];
    const first = new Map();
    const look = () => {
        for (const id of ['terminal', 'how-to-play', 'saves', 'keypad']) {
            const block = document.getElementById(id);
            if (block === null ||
                !block.checkVisibility({visibilityProperty: true, opacityProperty: true})) {
                continue;
            }
            const box = block.getBoundingClientRect();
            const at = [box.left + window.scrollX, box.top + window.scrollY];
            if (!first.has(id)) {
                first.set(id, at);
            } else if (Math.hypot(at[0] - first.get(id)[0], at[1] - first.get(id)[1]) > 0.5) {
                window.blocks_moved.push({id, from: first.get(id), to: at});
                first.set(id, at);
            }
        }
        requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
};

// Catches lines drawn before the console opens above them and then pushed down (the help and save
// lines moved 650 px), on a desktop, a phone and a desktop zoomed to 200 %, from the first frame
// to the title menu. Each is a first visit, in a context of its own, over a slow network: the
// browser draws the page before its scripts have come, as a player's does.
test('nothing on the page moves while it loads', async () => {
    const screens = [
        ['a desktop', [1280, 800]],
        ['a phone', [390, 844, {touch: true}]],
        ['200 %', zoomed(2)],
    ];
    const browser = await launch();
    const server = await serve(DIST);
    server.before_page(watch_layout);
    server.throttle(500000);
    try {
        for (const [what, [width, height, options = {}]] of screens) {
            const untouch =
                options.touch && ENGINE !== 'chromium' ? server.before_page(touch_screen) : null;
            const context = await browser.new_context();
            try {
                const tab = await context.new_tab();
                await tab.set_window(width, height, options);
                await tab.goto(server.url);
                await settle(tab, 60000);
                const shifts = await tab.evaluate(() => window.layout_shifts);
                const total = shifts.reduce((sum, shift) => sum + shift.value, 0);
                assert.ok(total < 0.001, `${what}: ${JSON.stringify(shifts)}`);
                assert.deepEqual(await tab.evaluate(() => window.blocks_moved), [], what);
            } finally {
                await context.close();
                untouch?.();
            }
        }
    } finally {
        await browser.close();
        await server.close();
    }
});

// Catches controls under the 24 px a pointer needs (the slot list 19 px tall, the save links
// 16 px, the reader's checkbox 13 px, "Start again" 21 px), save controls that are links acting as
// buttons (Space does nothing on a link), and controls drawn light on the page's black.
test('the controls are dark buttons of at least 24 px that Space presses', async () => {
    await game.set_window(1280, 800);
    await page.goto(game.url);
    await settle(page);
    await type_keys(page, '\x1b');
    await page.wait_for(() => !document.getElementById('ended').hidden);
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
    assert.equal(
        await page.evaluate(
            () => getComputedStyle(document.getElementById('reader-text')).colorScheme),
        'dark');
    await page.focus('#download-save');
    await page.press('Space');
    assert.match(
        await page.evaluate(() => document.getElementById('save-status').textContent),
        /holds no save/);
});
