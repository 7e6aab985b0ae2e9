// A static file server for the built page on 127.0.0.1 only, on a port the system picks: what any
// static host does with dist/web (its files' dates, so a browser can ask whether one changed),
// nothing more.

import fs from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';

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

// `offline(true)` drops every connection from then on, as a network that has gone.
export async function serve(root) {
    const top = path.resolve(root);
    let gone = false;
    const server = http.createServer(async (request, response) => {
        if (gone) {
            request.socket.destroy();
            return;
        }
        const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
        const file = path.join(top, name.endsWith('/') ? name + 'index.html' : name);
        if (!file.startsWith(top + path.sep)) {
            response.writeHead(403).end();
            return;
        }
        try {
            const body = await fs.readFile(file);
            const modified = (await fs.stat(file)).mtime.toUTCString();
            if (request.headers['if-modified-since'] === modified) {
                response.writeHead(304).end();
                return;
            }
            response.writeHead(200, {
                'content-type': TYPES[path.extname(file)] ?? 'application/octet-stream',
                'last-modified': modified,
            });
            response.end(body);
        } catch {
            response.writeHead(404).end();
        }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return {
        url: `http://127.0.0.1:${server.address().port}/`,
        offline: (value) => {
            gone = value;
            if (gone) {
                server.closeAllConnections();
            }
        },
        close: () => new Promise((resolve) => {
            server.close(resolve);
            server.closeAllConnections();
        }),
    };
}
