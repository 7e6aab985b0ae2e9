// Writes the built site's service worker, <site>/sw.js: the worker's code with, in front of it, the
// site's files in their caches (the page, the game, xterm.js, the effects, the music), each cache
// named by a hash of its own files' names and bytes. The app icons and the notices are in none.
//   node tools/web-caches.mjs <site folder> <service worker source>

import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const [site, source] = process.argv.slice(2);
if (!site || !source) {
    console.error('usage: node tools/web-caches.mjs <site folder> <service worker source>');
    process.exit(2);
}

const WORKER = 'sw.js';

// The PNG icons are the browser's to fetch when it installs the site, the notices the reader's;
// playing needs none of them.
function part_of(file) {
    if (file.endsWith('.png') || file.startsWith('licenses/')) {
        return null;
    }
    // Stored once the first key has let the page make sound, all of them at once.
    if (file.startsWith('lib/') && file.endsWith('.wav')) {
        return 'effects';
    }
    // The music's decoder is fetched at the first key, when the music starts: stored as the
    // music is, once played, it is not part of what a first visit fetches before that.
    if (file.startsWith('lib/') || file === 'sarnwick_music.wasm') {
        return 'music';
    }
    if (file.startsWith('xterm.')) {
        return 'xterm';
    }
    if (/^sarnwick(_dsp)?\.(js|wasm)$/.test(file) || file === 'sound_worklet.js') {
        return 'game';
    }
    return 'page';
}

function files_in(folder, prefix = '') {
    return fs.readdirSync(path.join(folder, prefix), {withFileTypes: true})
        .flatMap((entry) => {
            const name = prefix + entry.name;
            return entry.isDirectory() ? files_in(folder, name + '/') : [name];
        })
        .filter((name) => name !== WORKER)
        .sort();
}

const parts = {
    page: [],
    game: [],
    xterm: [],
    effects: [],
    music: []
};
for (const file of files_in(site)) {
    parts[part_of(file)]?.push(file);
}

const caches = {};
for (const [name, files] of Object.entries(parts)) {
    const hash = crypto.createHash('sha256');
    for (const file of files) {
        hash.update(file + '\0');
        hash.update(fs.readFileSync(path.join(site, file)));
    }
    caches[name] = {cache: `sarnwick-${name}-${hash.digest('hex').slice(0, 16)}`, files};
}

const code = fs.readFileSync(source, 'utf8').replace(/^'use strict';\n/, '');
fs.writeFileSync(
    path.join(site, WORKER),
    `'use strict';\nconst CACHES = ${JSON.stringify(caches, null, 4)};\n${code}`);
