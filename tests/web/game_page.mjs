// The built page in a tab of the run's browser engine (browsers.mjs), and the page's terminal
// read as a player sees it.

import fs from 'node:fs';
import path from 'node:path';
import {after, before} from 'node:test';

import {ENGINE, launch} from './browsers.mjs';
import {serve} from './static_server.mjs';

export const DIST = process.env.SARNWICK_WEB_DIST ?? 'dist/web';

// Run in the page before its own scripts: the page's uncaught errors and unhandled rejections
// (those the page handles itself aside) are kept for the tab's session, across reloads.
export function record_errors() {
    const KEY = 'test:page-errors';
    const keep = (what) => {
        try {
            const errors = JSON.parse(window.sessionStorage.getItem(KEY) ?? '[]');
            errors.push(what);
            window.sessionStorage.setItem(KEY, JSON.stringify(errors));
        } catch {
            // a page without session storage (opened from a file) keeps none
        }
    };
    window.addEventListener('error', (event) => keep(String(event.error ?? event.message)));
    window.addEventListener('unhandledrejection', (event) => {
        setTimeout(() => {
            if (!event.defaultPrevented) {
                keep(String(event.reason?.stack ?? event.reason));
            }
        });
    });
}

// The errors record_errors kept.
export function page_errors(page) {
    return page.evaluate(
        () => JSON.parse(window.sessionStorage.getItem('test:page-errors') ?? '[]'));
}

// Run in the page before its own scripts, where the engine's automation cannot make a touch
// screen (all but Chromium): the main pointer is a finger, as the page asks the browser.
export function touch_screen() {
    const matches = window.matchMedia.bind(window);
    window.matchMedia = (query) => /\(\s*(pointer\s*:\s*coarse|hover\s*:\s*none)\s*\)/.test(query) ?
        matches('all') :
        matches(query);
    Object.defineProperty(navigator, 'maxTouchPoints', {get: () => 5});
}

// For one test file: the built page (SARNWICK_WEB_DIST, else dist/web) served on 127.0.0.1 and a
// browser tab to play it in, made before the file's tests and closed after them. The tab's
// confirmations are accepted; the page's errors fail settle(). `quick`: the game's sleeps
// shortened (quicken_time); `downloads`: the tab's downloads can be read (downloaded()).
// `ready` resolves to the tab; the other fields are set by then. `reopen()` closes the tab and
// resolves to a new one; `before_page(script)` runs a script in each page before its own;
// `set_window(width, height, {touch})` sizes the tab's page, on a touch screen or not.
export function game_page({quick = true, downloads = false} = {}) {
    const game = {url: '', page: null, server: null, downloads: '', ready: null};
    let browser = null;
    let context = null;
    let opened = null;
    let failed = null;
    let untouch = null;
    game.ready = new Promise((resolve, reject) => {
        opened = resolve;
        failed = reject;
    });
    const open = async () => {
        game.server = await serve(DIST);
        game.url = game.server.url;
        game.server.before_page(record_errors);
        if (quick) {
            game.server.before_page(quicken_time);
        }
        browser = await launch();
        if (downloads && ENGINE !== 'webkit') {
            game.downloads = fs.mkdtempSync(path.join(browser.profile, 'downloads-'));
            context = await browser.new_context(
                {downloadBehavior: {policy: 'allow', downloadPath: game.downloads}});
        } else {
            context = await browser.new_context();
            game.downloads = context.downloads ?? '';
        }
        game.page = await context.new_tab();
    };
    game.before_page = (script) => game.server.before_page(script);
    // Clicks `selector` and resolves to the download it makes, {name, bytes}: the file the
    // browser saved.
    game.download = async (selector) => {
        const before = new Set(fs.readdirSync(game.downloads));
        // Firefox makes the file empty at once and writes the download beside it, as a .part
        // file: the new file, {name, size}, once no such file is beside it.
        const partial = /\.(crdownload|part)$/;
        const saved = () => {
            const files = fs.readdirSync(game.downloads).filter((file) => !before.has(file));
            const name = files.find((file) => !partial.test(file));
            return name && !files.some((file) => partial.test(file)) ?
                {name, size: fs.statSync(path.join(game.downloads, name)).size} :
                null;
        };
        await game.page.click(selector);
        for (let i = 0; i < 400; ++i) {
            const first = saved();
            if (first) {
                // Written whole once it stays so and its size stops changing.
                await new Promise((resolve) => setTimeout(resolve, 50));
                const then = saved();
                if (then?.name === first.name && then.size === first.size) {
                    return {
                        name: then.name,
                        bytes: fs.readFileSync(path.join(game.downloads, then.name))
                    };
                }
            }
            await new Promise((resolve) => setTimeout(resolve, 25));
        }
        throw new Error(`no download from ${selector}`);
    };
    game.set_window = async (width, height, options = {}) => {
        const touch = options.touch ?? false;
        await game.page.set_window(width, height, options);
        if (ENGINE !== 'chromium') {
            untouch?.();
            untouch = touch ? game.server.before_page(touch_screen) : null;
        }
    };
    // Closes the tab, as a player closes it, and opens a new one on the same browser profile.
    game.reopen = async () => {
        const tab = await context.new_tab();
        await game.page.close();
        game.page = tab;
        return game.page;
    };
    before(async () => {
        try {
            await open();
            opened(game.page);
        } catch (error) {
            failed(error);
            throw error;
        }
    });
    after(async () => {
        await browser?.close();
        await game.server?.close();
    });
    return game;
}

