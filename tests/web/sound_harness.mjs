// Headless Chromium on the built page, served from 127.0.0.1 by a small static server of the
// test's own (which can leave out the sound files).

import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const TYPES = {
    '.html': 'text/html',
    '.js': 'text/javascript',
    '.mjs': 'text/javascript',
    '.css': 'text/css',
    '.wasm': 'application/wasm',
    '.mp3': 'audio/mpeg',
    '.wav': 'audio/wav',
};
const SOUND_FILE = /\.(mp3|wav)$/i;

// Serves `root` on a free port of 127.0.0.1; with `withoutSounds` every sound file is missing.
function serve(folder, withoutSounds, stats) {
    const root = path.resolve(folder);
    const server = http.createServer((request, response) => {
        const file = path.join(root, decodeURIComponent(new URL(request.url, 'http://x').pathname));
        const inside = file.startsWith(root + path.sep);
        const target = inside && fs.existsSync(file) && fs.statSync(file).isDirectory() ?
            path.join(file, 'index.html') :
            file;
        if (SOUND_FILE.test(target)) {
            stats.soundRequests += 1;
        }
        if (!inside || (withoutSounds && SOUND_FILE.test(target)) || !fs.existsSync(target)) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(
            200, {'Content-Type': TYPES[path.extname(target)] || 'application/octet-stream'});
        fs.createReadStream(target).pipe(response);
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

export async function startBrowser() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'sarnwick-web-sound-'));
    const args = [
        '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`
    ];
    if (process.getuid && process.getuid() === 0) {
        args.push('--no-sandbox');
    }
    const browser = await puppeteer.launch({
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        headless: true,
        args,
    });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        fs.rmSync(profile, {recursive: true, force: true});
    };
    return browser;
}

export async function openPage(browser, root, {beforeScripts = '', withoutSounds = false} = {}) {
    const stats = {soundRequests: 0};
    const server = await serve(root, withoutSounds, stats);
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const pageErrors = [];
    page.on('pageerror', (error) => pageErrors.push(String(error)));
    if (beforeScripts) {
        await page.evaluateOnNewDocument(beforeScripts);
    }
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    const text = () => page.evaluate(() => {
        const rows = document.querySelector('.xterm-rows');
        return (rows || document.getElementById('term') || document.body).innerText;
    });
    return {
        page,
        pageErrors,
        text,
        get soundRequests() { return stats.soundRequests; },
        press: (key) => page.keyboard.press(key),
        async keys(...keys) {
            for (const key of keys) {
                await page.keyboard.press(key);
                await new Promise((resolve) => setTimeout(resolve, 50));
            }
        },
        async waitForText(wanted, ms = 15000) {
            for (const end = Date.now() + ms; Date.now() < end;) {
                if ((await text()).includes(wanted)) {
                    return;
                }
                await new Promise((resolve) => setTimeout(resolve, 50));
            }
            throw new Error(`"${wanted}" never appeared; the screen:\n${await text()}`);
        },
        async close() {
            await context.close();
            await new Promise((resolve) => server.close(resolve));
        },
    };
}
