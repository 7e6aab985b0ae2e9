'use strict';
// The on-screen keypad of touch screens: every key the game needs besides typing a name, each a
// button big enough for a thumb. A tap is handed to the terminal as the bytes its own key would
// send (terminal.input), so it reaches the game by the same path as a physical key: one arrow
// tap is one arrow key. The keyboard key opens the device's soft keyboard for typing.

const Keypad = (() => {
    // [grid area, label, what a screen reader says, the key's bytes (a function of the terminal
    // for the arrows, whose bytes follow its cursor-key mode)]
    const arrow = (letter) => (terminal) =>
        (terminal.modes.applicationCursorKeysMode ? '\x1bO' : '\x1b[') + letter;
    const KEYS = [
        ['esc', 'Esc', 'Escape', '\x1b'],
        ['bs', '⌫', 'Backspace', '\x7f'],
        ['ent', 'Enter', 'Enter', '\r'],
        ['sp', 'Space', 'Space', ' '],
        ['up', '↑', 'Up', arrow('A')],
        ['dn', '↓', 'Down', arrow('B')],
        ['rt', '→', 'Right', arrow('C')],
        ['lf', '←', 'Left', arrow('D')],
        ...'0123456789'.split('').map((digit) => [`k${digit}`, digit, digit, digit]),
        ...'wasdio'.split('').map((letter) => [`l${letter}`, letter, letter, letter]),
    ];

    // A touch screen is the main pointer: phones and tablets, not a desktop with a mouse.
    const TOUCH = window.matchMedia('(pointer: coarse)');

    function button(pad, area, label, spoken, press) {
        const key = document.createElement('button');
        key.type = 'button';
        key.tabIndex = -1;
        key.textContent = label;
        key.classList.toggle('word', label.length > 1);
        key.setAttribute('aria-label', spoken);
        key.dataset.key = area;
        key.style.gridArea = area;
        key.addEventListener('click', press);
        pad.appendChild(key);
    }

    function make(pad, terminal) {
        for (const [area, label, spoken, bytes] of KEYS) {
            button(pad, area, label, spoken, () => {
                terminal.input(typeof bytes === 'function' ? bytes(terminal) : bytes, true);
            });
        }
        button(pad, 'kbd', '⌨', 'Keyboard', () => terminal.focus());
    }

    // The page's layout for touch screens, the keypad's room with it, is known before the console
    // is made.
    const show = () => {
        document.getElementById('keypad').hidden = !TOUCH.matches;
        document.body.classList.toggle('touch', TOUCH.matches);
    };
    show();

    return {
        // Builds the keypad in `pad` for `terminal`; it shows while the main pointer is a touch
        // screen, and `changed` is called whenever that changes (the page then fits itself anew).
        start(pad, terminal, changed) {
            make(pad, terminal);
            TOUCH.addEventListener('change', () => {
                show();
                changed();
            });
        },

        shown() { return TOUCH.matches; },
    };
})();
