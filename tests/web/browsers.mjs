// The page's tests run in three browser engines through this one small driver: Chromium and
// Firefox (firefox-esr, over WebDriver BiDi) driven by puppeteer-core, WebKit (WebKitGTK's
// MiniBrowser) by its W3C WebDriver, WebKitWebDriver, under its own Xvfb. SARNWICK_WEB_ENGINE
// names the engine of the run (chromium, the default, firefox or webkit); `make test-web` runs
// every test file once in each (tests/web/run.mjs).
//
// To add a test: write tests/web/<what>.test.mjs with node:test, take a tab from game_page()
// (game_page.mjs) or from launch().new_context().new_tab(), and drive it only through the Tab
// methods below; never through puppeteer or an engine's own protocol. Scripts that must run
// before the page's own go to the server (serve().before_page, game.before_page), which serves
// them to every engine alike. Where an engine cannot do what a case needs, reach the behaviour
// another way (events dispatched in the page, the service worker or the page's own timings asked
// directly, the server's view of the traffic), or, for that one case and engine, skip it with
// `{skip: cannot('why', 'firefox', ...)}` so the reason shows in the run's report.

import {spawn} from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import {FRAME_PATH} from './static_server.mjs';

export const ENGINES = ['chromium', 'firefox', 'webkit'];
export const ENGINE = process.env.SARNWICK_WEB_ENGINE ?? 'chromium';
if (!ENGINES.includes(ENGINE)) {
    throw new Error(`SARNWICK_WEB_ENGINE: ${ENGINE} is none of ${ENGINES.join(', ')}`);
}

const CHROMIUM = process.env.CHROMIUM ?? '/usr/bin/chromium';
const FIREFOX = process.env.FIREFOX ?? '/usr/bin/firefox-esr';
const WEBKIT_DRIVER = process.env.WEBKIT_DRIVER ?? '/usr/bin/WebKitWebDriver';
const PULSEAUDIO = process.env.PULSEAUDIO ?? '/usr/bin/pulseaudio';
const MINIBROWSER =
    process.env.MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const PROFILES = path.resolve(process.env.SARNWICK_WEB_PROFILES ?? 'build-web-tmp/profiles');
const TIMEOUT_MS = 120000;
// A phone's device pixels to the CSS pixel (an iPhone's), where the engine can set it.
const PHONE_SCALE = 3;

