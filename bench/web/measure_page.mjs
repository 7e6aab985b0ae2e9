// Measures the built page as a player gets it from a local static server, in each browser engine
// the page is tested in (SARNWICK_WEB_ENGINES, comma-separated; Chromium, Firefox and WebKit by
// default), side by side with a baseline page that only loads xterm.js and writes one line,
// served from the same server in the same run:
//   - the time from navigation to the title menu with a cold cache (a new browser context each
//     run) and a warm one (reloads in the same context, the service worker in place), medians
//     and the ratio to the baseline's, the two pages taking turns, in each engine; the moment is
//     the page's own mark of the frame that first shows the menu (the baseline's of its line), so
//     that no driver's delays are in it;
//   - the bytes the server sends before the player's first key on a first visit (everything:
//     the page, the game, the service worker and what it stores), counted on the connections,
//     sent as they stand and compressed with gzip as static hosts send them, in each engine;
//   - in Chromium, the CPU of all of the browser's processes while the title menu waits for a
//     key, and while the title track plays with the echo and the reverb on, against the baseline
//     page waiting: each in a browser started for it, a few rounds, medians.
// The loads come from python3 -m http.server, as make play-web serves the page; the transfer
// from the tests' server (tests/web/static_server.mjs), which can compress.
// Usage: node bench/web/measure_page.mjs [dist/web] [runs]

import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {ENGINES, free_port, launch, puppeteer_tab} from '../../tests/web/browsers.mjs';
import {settle, type_keys, wait_for_text} from '../../tests/web/game_page.mjs';
import {serve} from '../../tests/web/static_server.mjs';

// Chromium's own browser, for what only its protocol tells (its processes, its tabs).
async function launch_chromium() {
    const launched = await launch('chromium');
    launched.browser.close = () => launched.close();
    return launched.browser;
}

const DIST = path.resolve(process.argv[2] ?? 'dist/web');
const RUNS = Number(process.argv[3] ?? 11);
const CPU_SECONDS = 10;
const SETTLE_SECONDS = 3;
const CPU_ROUNDS = 3;

const BASELINE = `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>baseline</title>
<link rel="stylesheet" href="xterm.css"></head>
<body><div id="terminal"></div>
<script src="xterm.js"></script>
<script>
const terminal = new Terminal({cols: 80, rows: 25, fontSize: 16});
terminal.open(document.getElementById('terminal'));
terminal.write('Ready.', () => requestAnimationFrame(() => performance.mark('sarnwick-shown')));
</script></body></html>
`;

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

function spread(values) {
    return `median ${median(values).toFixed(0)} ms (min ${Math.min(...values).toFixed(0)}, ` +
        `max ${Math.max(...values).toFixed(0)})`;
}

// python's server on `root`.
async function start_server(root) {
    const port = await free_port();
    const python = spawn(
        'python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', root],
        {stdio: 'ignore'});
    for (let i = 0;; ++i) {
        try {
            await fetch(`http://127.0.0.1:${port}/`);
            break;
        } catch {
            if (i > 100) {
                python.kill();
                throw new Error('the server did not start');
            }
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
    }
    return {url: `http://127.0.0.1:${port}/`, stop: () => python.kill()};
}

// The moment, in the page's clock from the start of its navigation, of the frame that first
// showed the title menu (the baseline's line): the page's own mark.
async function load(tab, url, reload) {
    await tab.activate();  // a tab behind another draws no frames
    if (reload) {
        await tab.reload();
    } else {
        await tab.goto(url);
    }
    return tab.wait_for(
        () => performance.getEntriesByName('sarnwick-shown')[0]?.startTime ?? false,
        {timeout_ms: 30000});
}

async function new_tab(context) {
    const tab = await context.new_tab();
    await tab.set_window(1280, 800);
    return tab;
}

// The tab the browser opened with: a player's browser with the one page open.
async function only_tab(browser) { return (await browser.pages())[0]; }

// CPU seconds of a process and all its descendants, from /proc: the time each of their threads
// has run, which the kernel counts in nanoseconds (schedstat), so a share of a fraction of a
// percent is read as it is rather than in whole clock ticks.
function tree_threads(root) {
    const children = new Map();
    for (const name of fs.readdirSync('/proc')) {
        if (!/^\d+$/.test(name)) {
            continue;
        }
        try {
            const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
            const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
            children.set(parent, [...(children.get(parent) ?? []), Number(name)]);
        } catch {
            // the process has ended
        }
    }
    const threads = new Map();
    const todo = [root];
    while (todo.length > 0) {
        const pid = todo.pop();
        try {
            for (const task of fs.readdirSync(`/proc/${pid}/task`)) {
                const schedstat = fs.readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8');
                threads.set(Number(task), Number(schedstat.split(' ')[0]) / 1e9);
            }
        } catch {
            // the process has ended
        }
        todo.push(...(children.get(pid) ?? []));
    }
    return threads;
}

// The share of one core that all of the browser's processes use over CPU_SECONDS, once what came
// before has had SETTLE_SECONDS to finish. A thread that ends within the window counts up to its
// last reading before.
async function cpu_share(browser) {
    await new Promise((resolve) => setTimeout(resolve, SETTLE_SECONDS * 1000));
    const pid = browser.process().pid;
    const start = tree_threads(pid);
    await new Promise((resolve) => setTimeout(resolve, CPU_SECONDS * 1000));
    let used = 0;
    for (const [thread, seconds] of tree_threads(pid)) {
        used += seconds - (start.get(thread) ?? 0);
    }
    return used / CPU_SECONDS * 100;
}

