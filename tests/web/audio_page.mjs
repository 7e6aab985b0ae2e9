// A page of the built game (or of a fixture folder) in its own browser context, served from
// 127.0.0.1, with its audio graph tapped (audio_taps.js) and what the page did on the way kept:
// its uncaught errors and the sound files it asked for.

import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {serve} from './static_server.mjs';

const taps = fs.readFileSync(
    path.join(path.dirname(fileURLToPath(import.meta.url)), 'audio_taps.js'), 'utf8');
const SOUND_FILE = /\.(mp3|wav)$/i;

// `server`: one already serving `root`, left running on close.
export async function openAudioPage(browser, root, server = null) {
    const own_server = server === null;
    server ??= await serve(root);
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const errors = [];
    const soundRequests = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    page.on('request', (request) => {
        if (SOUND_FILE.test(new URL(request.url()).pathname)) {
            soundRequests.push(request.url());
        }
    });
    await page.evaluateOnNewDocument(taps);
    await page.goto(server.url);
    return {
        page,
        errors,
        soundRequests,
        // The RMS of the speakers' signal, of the music before the worklet, and of their
        // difference, over the sound of the next `ms`.
        async soundOver(ms) {
            await new Promise((resolve) => setTimeout(resolve, ms));
            return page.evaluate((span) => window.audioTaps.window(span), ms);
        },
        async close() {
            await context.close();
            if (own_server) {
                await server.close();
            }
        },
    };
}