// A test's option for a case that cannot run in some engines: the reason in those, else false.
export function cannot(reason, ...engines) {
    return engines.includes(ENGINE) ? `cannot run in ${ENGINE}: ${reason}` : false;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A tab of any engine. Selectors are CSS selectors; keys are named as in the DOM's
// KeyboardEvent.key ('Enter', 'Escape', 'Tab', 'Shift', 'Control', 'ArrowUp', 'F5', 'Space', or a
// character).
//   goto(url), reload(), title(), close()
//   activate()                  the tab in front and its window focused, as a player's click
//   evaluate(fn, ...args)       runs fn (it may be async) in the page; its result as JSON
//   wait_for(fn, {timeout_ms, args})  until fn in the page gives a true value, which it returns
//   press(key), key_down(key), key_up(key), type(text)   keys to whatever has the focus
//   click(selector), tap(selector)   a mouse click, a finger's tap at the element's middle
//   focus(selector), select(selector, value)   a list's choice made as a player makes it
//   set_window(width, height, {touch, scale})  the size of the window's page in CSS pixels, on a
//                               touch screen or not, at `scale` device pixels to the CSS pixel
//                               (a browser's zoom; a phone's 3 by default on a touch screen);
//                               WebKit's driver has no such setting: there it is 1, and a page
//                               narrower than its narrowest window is shown in a frame of the
//                               size. Only Chromium emulates the touch screen itself: elsewhere
//                               game_page's set_window makes the page see one
//   pinch_zoom(scale)           the page zoomed in as by two fingers (Chromium only)
//   accessible(selector)        {role, name, description}: what the browser computes of the element
//                               for assistive technology (Chromium's tree; WebKit's WebDriver
//                               computes no description: null); null where the automation
//                               computes none (Firefox over BiDi)
//   frames_drawn(ms)            the frames the browser draws for the page over the next `ms`, from
//                               its own trace; null where the automation has none (not Chromium)
//   installability()            {errors, manifest}: what keeps the browser from installing the
//                               page as an app, and the manifest it read; null where the
//                               automation cannot ask (not Chromium)
//   choose_file(opener, input, file)  clicks `opener`, and the chooser it opens for the file
//                               input `input` is answered with `file` (null: cancelled)
//   touch_screen                true when the tab emulates a touch screen (set_window's touch)
class Tab {
    async wait_for(fn, {timeout_ms = 20000, args = []} = {}) {
        const deadline = Date.now() + timeout_ms;
        for (;;) {
            const value = await this.evaluate(fn, ...args).catch((error) => {
                // A page that goes away while it is asked (it reloads itself) is asked again.
                if (/unload|no such frame|navigat/i.test(error.message)) {
                    return this.recover().then(() => false);
                }
                throw error;
            });
            if (value) {
                return value;
            }
            if (Date.now() > deadline) {
                throw new Error(`the page never gave true for ${fn}`);
            }
            await sleep(10);
        }
    }

    title() { return this.evaluate(() => document.title); }

    // After the page went away under a command: the driver back where the page is.
    async recover() {}

    select(selector, value) {
        return this.evaluate((s, v) => {
            const list = document.querySelector(s);
            list.value = v;
            list.dispatchEvent(new Event('input', {bubbles: true}));
            list.dispatchEvent(new Event('change', {bubbles: true}));
        }, selector, value);
    }

    pinch_zoom() { throw new Error(`${this.engine}'s automation has no pinch zoom`); }

    focus(selector) { return this.evaluate((s) => document.querySelector(s).focus(), selector); }

    async press(key) {
        await this.key_down(key);
        await this.key_up(key);
    }
}

// Chromium and Firefox through puppeteer-core.
class PuppeteerTab extends Tab {
    constructor(engine, page) {
        super();
        this.engine = engine;
        this.page = page;
        this.page.on('dialog', (dialog) => dialog.accept());
        this.touch_screen = false;
    }

    async goto(url) { await this.page.goto(url); }
    activate() { return this.page.bringToFront(); }
    async reload() { await this.page.reload(); }
    async close() { await this.page.close(); }
    evaluate(fn, ...args) { return this.page.evaluate(fn, ...args); }

    async wait_for(fn, {timeout_ms = 20000, args = []} = {}) {
        const handle =
            await this.page.waitForFunction(fn, {timeout: timeout_ms, polling: 10}, ...args);
        return handle.jsonValue();
    }

    async frames_drawn(ms) {
        if (this.engine !== 'chromium') {
            await sleep(ms);
            return null;
        }
        await this.page.tracing.start(
            {categories: ['disabled-by-default-devtools.timeline.frame']});
        await sleep(ms);
        const {traceEvents} = JSON.parse(Buffer.from(await this.page.tracing.stop()).toString());
        return traceEvents.filter((event) => event.name === 'BeginMainThreadFrame').length;
    }

    async installability() {
        if (this.engine !== 'chromium') {
            return null;
        }
        const cdp = await this.page.createCDPSession();
        try {
            const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
            const {data} = await cdp.send('Page.getAppManifest');
            return {errors: installabilityErrors, manifest: JSON.parse(data)};
        } finally {
            await cdp.detach();
        }
    }

    // Puppeteer's Firefox knows the space bar only by its character.
    key_down(key) { return this.page.keyboard.down(key === 'Space' ? ' ' : key); }
    key_up(key) { return this.page.keyboard.up(key === 'Space' ? ' ' : key); }
    press(key) { return this.page.keyboard.press(key === 'Space' ? ' ' : key); }

    async type(text) {
        for (const key of text) {
            await this.page.keyboard.type(key);
        }
    }

    click(selector) { return this.page.click(selector); }

    async tap(selector) {
        if (this.engine === 'chromium') {
            await this.page.tap(selector);
        } else {
            await dispatch_tap(this, selector);
        }
    }

    async set_window(width, height, {touch = false, scale = touch ? PHONE_SCALE : 1} = {}) {
        this.touch_screen = touch;
        if (this.engine === 'chromium') {
            await this.page.setViewport(
                {width, height, isMobile: touch, hasTouch: touch, deviceScaleFactor: scale});
        } else {
            await this.page.setViewport({width, height, deviceScaleFactor: scale});
        }
    }

    // The element's node of the whole tree: the filter for "interesting" nodes leaves out
    // groups, which readers announce.
    async accessible(selector) {
        if (this.engine !== 'chromium') {
            return null;
        }
        const root = await this.page.$(selector);
        const node = await this.page.accessibility.snapshot({root, interestingOnly: false});
        return node && {role: node.role, name: node.name, description: node.description ?? ''};
    }

    async pinch_zoom(scale) {
        if (this.engine !== 'chromium') {
            return super.pinch_zoom(scale);
        }
        const cdp = await this.page.createCDPSession();
        await cdp.send('Emulation.setPageScaleFactor', {pageScaleFactor: scale});
        await cdp.detach();
    }

    async choose_file(opener, input, file) {
        const [chooser] = await Promise.all([this.page.waitForFileChooser(), this.click(opener)]);
        await (file === null ? chooser.cancel() : chooser.accept([path.resolve(file)]));
        // The window has the focus back once its chooser has closed (Firefox leaves it without).
        await this.page.bringToFront();
    }
}

// The tab of a page puppeteer opened itself.
export function puppeteer_tab(engine, page) { return new PuppeteerTab(engine, page); }

// A tap as a touch screen makes one, dispatched in the page where the engine's automation has no
// touch screen: the touch and pointer events at the element's middle, then its click.
function dispatch_tap(tab, selector) {
    return tab.evaluate((s) => {
        const element = document.querySelector(s);
        const box = element.getBoundingClientRect();
        const at = {clientX: box.left + box.width / 2, clientY: box.top + box.height / 2};
        const pointer = {
            ...at,
            bubbles: true,
            cancelable: true,
            pointerType: 'touch',
            isPrimary: true,
            pointerId: 2
        };
        // The pointer's press focuses what it presses, as the browser's own default would.
        const pressed = element.dispatchEvent(new PointerEvent('pointerdown', pointer)) &&
            element.dispatchEvent(
                new MouseEvent('mousedown', {...at, bubbles: true, cancelable: true}));
        if (pressed && element.matches('button, input, select, textarea, a[href], [tabindex]')) {
            element.focus();
        }
        // Touch events where the engine can make them (WebKitGTK has no Touch to construct).
        let touch = null;
        try {
            touch = new Touch({identifier: 2, target: element, ...at});
        } catch {
            touch = null;
        }
        if (touch !== null) {
            element.dispatchEvent(new TouchEvent(
                'touchstart',
                {bubbles: true, cancelable: true, touches: [touch], changedTouches: [touch]}));
            element.dispatchEvent(new TouchEvent(
                'touchend', {bubbles: true, cancelable: true, changedTouches: [touch]}));
        }
        element.dispatchEvent(new PointerEvent('pointerup', pointer));
        element.click();
    }, selector);
}

// WebKit through its W3C WebDriver: the W3C commands over HTTP.
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';
const WEBDRIVER_KEYS = {
    Space: ' ',
    Backspace: '\uE003',
    Tab: '\uE004',
    Enter: '\uE007',
    Shift: '\uE008',
    Control: '\uE009',
    Alt: '\uE00A',
    Escape: '\uE00C',
    PageUp: '\uE00E',
    PageDown: '\uE00F',
    End: '\uE010',
    Home: '\uE011',
    ArrowLeft: '\uE012',
    ArrowUp: '\uE013',
    ArrowRight: '\uE014',
    ArrowDown: '\uE015',
    Insert: '\uE016',
    Delete: '\uE017',
    Meta: '\uE03D',
    ...Object.fromEntries(
        Array.from({length: 12}, (_, i) => [`F${i + 1}`, String.fromCharCode(0xE031 + i)])),
};

function webdriver_key(key) {
    const code = WEBDRIVER_KEYS[key] ?? key;
    if ([...code].length !== 1) {
        throw new Error(`no WebDriver key for ${key}`);
    }
    return code;
}

class WebDriverSession {
    constructor(base) { this.base = base; }

    async send(method, command, body) {
        const response = await fetch(`${this.base}/session/${this.id}${command}`, {
            method,
            headers: {'content-type': 'application/json'},
            body: body === undefined ? undefined : JSON.stringify(body),
            signal: AbortSignal.timeout(TIMEOUT_MS),
        });
        const {value} = await response.json();
        if (value && value.error) {
            throw new Error(`WebDriver ${command}: ${value.error}: ${value.message}`);
        }
        return value;
    }
}

class WebDriverTab extends Tab {
    constructor(session, handle) {
        super();
        this.engine = 'webkit';
        this.session = session;
        this.handle = handle;
        this.touch_screen = false;
        this.framed = null;  // {width, height} while the page is shown in a frame of that size
    }

    // Commands go to this tab's window (the session's other tabs may have had them last).
    async send(method, command, body) {
        if (this.session.current !== this.handle) {
            await this.session.send('POST', '/window', {handle: this.handle});
            this.session.current = this.handle;
        }
        return this.session.send(method, command, body);
    }

    async goto(url) {
        if (this.framed) {
            const frame = new URL(FRAME_PATH, url);
            frame.search = new URLSearchParams({src: url, ...this.framed}).toString();
            await this.send('POST', '/url', {url: frame.href});
            await this.send('POST', '/frame', {id: 0});
        } else {
            await this.send('POST', '/url', {url});
        }
    }

    async activate() {
        await this.session.send('POST', '/window', {handle: this.handle});
        this.session.current = this.handle;
        if (this.framed) {
            await this.session.send('POST', '/frame', {id: 0});
        }
    }

    async recover() {
        if (this.framed) {
            await this.send('POST', '/frame', {id: null}).catch(() => {});
            await this.send('POST', '/frame', {id: 0}).catch(() => {});
        }
    }

    async reload() {
        if (this.framed) {
            // The frame's page reloads as the window's would; the driver stays in the frame.
            await this.evaluate(() => {
                window.location.reload();
            });
            await sleep(100);
            await this.wait_for(() => document.readyState === 'complete');
        } else {
            await this.send('POST', '/refresh', {});
        }
    }

    async close() {
        await this.send('DELETE', '/window');
        this.session.current = null;
    }

    async evaluate(fn, ...args) {
        const script = `const args = Array.prototype.slice.call(arguments, 0, -1);
            const done = arguments[arguments.length - 1];
            Promise.resolve().then(() => (${fn}).apply(null, args)).then(
                (value) => done({value: value === undefined ? null : value}),
                (error) => done({error: String(error && error.stack || error)}));`;
        const result = await this.send('POST', '/execute/async', {script, args});
        if (result.error) {
            throw new Error(`in the page: ${result.error}`);
        }
        return result.value;
    }

    async frames_drawn(ms) {
        await sleep(ms);
        return null;
    }

    installability() { return null; }

    async accessible(selector) {
        const element = await this.element(selector);
        return {
            role: await this.send('GET', `/element/${element}/computedrole`),
            name: await this.send('GET', `/element/${element}/computedlabel`),
            description: null,
        };
    }

    async keys(actions) {
        await this.send('POST', '/actions', {actions: [{type: 'key', id: 'keyboard', actions}]});
    }

    key_down(key) { return this.keys([{type: 'keyDown', value: webdriver_key(key)}]); }
    key_up(key) { return this.keys([{type: 'keyUp', value: webdriver_key(key)}]); }
    press(key) {
        const value = webdriver_key(key);
        return this.keys([{type: 'keyDown', value}, {type: 'keyUp', value}]);
    }

    type(text) {
        return this.keys([...text].flatMap((key) => {
            const value = webdriver_key(key === '\r' ? 'Enter' : key);
            return [{type: 'keyDown', value}, {type: 'keyUp', value}];
        }));
    }

    async element(selector) {
        const found = await this.send('POST', '/element', {using: 'css selector', value: selector});
        return found[ELEMENT];
    }

    async click(selector) {
        await this.send('POST', `/element/${await this.element(selector)}/click`, {});
    }

    tap(selector) { return dispatch_tap(this, selector); }

    // The window made as large as it must be for its page to have the size; a page narrower than
    // the browser's narrowest window is shown in a frame of the size from the next goto on.
    async set_window(width, height, {touch = false} = {}) {
        this.touch_screen = touch;
        this.framed = null;
        await this.send('POST', '/frame', {id: null});
        // The window's own frame and bars, measured once, while the window is as it opened.
        if (!this.session.chrome) {
            const rect = await this.send('GET', '/window/rect');
            const [inner_width, inner_height] =
                await this.evaluate(() => [window.innerWidth, window.innerHeight]);
            this.session.chrome = {
                width: rect.width - inner_width,
                height: rect.height - inner_height
            };
        }
        const {chrome} = this.session;
        const rect = await this.send(
            'POST', '/window/rect', {width: width + chrome.width, height: height + chrome.height});
        if (rect.width > width + chrome.width) {
            this.framed = {width, height};
        }
        await this.wait_for(
            (w, h) => window.innerWidth === w && window.innerHeight === h,
            {args: [rect.width - chrome.width, height]});
    }

    // WebDriver answers no file chooser: the file is given to the input, as the chooser would,
    // once the opener has been clicked; a chooser cancelled is the event the browser sends.
    async choose_file(opener, input, file) {
        await this.click(opener);
        if (file === null) {
            await this.evaluate(
                (s) => document.querySelector(s).dispatchEvent(new Event('cancel')), input);
        } else {
            await this.send(
                'POST', `/element/${await this.element(input)}/value`, {text: path.resolve(file)});
        }
    }
}

// A port on 127.0.0.1 that no one listens on now.
export async function free_port() {
    const server = net.createServer();
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const {port} = server.address();
    await new Promise((resolve) => server.close(resolve));
    return port;
}

// WebKitWebDriver on a port of its own under an Xvfb of its own, and a session of it: one
// MiniBrowser, whose windows are the tabs and share its storage.
async function webkit_session(profile) {
    const port = await free_port();
    // GLib finds the downloads folder in the user's folders file, not in the environment.
    const config = path.join(profile, 'config');
    fs.mkdirSync(path.join(profile, 'downloads'), {recursive: true});
    fs.mkdirSync(config, {recursive: true});
    fs.writeFileSync(
        path.join(config, 'user-dirs.dirs'),
        `XDG_DOWNLOAD_DIR="${path.join(profile, 'downloads')}"\n`);
    const driver = spawn(
        'xvfb-run',
        ['-a', '-s', '-screen 0 2600x1800x24', WEBKIT_DRIVER, `--port=${port}`, '--host=127.0.0.1'],
        {
            detached: true,
            stdio: ['ignore', 'ignore', 'pipe'],
            env: {...process.env, XDG_CONFIG_HOME: config, HOME: profile},
        });
    let log = '';
    driver.stderr.on('data', (chunk) => {
        log = (log + chunk).slice(-4000);
    });
    const base = `http://127.0.0.1:${port}`;
    const session = new WebDriverSession(base);
    const stop = () => {
        try {
            process.kill(-driver.pid, 'SIGTERM');
        } catch {
            // gone already
        }
    };
    try {
        for (let tries = 0;; ++tries) {
            try {
                await fetch(`${base}/status`);
                break;
            } catch (error) {
                if (tries > 200 || driver.exitCode !== null) {
                    throw new Error(`WebKitWebDriver did not start: ${log}`);
                }
                await sleep(50);
            }
        }
        const response = await fetch(`${base}/session`, {
            method: 'POST',
            headers: {'content-type': 'application/json'},
            body: JSON.stringify({
                capabilities: {
                    alwaysMatch: {
                        'webkitgtk:browserOptions': {binary: MINIBROWSER, args: ['--automation']},
                        timeouts: {script: TIMEOUT_MS, pageLoad: TIMEOUT_MS},
                        unhandledPromptBehavior: 'accept',
                    },
                },
            }),
        });
        const {value} = await response.json();
        if (!value.sessionId) {
            throw new Error(`WebKitWebDriver gave no session: ${JSON.stringify(value)} ${log}`);
        }
        session.id = value.sessionId;
    } catch (error) {
        stop();
        throw error;
    }
    session.stop = async () => {
        await session.send('DELETE', '').catch(() => {});
        stop();
    };
    return session;
}

// A context is a browser profile of its own (its storage, service workers and caches); its tabs
// share it. `downloads` (Chromium only): the folder a context's downloads go to.
class PuppeteerContext {
    constructor(engine, context) {
        this.engine = engine;
        this.context = context;
    }

    async new_tab() { return new PuppeteerTab(this.engine, await this.context.newPage()); }

    close() { return this.context.close(); }
}

class WebDriverContext {
    constructor(profile) {
        this.profile = profile;
        this.downloads = path.join(profile, 'downloads');
    }

    async new_tab() {
        if (!this.session) {
            this.session = await webkit_session(this.profile);
            this.first = (await this.session.send('GET', '/window'));
            return new WebDriverTab(this.session, this.first);
        }
        const {handle} = await this.session.send('POST', '/window/new', {type: 'window'});
        return new WebDriverTab(this.session, handle);
    }

    async close() { await this.session?.stop(); }
}

// The engine's browser, with a fresh profile in the build folder that is removed on close.
//   new_context()       a context of its own
//   default_context()   the browser's own profile, which installs apps (a private window does not)
export async function launch(engine = ENGINE) {
    fs.mkdirSync(PROFILES, {recursive: true});
    const profile = fs.mkdtempSync(path.join(PROFILES, `${engine}-`));
    const remove = () => fs.rmSync(profile, {recursive: true, force: true});
    if (engine === 'webkit') {
        const contexts = [];
        return {
            engine,
            profile,
            async new_context() {
                const context = new WebDriverContext(fs.mkdtempSync(path.join(profile, 'c-')));
                contexts.push(context);
                return context;
            },
            async default_context() { return this.new_context(); },
            async close() {
                await Promise.all(contexts.map((context) => context.close()));
                remove();
            },
        };
    }
    let browser;
    let sound_server = null;
    if (engine === 'chromium') {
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
        browser = await puppeteer.launch(
            {executablePath: CHROMIUM, headless: true, args, protocolTimeout: TIMEOUT_MS});
    } else {
        // A machine without a sound server (CI's) gets one of its own with a null output, as
        // a desktop has: without one, Firefox's audio never starts.
        sound_server = await null_sound_server(profile);
        browser = await puppeteer.launch({
            browser: 'firefox',
            executablePath: FIREFOX,
            headless: true,
            userDataDir: path.join(profile, 'firefox'),
            protocolTimeout: TIMEOUT_MS,
            env: {...process.env, PULSE_SERVER: sound_server.address},
        });
    }
    const close_browser = browser.close.bind(browser);
    return {
        engine,
        profile,
        browser,
        async new_context(options = {}) {
            return new PuppeteerContext(engine, await browser.createBrowserContext(options));
        },
        async default_context() {
            return new PuppeteerContext(engine, browser.defaultBrowserContext());
        },
        async close() {
            await close_browser();
            sound_server?.stop();
            remove();
        },
    };
}

// PulseAudio with a null output only, on a socket in `folder`, until stop().
async function null_sound_server(folder) {
    const socket = path.join(folder, 'pulse.socket');
    const home = path.join(folder, 'pulse');
    fs.mkdirSync(home, {recursive: true});
    const server = spawn(
        PULSEAUDIO,
        [
            '-n',
            '--daemonize=no',
            '--exit-idle-time=-1',
            '--use-pid-file=no',
            '--disable-shm=yes',
            '-L',
            'module-null-sink',
            '-L',
            `module-native-protocol-unix socket=${socket} auth-anonymous=1`,
        ],
        {
            stdio: 'ignore',
            env: {...process.env, HOME: home, XDG_RUNTIME_DIR: home, PULSE_RUNTIME_PATH: home},
        });
    for (let tries = 0; !fs.existsSync(socket); ++tries) {
        if (tries > 200 || server.exitCode !== null) {
            server.kill();
            throw new Error('PulseAudio did not start');
        }
        await sleep(25);
    }
    return {address: `unix:${socket}`, stop: () => server.kill()};
}