const root = fs.mkdtempSync(path.join(os.tmpdir(), 'sarnwick-web-bench-'));
fs.cpSync(DIST, path.join(root, 'site'), {recursive: true});
fs.mkdirSync(path.join(root, 'baseline'));
fs.writeFileSync(path.join(root, 'baseline', 'index.html'), BASELINE);
for (const file of ['xterm.js', 'xterm.css']) {
    fs.copyFileSync(path.join(DIST, file), path.join(root, 'baseline', file));
}
const server = await start_server(root);
const urls = {
    site: `${server.url}site/`,
    baseline: `${server.url}baseline/`
};
const kinds = ['site', 'baseline'];
const engines = (process.env.SARNWICK_WEB_ENGINES ?? ENGINES.join(',')).split(',');

async function loads(engine) {
    const browser = await launch(engine);
    try {
        const cold = {site: [], baseline: []};
        const warm = {site: [], baseline: []};
        for (let i = 0; i < RUNS; ++i) {
            for (const kind of i % 2 === 0 ? kinds : [...kinds].reverse()) {
                const context = await browser.new_context();
                cold[kind].push(await load(await new_tab(context), urls[kind], false));
                await context.close();
            }
        }
        const context = await browser.new_context();
        const tabs = {};
        for (const kind of kinds) {
            tabs[kind] = await new_tab(context);
            await load(tabs[kind], urls[kind], false);
        }
        await tabs.site.activate();
        await tabs.site.wait_for(() => navigator.serviceWorker.controller !== null);
        for (let i = 0; i < RUNS; ++i) {
            for (const kind of i % 2 === 0 ? kinds : [...kinds].reverse()) {
                warm[kind].push(await load(tabs[kind], urls[kind], true));
            }
        }
        await context.close();
        console.log(`${engine}: navigation to the title menu (${RUNS} runs each, taking turns):`);
        for (const [name, times] of [['cold cache', cold], ['warm cache', warm]]) {
            console.log(`  ${name}: the game ${spread(times.site)}`);
            console.log(`  ${' '.repeat(name.length)}  the baseline ${spread(times.baseline)}`);
            console.log(`  ${' '.repeat(name.length)}  ratio of the medians ${
                (median(times.site) / median(times.baseline)).toFixed(2)}`);
        }
    } finally {
        await browser.close();
    }
}

// The bytes sent on a first visit until the service worker has stored the site and a second
// has passed, the title menu waiting for its first key; `gzip`: compressed as a static host
// compresses.
async function transfer(engine, gzip) {
    const site = await serve(path.join(root, 'site'), {gzip});
    const browser = await launch(engine);
    try {
        const tab = await new_tab(await browser.new_context());
        const before = site.bytes_sent();
        await tab.goto(site.url);
        await settle(tab);
        await tab.wait_for(() => navigator.serviceWorker.controller !== null, {timeout_ms: 30000});
        await new Promise((resolve) => setTimeout(resolve, 1000));
        return site.bytes_sent() - before;
    } finally {
        await browser.close();
        await site.close();
    }
}

try {
    for (const engine of engines) {
        await loads(engine);
    }
    const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB (${bytes} bytes)`;
    console.log(
        'sent before the first key on a first visit, the service worker\'s store included:');
    for (const engine of engines) {
        const plain = await transfer(engine, false);
        const gzip = await transfer(engine, true);
        console.log(`  ${engine}: ${kb(plain)} as the files stand, ${kb(gzip)} with gzip (${
            (gzip / plain * 100).toFixed(0)} %)`);
    }
} catch (error) {
    server.stop();
    throw error;
}

// The CPU figures each come from a browser of their own, started for them and showing that one
// page in its one tab, so that the loads above leave nothing behind in them. Rounds take turns
// between the two pages. A first visit of the game: the bytes sent up to the moment the service
// worker has stored the site, then the title menu waiting, then the title track with the echo and
// the reverb.
async function game_cpu() {
    const browser = await launch_chromium();
    try {
        const tab = puppeteer_tab('chromium', await only_tab(browser));
        await load(tab, urls.site, false);
        await tab.wait_for(() => navigator.serviceWorker.controller !== null);
        await settle(tab);
        const idle = await cpu_share(browser);
        await type_keys(tab, '311');
        await wait_for_text(tab, 'Echo On.');
        await type_keys(tab, '312');
        await wait_for_text(tab, 'Reverb On.');
        const music = await cpu_share(browser);
        return {idle, music};
    } finally {
        await browser.close();
    }
}

async function baseline_cpu() {
    const browser = await launch_chromium();
    try {
        await load(puppeteer_tab('chromium', await only_tab(browser)), urls.baseline, false);
        return await cpu_share(browser);
    } finally {
        await browser.close();
    }
}

try {
    const game = [];
    const baseline = [];
    for (let round = 0; round < CPU_ROUNDS; ++round) {
        if (round % 2 === 0) {
            game.push(await game_cpu());
            baseline.push(await baseline_cpu());
        } else {
            baseline.push(await baseline_cpu());
            game.push(await game_cpu());
        }
    }
    const share = (values) =>
        `${median(values).toFixed(2)} % (${values.map((value) => value.toFixed(2)).join(', ')})`;
    console.log(
        `chromium: CPU of all the browser's processes over ${CPU_SECONDS} s, % of one core, ` +
        `median of ${CPU_ROUNDS} browsers (each round):`);
    console.log(`  the title menu waiting for a key: ${share(game.map((g) => g.idle))}`);
    console.log(`  the baseline page:                ${share(baseline)}`);
    console.log(
        `  the title track playing, echo and reverb on: ${share(game.map((g) => g.music))}`);
} finally {
    server.stop();
    fs.rmSync(root, {recursive: true, force: true});
}
