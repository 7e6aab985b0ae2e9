'use strict';
// The game's text for screen readers: a polite live region that is handed the rows of the screen
// that changed, each as a line of text, whenever the game waits for a key or its output has been
// quiet a moment. A new page brings all its rows; a step on the map only the rows that changed,
// read as rows; a line typed out over several moments only what was added to it. A page setting,
// kept in the browser, turns it on; off, it costs nothing.

const Reader = (() => {
    const SETTING = 'sarnwick-page:reader-text';
    // Output quiet this long is a page the player reads even when no key is asked for yet.
    const QUIET_MS = 400;
    // Lines kept in the region for a reader to go back over; older ones are dropped.
    const KEPT_LINES = 300;

    let terminal = null;
    let region = null;
    let on = false;
    let told = [];  // the rows as last handed over
    let quiet = null;

    function rows() {
        const buffer = terminal.buffer.active;
        const now = [];
        for (let r = 0; r < terminal.rows; ++r) {
            now.push(buffer.getLine(buffer.baseY + r).translateToString(true));
        }
        return now;
    }

    // What a row adds to what was told of it: all of it, or what follows an unchanged start.
    function news(before, now) {
        const kept = before.trimEnd();
        return kept !== '' && now.startsWith(kept) ? now.slice(kept.length) : now;
    }

    function tell() {
        clearTimeout(quiet);
        quiet = null;
        if (!on) {
            return;
        }
        const now = rows();
        for (let r = 0; r < now.length; ++r) {
            const text = now[r] === told[r] ? '' : news(told[r] ?? '', now[r]).trim();
            if (text !== '') {
                const line = document.createElement('p');
                line.textContent = text;
                region.appendChild(line);
            }
        }
        told = now;
        while (region.childElementCount > KEPT_LINES) {
            region.firstElementChild.remove();
        }
    }

    function remembered() {
        try {
            return window.localStorage.getItem(SETTING) === 'on';
        } catch (refused) {
            return false;
        }
    }

    function remember(value) {
        try {
            window.localStorage.setItem(SETTING, value ? 'on' : 'off');
        } catch (refused) {
            // the setting lasts for this visit only
        }
    }

    function set(value) {
        on = value;
        told = [];
        region.replaceChildren();
        if (on) {
            terminal.write('', tell);
        }
    }

    return {
        // Reads the screen of `into` for the live region `live`; `toggle` is the setting's
        // checkbox.
        start(into, live, toggle) {
            terminal = into;
            region = live;
            toggle.checked = remembered();
            set(toggle.checked);
            toggle.addEventListener('change', () => {
                remember(toggle.checked);
                set(toggle.checked);
            });
            terminal.onWriteParsed(() => {
                if (on) {
                    clearTimeout(quiet);
                    quiet = setTimeout(tell, QUIET_MS);
                }
            });
        },

        // The game waits for a key: what it shows now is what the player answers.
        waiting() {
            if (on) {
                terminal.write('', tell);
            }
        },

        // A new run starts on a cleared screen.
        reset() { told = []; },
    };
})();
