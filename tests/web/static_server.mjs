// A static file server for the built page on 127.0.0.1 only, on a port the system picks: what any
// static host does with dist/web (its files' dates, so a browser can ask whether one changed).
// Besides, what a test needs to see and to shape the traffic the same way in every browser
// engine, whatever its automation offers: the requests and the responses cut off before their
// end, a slow network, a network gone, and scripts of the test's run at the top of each page's
// head before the page's own. Those come from a file of the server's own (SCRIPTS_PATH), which
// no service worker stores and which still comes when the network has gone: a page stored with
// its tag runs the scripts of the moment.

import fs from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.mp3': 'audio/mpeg',
    '.wav': 'audio/wav',
    '.svg': 'image/svg+xml',
    '.png': 'image/png',
    '.webmanifest': 'application/manifest+json',
};

// A page of the server's own at FRAME_PATH?src=...&width=...&height=...: the page at `src` in a
// frame of that size, as a window of that size would show it (for a window smaller than the
// browser can make one).
export const FRAME_PATH = '/__test_frame.html';
// What static hosts compress: text, scripts, the manifest, WebAssembly.
const COMPRESSED = /^(text\/|application\/(wasm|manifest\+json)|image\/svg)/;
const SCRIPTS_PATH = '/__test_before_page.js';
const SCRIPTS_TAG = `<script src="${SCRIPTS_PATH}"></script>`;
const FRAME_PAGE = `<!doctype html><meta charset="utf-8"><title>frame</title>
<style>html, body { margin: 0; } iframe { border: 0; display: block; }</style>
<iframe id="frame"></iframe>
<script>
const query = new URLSearchParams(location.search);
const frame = document.getElementById('frame');
frame.style.width = query.get('width') + 'px';
frame.style.height = query.get('height') + 'px';
frame.src = query.get('src');
</script>`;

// `offline(true)` drops every connection from then on, as a network that has gone.
// `throttle(bytes_per_second)` sends every response at that rate from then on (0: at once).
// `requests` lists the paths asked for, `cut_off` those whose response the browser cut off.
// `before_page(script)` adds a script (a function's source, or code) to every HTML page served
// from then on; it returns the function that takes it away again.
// `gzip`: text, scripts and WebAssembly sent compressed to a browser that takes it, as static
// hosts send them. `bytes_sent()` counts every byte sent on every connection so far.
export async function serve(root, {gzip = false} = {}) {
    const top = path.resolve(root);
    let gone = false;
    let rate = 0;
    const scripts = [];
    const requests = [];
    const cut_off = [];
    const send = (request, response, body) => {
        if (rate <= 0) {
            response.end(body);
            return;
        }
        const pathname = new URL(request.url, 'http://127.0.0.1').pathname;
        const chunk = Math.max(1, Math.round(rate / 20));
        let at = 0;
        const timer = setInterval(() => {
            if (response.destroyed) {
                clearInterval(timer);
                return;
            }
            response.write(body.subarray(at, at + chunk));
            at += chunk;
            if (at >= body.length) {
                clearInterval(timer);
                response.end();
            }
        }, 50);
        response.on('close', () => {
            if (at < body.length) {
                clearInterval(timer);
                cut_off.push(pathname);
            }
        });
    };
    const server = http.createServer(async (request, response) => {
        const url = new URL(request.url, 'http://127.0.0.1');
        const name = decodeURIComponent(url.pathname);
        if (name === SCRIPTS_PATH) {
            response.writeHead(200, {'content-type': TYPES['.js'], 'cache-control': 'no-store'});
            response.end(scripts
                             .map(
                                 (script) => `try {\n${script}\n} catch (error) {\n` +
                                     `    console.error(error);\n}\n`)
                             .join(''));
            return;
        }
        if (gone) {
            request.socket.destroy();
            return;
        }
        requests.push(name);
        if (name === FRAME_PATH) {
            response.writeHead(200, {'content-type': TYPES['.html']});
            response.end(FRAME_PAGE.replace('<title>', SCRIPTS_TAG + '<title>'));
            return;
        }
        const file = path.join(top, name.endsWith('/') ? name + 'index.html' : name);
        if (!file.startsWith(top + path.sep)) {
            response.writeHead(403).end();
            return;
        }
        try {
            let body = await fs.readFile(file);
            const modified = (await fs.stat(file)).mtime.toUTCString();
            const type = TYPES[path.extname(file)] ?? 'application/octet-stream';
            const injected = type === TYPES['.html'];
            if (request.headers['if-modified-since'] === modified && !injected) {
                response.writeHead(304).end();
                return;
            }
            if (injected) {
                const page = body.toString('utf8');
                const head = page.indexOf('<head>');
                const at = head < 0 ? 0 : head + '<head>'.length;
                body = Buffer.from(page.slice(0, at) + SCRIPTS_TAG + page.slice(at));
            }
            const headers = {'content-type': type, 'last-modified': modified};
            if (gzip && COMPRESSED.test(type) &&
                /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
                body = zlib.gzipSync(body);
                headers['content-encoding'] = 'gzip';
                headers['vary'] = 'accept-encoding';
            }
            headers['content-length'] = body.length;
            response.writeHead(200, headers);
            send(request, response, body);
        } catch {
            response.writeHead(404).end();
        }
    });
    const sockets = new Set();
    server.on('connection', (socket) => sockets.add(socket));
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return {
        url: `http://127.0.0.1:${server.address().port}/`,
        requests,
        cut_off,
        bytes_sent: () => [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, 0),
        before_page: (script) => {
            const code = typeof script === 'function' ? `(${script})();` : String(script);
            if (!scripts.includes(code)) {
                scripts.push(code);
            }
            return () => {
                const at = scripts.indexOf(code);
                if (at >= 0) {
                    scripts.splice(at, 1);
                }
            };
        },
        offline: (value) => {
            gone = value;
            if (gone) {
                server.closeAllConnections();
            }
        },
        throttle: (bytes_per_second) => {
            rate = bytes_per_second;
        },
        close: () => new Promise((resolve) => {
            server.close(resolve);
            server.closeAllConnections();
        }),
    };
}
