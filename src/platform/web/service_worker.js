'use strict';
// The page's service worker (sw.js): the site plays without the network after one visit. The
// build writes CACHES in front of this file: for each part of the site (the page, the game,
// xterm.js, the effects, the music) a cache named by the hash of its files, and the files it
// holds. A new build changes this file's bytes, so the browser installs it on the next visit; a
// part whose files changed gets a new cache and the old one is deleted, a part that did not keeps
// its cache.
//
// The page, the game and xterm.js are stored when the worker installs. Nothing of the sound is
// fetched before the player's first key; that key lets the page make sound, and the page then
// asks for the effects (a few hundred kilobytes) to be stored, so an effect first heard offline
// sounds. The music, far larger, is stored once it is played, so a reload offline plays the music
// that was heard. Stored files are served first; whatever no cache holds (the app icons, which the
// browser fetches when it installs the site) goes to the network.

const STORED_FIRST = ['page', 'game', 'xterm'];

// The file a request names, relative to the site's folder; '' for the folder itself.
function file_of(url) {
    const scope = new URL(self.registration.scope);
    const target = new URL(url);
    if (target.origin !== scope.origin || !target.pathname.startsWith(scope.pathname)) {
        return null;
    }
    const name = decodeURIComponent(target.pathname.slice(scope.pathname.length));
    return name === '' ? 'index.html' : name;
}

function part_of(file) {
    return Object.values(CACHES).find((part) => part.files.includes(file)) ?? null;
}

// The files of `part` that its cache does not hold yet.
async function missing_files(cache, part) {
    const stored = await Promise.all(part.files.map((file) => cache.match(file)));
    return part.files.filter((file, i) => !stored[i]);
}

self.addEventListener('install', (event) => {
    event.waitUntil((async () => {
        for (const name of STORED_FIRST) {
            const part = CACHES[name];
            const cache = await caches.open(part.cache);
            const missing = await missing_files(cache, part);
            // Checked with the server, so a file the browser's own cache still holds from an
            // older build is not taken for this build's.
            await cache.addAll(missing.map((file) => new Request(file, {cache: 'no-cache'})));
        }
        await self.skipWaiting();
    })());
});

self.addEventListener('activate', (event) => {
    event.waitUntil((async () => {
        const current = new Set(Object.values(CACHES).map((part) => part.cache));
        for (const name of await caches.keys()) {
            if (name.startsWith('sarnwick-') && !current.has(name)) {
                await caches.delete(name);
            }
        }
        await self.clients.claim();
    })());
});

// A stored whole file answers a request for part of it (the audio element asks for ranges) as a
// server would.
async function answer_range(request, response) {
    const range = /^bytes=(\d*)-(\d*)$/.exec((request.headers.get('range') ?? '').trim());
    if (!request.headers.has('range') || response.status !== 200) {
        return response;
    }
    const body = await response.blob();
    const size = body.size;
    let start = range && range[1] !== '' ? Number(range[1]) : NaN;
    let end = range && range[2] !== '' ? Math.min(Number(range[2]), size - 1) : size - 1;
    if (range && range[1] === '' && range[2] !== '') {
        start = Math.max(0, size - Number(range[2]));
        end = size - 1;
    }
    if (!(start >= 0 && start <= end && start < size)) {
        return new Response(null, {status: 416, headers: {'content-range': `bytes */${size}`}});
    }
    return new Response(body.slice(start, end + 1), {
        status: 206,
        headers: {
            'content-type': response.headers.get('content-type') ?? 'application/octet-stream',
            'content-range': `bytes ${start}-${end}/${size}`,
            'content-length': String(end - start + 1),
            'accept-ranges': 'bytes',
        },
    });
}

// A sound not stored yet is answered by the network as it comes (the music plays while its file
// is still on its way), and fetched whole once, whatever number of requests ask for it meanwhile,
// to be stored; from then on the store answers.
const storing = new Map();  // file -> the promise of its storing

function store_sound(cache, file) {
    if (!storing.has(file)) {
        storing.set(
            file,
            fetch(file)
                .then((response) => (response.ok ? cache.put(file, response) : undefined))
                .catch(() => {})
                .finally(() => storing.delete(file)));
    }
    return storing.get(file);
}

async function sound(event, part, file) {
    const cache = await caches.open(part.cache);
    const stored = await cache.match(file);
    if (stored) {
        return answer_range(event.request, stored);
    }
    event.waitUntil(store_sound(cache, file));
    return fetch(event.request);
}

// The page has made sound: every effect not stored yet is, one after another, so they do not
// crowd the music starting at the same moment.
self.addEventListener('message', (event) => {
    if (event.data === 'store-effects') {
        event.waitUntil((async () => {
            const cache = await caches.open(CACHES.effects.cache);
            for (const file of await missing_files(cache, CACHES.effects)) {
                await store_sound(cache, file);
            }
        })());
    }
});

async function stored_first(request, part, file) {
    return (await caches.match(file, {cacheName: part.cache})) ?? fetch(request);
}

self.addEventListener('fetch', (event) => {
    if (event.request.method !== 'GET') {
        return;
    }
    const file = file_of(event.request.url);
    const part = file === null ? null : part_of(file);
    if (part === CACHES.music || part === CACHES.effects) {
        event.respondWith(sound(event, part, file));
    } else if (part !== null) {
        event.respondWith(stored_first(event.request, part, file));
    }
});