// The game's sleeps (the opening's pauses, the typing out) a twentieth as long: the test's
// stand-in for time passing. Keys still arrive whole, so a lone Esc is still told apart.
export function quicken_time() {
    const set_timeout = window.setTimeout.bind(window);
    window.setTimeout = (handler, delay, ...rest) =>
        set_timeout(handler, (delay ?? 0) / 20, ...rest);
}

// The 25 rows the terminal shows, 80 cells each.
export function screen_rows(page) {
    return page.evaluate(() => {
        const buffer = terminal.buffer.active;
        const rows = [];
        for (let r = 0; r < terminal.rows; ++r) {
            rows.push(buffer.getLine(buffer.baseY + r).translateToString(false));
        }
        return rows;
    });
}

export async function screen_text(page) { return (await screen_rows(page)).join('\n'); }

// The screen as a report shows it: trailing blanks and empty rows at the end left out.
export function shown(screen) {
    return screen.split('\n').map((row) => row.trimEnd()).join('\n').trimEnd();
}

// The colour of the first cell that shows `text`, as a console colour 0 to 15 (-1: not there).
export function colour_of(page, text) {
    return page.evaluate((wanted) => {
        const buffer = terminal.buffer.active;
        for (let r = 0; r < terminal.rows; ++r) {
            const line = buffer.getLine(buffer.baseY + r);
            const at = line.translateToString(false).indexOf(wanted);
            if (at >= 0) {
                const cell = line.getCell(at);
                if (!cell.isFgPalette()) {
                    return cell.isFgDefault() ? 7 : -1;
                }
                // ANSI colours back to console colours (1 red, 4 blue become 4 red, 1 blue).
                const ansi = cell.getFgColor();
                return (ansi & 8) | ((ansi & 1) << 2) | (ansi & 2) | ((ansi & 4) >> 2);
            }
        }
        return -1;
    }, text);
}

// Waits until the screen shows `text`; fails with the screen when it does not in time.
export async function wait_for_text(page, text, timeout_ms = 20000) {
    const deadline = Date.now() + timeout_ms;
    for (;;) {
        const screen = await screen_text(page);
        if (screen.includes(text)) {
            return screen;
        }
        if (Date.now() > deadline) {
            throw new Error(
                `the page did not show ${JSON.stringify(text)}; it shows:\n${shown(screen)}`);
        }
        await new Promise((resolve) => setTimeout(resolve, 25));
    }
}

// Waits for whichever of `texts` shows first; returns its index.
export async function wait_for_any(page, texts, timeout_ms = 20000) {
    const deadline = Date.now() + timeout_ms;
    for (;;) {
        const screen = await screen_text(page);
        const found = texts.findIndex((text) => screen.includes(text));
        if (found >= 0) {
            return found;
        }
        if (Date.now() > deadline) {
            throw new Error(
                `the page showed none of ${JSON.stringify(texts)}; it shows:\n${shown(screen)}`);
        }
        await new Promise((resolve) => setTimeout(resolve, 25));
    }
}

// Types text into the terminal as keys: "\r" is Enter, "\x1b" Esc, "\x7f" Backspace. Resolves
// once the terminal has sent them all on: a driver's command may return before its key has
// reached the page, and a settle() then would find the game still at the question before.
export async function type_keys(page, text) {
    await page.focus('.xterm-helper-textarea');
    const sent = await page.evaluate(() => {
        if (window.keysSent === undefined) {
            window.keysSent = 0;
            terminal.onData((data) => {
                window.keysSent += [...data].length;
            });
        }
        return window.keysSent;
    });
    const names = {'\r': 'Enter', '\x1b': 'Escape', '\x7f': 'Backspace'};
    for (const key of text) {
        if (names[key]) {
            await page.press(names[key]);
        } else {
            await page.type(key);
        }
    }
    await page.wait_for((count) => window.keysSent >= count, {args: [sent + [...text].length]});
}

// Waits until the game waits for a key with none left to read and the terminal shows all it was
// sent: what is on the screen then is what the player answers.
// The page's errors so far fail it.
export async function settle(page, timeout_ms = 20000) {
    await page.wait_for(() => port !== null && port.isWaitingForKey(), {timeout_ms});
    await page.evaluate(() => new Promise((resolve) => terminal.write('', resolve)));
    const errors = await page_errors(page);
    if (errors.length > 0) {
        throw new Error(`the page failed: ${errors.join('\n')}`);
    }
}

// The row the cursor is on, up to the cursor: the prompt the game waits at.
export function prompt(page) {
    return page.evaluate(() => {
        const buffer = terminal.buffer.active;
        const line = buffer.getLine(buffer.baseY + buffer.cursorY).translateToString(false);
        return line.slice(0, buffer.cursorX + 1).trimEnd();
    });
}

// Every cell's glyph and colours: two equal snapshots are two screens a player cannot tell apart.
export function snapshot(page) {
    return page.evaluate(() => {
        const buffer = terminal.buffer.active;
        const rows = [];
        for (let r = 0; r < terminal.rows; ++r) {
            const line = buffer.getLine(buffer.baseY + r);
            let row = '';
            for (let c = 0; c < terminal.cols; ++c) {
                const cell = line.getCell(c);
                row += `${cell.getChars() || ' '}${cell.getFgColor()}/${cell.getBgColor()};`;
            }
            rows.push(row);
        }
        return rows.join('\n');
    });
}
