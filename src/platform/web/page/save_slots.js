'use strict';
// The save slots as the game keeps them in localStorage (src/platform/web/files_web.cpp): one
// item per slot, its bytes one per character. Moving a save between the browser and the native
// game is moving these bytes unchanged.

const SaveSlots = {
    // The game's own limit (MAX_SAVE_FILE_BYTES): a larger file is not read at all.
    MAX_BYTES: 1 << 20,

    key(slot) { return 'sarnwick:' + slot; },

    // The slot's bytes; null when it holds none (or the storage refuses to be read); false when
    // it holds a character that is no byte, which the game never writes.
    read(slot) {
        let text = null;
        try {
            text = window.localStorage.getItem(this.key(slot));
        } catch (refused) {
            return null;
        }
        if (text === null) {
            return null;
        }
        const bytes = new Uint8Array(text.length);
        for (let i = 0; i < text.length; ++i) {
            const b = text.charCodeAt(i);
            if (b > 0xff) {
                return false;
            }
            bytes[i] = b;
        }
        return bytes;
    },

    // False when the storage is full or refuses the write; the slot is then as it was.
    write(slot, bytes) {
        let text = '';
        for (let i = 0; i < bytes.length; i += 8192) {
            text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
        }
        try {
            window.localStorage.setItem(this.key(slot), text);
            return true;
        } catch (refused) {
            return false;
        }
    },
};
