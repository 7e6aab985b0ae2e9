'use strict';
// The page's half of the browser port (src/platform/web/browser_port.h): the bytes the game
// writes go to the terminal as they stand, and the bytes the terminal sends for keys wait in a
// queue until the game reads them. A read that finds the queue empty waits on a promise that the
// next key resolves, so a game waiting for a key costs nothing: there is no polling loop.

class TerminalPort {
    // `waiting` is called each time the game starts to wait for a key with none queued;
    // `described` with the game's words for the top rows of the screen it sends next.
    constructor(terminal, waiting = () => {}, described = () => {}) {
        this.terminal = terminal;
        this.onWaiting = waiting;
        this.onDescribed = described;
        this.encoder = new TextEncoder();
        this.bytes = [];
        this.head = 0;
        this.waiting = null;  // the resolve function of the read that waits, with its timer
        this.closed = false;
        this.listener = terminal.onData((data) => this.typed(data));
    }

    // Keys typed ahead are kept in order, a pasted burst too.
    typed(data) {
        for (const b of this.encoder.encode(data)) {
            this.bytes.push(b);
        }
        if (this.waiting !== null) {
            const {resolve, timer} = this.waiting;
            this.waiting = null;
            clearTimeout(timer);
            resolve(this.takeByte());
        }
    }

    takeByte() {
        if (this.head >= this.bytes.length) {
            return -1;
        }
        const b = this.bytes[this.head++];
        if (this.head === this.bytes.length) {
            this.bytes = [];
            this.head = 0;
        }
        return b;
    }

    // Resolves to the next byte, or to -1 once `timeoutMs` has passed (never, when it is < 0).
    waitByte(timeoutMs) {
        const b = this.takeByte();
        if (b >= 0) {
            return Promise.resolve(b);
        }
        return new Promise((resolve) => {
            const timer = timeoutMs >= 0 ? setTimeout(() => {
                this.waiting = null;
                resolve(-1);
            }, timeoutMs) : undefined;
            this.waiting = {resolve, timer};
            if (timer === undefined) {
                this.onWaiting();
            }
        });
    }

    // True while the game waits for a key with none queued: it has done all it can.
    isWaitingForKey() {
        return this.waiting !== null && this.waiting.timer === undefined &&
            this.head >= this.bytes.length;
    }

    write(bytes) { this.terminal.write(bytes); }

    describe(words, rows, count) { this.onDescribed(words, rows, count); }

    setTitle(title) { document.title = title; }

    // The run has ended: its terminal no longer feeds it.
    close() {
        this.closed = true;
        this.listener.dispose();
        if (this.waiting !== null) {
            clearTimeout(this.waiting.timer);
            this.waiting = null;
        }
    }
}
