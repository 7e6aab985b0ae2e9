// Measures the built page as a player gets it from a local static server (python3 -m
// http.server, as make play-web serves it) in headless Chromium: the time from navigation to the
// title menu with a cold cache (a new browser context each run) and a warm one (reloads in the
// same context), as medians; what the page downloads before any music; the page's CPU while the
// game waits for a key. Usage: node bench/web/measure_page.mjs [dist/web] [runs]

import {spawn} from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import zlib from 'node:zlib';

import {launch_chromium} from '../../tests/web/chromium.mjs';

const DIST = path.resolve(process.argv[2] ?? 'dist/web');
const RUNS = Number(process.argv[3] ?? 11);
const IDLE_SECONDS = 10;

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

async function free_port() {
    const server = net.createServer();
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const {port} = server.address();
    await new Promise((resolve) => server.close(resolve));
    return port;
}

async function start_server() {
    const port = await free_port();
    const server = spawn(
        'python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', DIST],
        {stdio: 'ignore'});
    const url = `http://127.0.0.1:${port}/`;
    for (let i = 0; i < 100; ++i) {
        try {
            await fetch(url);
            return {url, stop: () => server.kill()};
        } catch {
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
    }
    throw new Error('the server did not start');
}

// Milliseconds from the start of navigation to the title menu waiting for its key.
async function load_to_title(page, url, reload) {
    if (reload) {
        await page.reload({waitUntil: 'domcontentloaded'});
    } else {
        await page.goto(url, {waitUntil: 'domcontentloaded'});
    }
    const handle = await page.waitForFunction(() => {
        if (typeof port === 'undefined' || port === null || !port.isWaitingForKey()) {
            return false;
        }
        const buffer = terminal.buffer.active;
        const line = buffer.getLine(buffer.baseY + buffer.cursorY).translateToString(true);
        return line.endsWith('Esc)Quit -') ? performance.now() : false;
    }, {polling: 2, timeout: 30000});
    return handle.jsonValue();
}

const server = await start_server();
const browser = await launch_chromium();
try {
    const cold = [];
    for (let i = 0; i < RUNS; ++i) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        cold.push(await load_to_title(page, server.url, false));
        await context.close();
    }

    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const fetched = new Map();
    page.on('response', async (response) => {
        const name = new URL(response.url()).pathname;
        if (response.status() === 200) {
            fetched.set(name, (await response.buffer()).length);
        }
    });
    await load_to_title(page, server.url, false);
    const warm = [];
    for (let i = 0; i < RUNS; ++i) {
        warm.push(await load_to_title(page, server.url, true));
    }

    // The page's own CPU time (the renderer's tasks) while the title menu waits for a key.
    const cdp = await page.createCDPSession();
    await cdp.send('Performance.enable');
    const task_seconds = async () => (await cdp.send('Performance.getMetrics'))
                                         .metrics.find((m) => m.name === 'TaskDuration')
                                         .value;
    const before = await task_seconds();
    await new Promise((resolve) => setTimeout(resolve, IDLE_SECONDS * 1000));
    const idle_cpu = (await task_seconds() - before) / IDLE_SECONDS;

    const files = [...fetched.keys()].filter((name) => !name.startsWith('/lib/')).sort();
    let total = 0;
    let total_gzip = 0;
    console.log('downloaded before any music (file: bytes, gzip -9 bytes):');
    for (const name of files) {
        const file = path.join(DIST, name === '/' ? 'index.html' : name);
        const bytes = fs.readFileSync(file);
        const gzip = zlib.gzipSync(bytes, {level: 9}).length;
        total += bytes.length;
        total_gzip += gzip;
        console.log(`  ${name}: ${bytes.length}, ${gzip}`);
    }
    console.log(`  total: ${total}, ${total_gzip}`);
    const music =
        fs.readdirSync(path.join(DIST, 'lib'))
            .reduce((sum, name) => sum + fs.statSync(path.join(DIST, 'lib', name)).size, 0);
    console.log(`sounds in lib/ (fetched only when played): ${music}`);
    console.log(
        `navigation to title menu, cold cache: median ${median(cold).toFixed(0)} ms ` +
        `(min ${Math.min(...cold).toFixed(0)}, max ${Math.max(...cold).toFixed(0)}, ${RUNS} runs)`);
    console.log(
        `navigation to title menu, warm cache: median ${median(warm).toFixed(0)} ms ` +
        `(min ${Math.min(...warm).toFixed(0)}, max ${Math.max(...warm).toFixed(0)}, ${RUNS} runs)`);
    console.log(
        `page CPU while waiting for a key: ${(idle_cpu * 100).toFixed(2)} % of one core ` +
        `(renderer task time over ${IDLE_SECONDS} s)`);
} finally {
    await browser.close();
    server.stop();
}
