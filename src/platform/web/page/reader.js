'use strict';
// The game's text for screen readers: a polite live region that is handed, as lines, what the
// screen shows that it did not show when it was last read out, whenever the game waits for a key
// or its output has been quiet a moment. The prompt or menu line the game waits on comes first.
// Rows the game describes in words (the map) are read as those words, once for each time the game
// draws them; a screen that scrolled is compared with the rows as they stood before it scrolled,
// so only the rows it brought in are new; a line typed out over several moments is read by what
// was added to it; frames and rules of box-drawing glyphs are never read, nor the echo of a line
// the player types (their own reader says the keys). A page setting, kept in the browser, turns
// it on; off, it costs nothing.

const Reader = (() => {
    const SETTING = 'sarnwick-page:reader-text';
    // Output quiet this long is a page the player reads even when no key is asked for yet.
    const QUIET_MS = 400;
    // Lines kept in the region for a reader to go back over; older ones are dropped.
    const KEPT_LINES = 300;
    // Glyphs that draw frames and rules: box drawing, blocks and the game's rules of = and -. A
    // line of nothing else is never read; within a line a run of them is a pause.
    const FRAME_ONLY = /^[\s\u2500-\u259f=_|-]*$/;
    const RULES = /[\u2500-\u259f=_|-]{2,}/g;
    // What typing a line sends: glyphs and Backspace; its echo is the player's own reader's.
    const TYPING = /^[^\x00-\x07\x09-\x1f]+$/;

    let terminal = null;
    let region = null;
    let on = false;
    let told = [];  // the rows as last read out
    // The game's words for the top rows of the screen; `count` changes with each drawing.
    let described = {words: '', rows: 0, count: 0};
    let said = 0;  // the description last read out, by its count
    let quiet = null;
    let typed = '';  // keys typed since the screen last changed by more than their echo
    let waits = () => false;  // the game waits for a key, with the cursor after what it asks

    function rows() {
        const buffer = terminal.buffer.active;
        const now = [];
        for (let r = 0; r < terminal.rows; ++r) {
            now.push(buffer.getLine(buffer.baseY + r).translateToString(true));
        }
        return now;
    }

    // How many rows the screen moved up since `before`: the shift under which most of the rows
    // that hold text are still the same (none when no shift beats staying put).
    function scrolled(before, now) {
        const same = (shift) => {
            let count = 0;
            for (let r = 0; r + shift < before.length && r < now.length; ++r) {
                count += now[r] !== '' && now[r] === before[r + shift] ? 1 : 0;
            }
            return count;
        };
        let best = 0;
        let best_same = same(0);
        for (let shift = 1; shift < now.length; ++shift) {
            const count = same(shift);
            if (count > best_same) {
                best = shift;
                best_same = count;
            }
        }
        return best;
    }

    // What a row adds to what was told of it: all of it, or what follows an unchanged start.
    function news(before, now) {
        const kept = before.trimEnd();
        return kept !== '' && now.startsWith(kept) ? now.slice(kept.length) : now;
    }

    // A line as it is read: rules left out; empty when frames are all it holds.
    function spoken(text) {
        return FRAME_ONLY.test(text) ? '' : text.replace(RULES, ' ').trim().replace(/\s{2,}/g, ' ');
    }

    // The prompt row changed only by the echo of keys the player typed (a glyph added, or taken
    // back): past what the two have in common, each holds only those keys.
    function echo_only(before, now) {
        if (!TYPING.test(typed)) {
            return false;
        }
        let common = 0;
        while (common < before.length && before[common] === now[common]) {
            ++common;
        }
        const keys = new Set(typed);
        return [...before.slice(common), ...now.slice(common)].every(
            (glyph) => glyph === ' ' || keys.has(glyph));
    }

    function say(lines) {
        for (const text of lines) {
            const line = document.createElement('p');
            line.textContent = text;
            region.appendChild(line);
        }
        while (region.childElementCount > KEPT_LINES) {
            region.firstElementChild.remove();
        }
    }

    function tell() {
        clearTimeout(quiet);
        quiet = null;
        if (!on) {
            return;
        }
        const now = rows();
        const shift = scrolled(told, now);
        const prompt_row = waits() ? terminal.buffer.active.cursorY : -1;
        const prompt = [];
        const lines = [];
        let heard_change = false;
        for (let r = described.rows; r < now.length; ++r) {
            const before = told[r + shift] ?? '';
            if (now[r] === before) {
                continue;
            }
            if (r === prompt_row && echo_only(before, now[r])) {
                continue;
            }
            heard_change = true;
            const text = spoken(news(before, now[r]));
            if (text !== '') {
                (r === prompt_row ? prompt : lines).push(text);
            }
        }
        if (described.rows > 0 && described.count !== said) {
            said = described.count;
            lines.unshift(described.words);
            heard_change = true;
        }
        told = now;
        if (heard_change) {
            typed = '';
        }
        say([...prompt, ...lines]);
    }

    // Reads out once the terminal shows everything it was sent.
    function tell_when_shown() {
        terminal.write('', tell);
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
        said = 0;
        region.replaceChildren();
        if (on) {
            tell_when_shown();
        }
    }

    return {
        // Reads the screen of `into` for the live region `live`; `toggle` is the setting's
        // checkbox, and `waiting_for_key()` tells whether the game waits for a key now.
        start(into, live, toggle, waiting_for_key) {
            terminal = into;
            region = live;
            waits = waiting_for_key;
            toggle.checked = remembered();
            set(toggle.checked);
            toggle.addEventListener('change', () => {
                remember(toggle.checked);
                set(toggle.checked);
            });
            terminal.onData((data) => {
                typed = (typed + data).slice(-200);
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
                tell_when_shown();
            }
        },

        // The game's words for the top `rows` rows of the screen it sends next (0: none).
        described(words, rows, count) { described = {words, rows, count}; },

        // A new run starts on a cleared screen.
        reset() {
            told = [];
            said = 0;
            described = {words: '', rows: 0, count: 0};
        },
    };
})();
