// Debian's Chromium, headless, driven by puppeteer-core, with a fresh profile in the build
// folder; and the page's terminal read as a player sees it.

import fs from 'node:fs';
import path from 'node:path';
import {after, before} from 'node:test';
import puppeteer from 'puppeteer-core';

import {serve} from './static_server.mjs';

const CHROMIUM = process.env.CHROMIUM ?? '/usr/bin/chromium';
const PROFILES = path.resolve(process.env.SARNWICK_WEB_PROFILES ?? 'build-web-tmp/profiles');

export async function launch_chromium() {
    fs.mkdirSync(PROFILES, {recursive: true});
    const profile = fs.mkdtempSync(path.join(PROFILES, 'chromium-'));
    const args = [
        '--disable-gpu',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        `--user-data-dir=${profile}`,
    ];
    // Chromium's sandbox cannot start for root; for everyone else it stays on.
    if (process.getuid && process.getuid() === 0) {
        args.push('--no-sandbox');
    }
    const browser = await puppeteer.launch({
        executablePath: CHROMIUM,
        headless: true,
        args,
        protocolTimeout: 120000,
    });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        fs.rmSync(profile, {recursive: true, force: true});
    };
    return browser;
}

// For one test file: the built page (SARNWICK_WEB_DIST, else dist/web) served on 127.0.0.1 and a
// browser tab to play it in, made before the file's tests and closed after them. The tab's
// confirmations are accepted. `quick`: the game's sleeps shortened (quicken_time); `downloads`:
// the tab's downloads go to a folder of its own. `ready` resolves to the tab; the other fields are
// set by then. `reopen()` closes the tab and resolves to a new one.
export function game_page({quick = true, downloads = false} = {}) {
    const game = {url: '', page: null, downloads: '', ready: null};
    let server = null;
    let browser = null;
    let opened = null;
    let failed = null;
    game.ready = new Promise((resolve, reject) => {
        opened = resolve;
        failed = reject;
    });
    const open = async () => {
        server = await serve(process.env.SARNWICK_WEB_DIST ?? 'dist/web');
        game.url = server.url;
        browser = await launch_chromium();
        let context = browser.defaultBrowserContext();
        if (downloads) {
            game.downloads = fs.mkdtempSync(path.join(PROFILES, 'downloads-'));
            context = await browser.createBrowserContext(
                {downloadBehavior: {policy: 'allow', downloadPath: game.downloads}});
        }
        game.page = await new_tab(context);
    };
    const new_tab = async (context) => {
        const tab = await context.newPage();
        tab.on('pageerror', (error) => {
            throw error;
        });
        tab.on('dialog', (dialog) => dialog.accept());
        if (quick) {
            await quicken_time(tab);
        }
        return tab;
    };
    // Closes the tab, as a player closes it, and opens a new one on the same browser profile.
    game.reopen = async () => {
        const context = game.page.browserContext();
        await game.page.close();
        game.page = await new_tab(context);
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
        await server?.close();
        if (game.downloads) {
            fs.rmSync(game.downloads, {recursive: true, force: true});
        }
    });
    return game;
}

// The game's sleeps (the opening's pauses, the typing out) a twentieth as long: the test's
// stand-in for time passing. Keys still arrive whole, so a lone Esc is still told apart.
export async function quicken_time(page) {
    await page.evaluateOnNewDocument(() => {
        const set_timeout = window.setTimeout.bind(window);
        window.setTimeout = (handler, delay, ...rest) =>
            set_timeout(handler, (delay ?? 0) / 20, ...rest);
    });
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

// Types text into the terminal as keys: "\r" is Enter, "\x1b" Esc.
export async function type_keys(page, text) {
    await page.focus('.xterm-helper-textarea');
    for (const key of text) {
        if (key === '\r') {
            await page.keyboard.press('Enter');
        } else if (key === '\x1b') {
            await page.keyboard.press('Escape');
        } else {
            await page.keyboard.type(key);
        }
    }
}

// Waits until the game waits for a key with none left to read and the terminal shows all it was
// sent: what is on the screen then is what the player answers.
export async function settle(page, timeout_ms = 20000) {
    await page.waitForFunction(() => port !== null && port.isWaitingForKey(), {
        timeout: timeout_ms,
        polling: 10,
    });
    await page.evaluate(() => new Promise((resolve) => terminal.write('', resolve)));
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
