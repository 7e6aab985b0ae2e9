'use strict';
// The page: one terminal of 80 columns by 25 rows in the console's 16 colours, fitted to the
// window; one run of the game at a time; the save slots' links.

const COLUMNS = 80;
const ROWS = 25;
// Below this the console is no longer readable; the page scrolls sideways instead.
const SMALLEST_FONT_PX = 10;
const FONT_FAMILY = '"DejaVu Sans Mono", "Liberation Mono", Consolas, Menlo, monospace';

// The console's colours in ANSI order (the game's writer turns console colours into these).
const CONSOLE_THEME = {
    background: '#000000',
    foreground: '#aaaaaa',
    cursor: '#aaaaaa',
    black: '#000000',
    red: '#aa0000',
    green: '#00aa00',
    yellow: '#aa5500',
    blue: '#0000aa',
    magenta: '#aa00aa',
    cyan: '#00aaaa',
    white: '#aaaaaa',
    brightBlack: '#555555',
    brightRed: '#ff5555',
    brightGreen: '#55ff55',
    brightYellow: '#ffff55',
    brightBlue: '#5555ff',
    brightMagenta: '#ff55ff',
    brightCyan: '#55ffff',
    brightWhite: '#ffffff',
};

const terminal = new Terminal({
    cols: COLUMNS,
    rows: ROWS,
    scrollback: 1000,
    fontFamily: FONT_FAMILY,
    fontSize: 16,
    theme: CONSOLE_THEME,
    allowProposedApi: false,
});
terminal.open(document.getElementById('terminal'));
// The game names the page while it runs (TerminalPort.setTitle); the page's own name comes back
// when it ends.
const PAGE_TITLE = document.title;

// The font's cell, measured once: width and height per pixel of font size.
function cell_ratio() {
    const probe = document.createElement('span');
    probe.style.cssText = `position:absolute;visibility:hidden;white-space:pre;` +
        `font-family:${FONT_FAMILY};font-size:100px;line-height:normal`;
    probe.textContent = 'W'.repeat(COLUMNS);
    document.body.appendChild(probe);
    const ratio = {width: probe.offsetWidth / COLUMNS / 100, height: probe.offsetHeight / 100};
    probe.remove();
    return ratio;
}

const CELL = cell_ratio();

// The largest font that shows all 80 columns and 25 rows in the window, above the lines below it.
function fit_terminal() {
    const below = document.getElementById('how-to-play').offsetHeight +
        document.getElementById('saves').offsetHeight + 40;
    const width = window.innerWidth - 24;
    const height = window.innerHeight - below;
    const size =
        Math.floor(Math.min(width / (COLUMNS * CELL.width), height / (ROWS * CELL.height)));
    const font = Math.max(SMALLEST_FONT_PX, size);
    if (terminal.options.fontSize !== font) {
        terminal.options.fontSize = font;
    }
}

let fit_pending = false;
window.addEventListener('resize', () => {
    if (!fit_pending) {
        fit_pending = true;
        requestAnimationFrame(() => {
            fit_pending = false;
            fit_terminal();
        });
    }
});
fit_terminal();

// A run ends by unwinding the game with the module's ExitStatus (after onExit has been called),
// which reaches the page as a rejected promise: that is the normal end, not an error.
window.addEventListener('unhandledrejection', (event) => {
    if (event.reason && event.reason.name === 'ExitStatus') {
        event.preventDefault();
    }
});

let game = null;  // the module of the run under way
let port = null;

function show_ended(ended) { document.getElementById('ended').hidden = !ended; }

function start_game() {
    show_ended(false);
    terminal.reset();
    terminal.focus();
    port = new TerminalPort(terminal);
    const run_port = port;
    game = null;
    createSarnwick({
        sarnwickPort: run_port,
        onExit: () => {
            run_port.close();
            game = null;
            document.title = PAGE_TITLE;
            show_ended(true);
            document.getElementById('start-again').focus();
        },
        onAbort: () => {
            run_port.close();
            game = null;
            document.title = PAGE_TITLE;
            terminal.write('\r\n\x1b[0;91mThe game has stopped on an error.\x1b[0m\r\n');
            show_ended(true);
        },
    }).then((module) => {
        // A run can end before its module is handed over (a key typed ahead ends it).
        if (!run_port.closed) {
            game = module;
        }
    });
}

document.getElementById('start-again').addEventListener('click', start_game);
document.getElementById('terminal').addEventListener('click', () => terminal.focus());

function say(message) { document.getElementById('save-status').textContent = message; }

function chosen_slot() { return document.getElementById('slot').value; }

function slot_number(slot) { return slot === 'sav1.sv' ? 1 : 2; }

document.getElementById('download-save').addEventListener('click', (event) => {
    event.preventDefault();
    const slot = chosen_slot();
    const bytes = SaveSlots.read(slot);
    if (!bytes) {
        say(bytes === null ? `Slot ${slot_number(slot)} holds no save.` :
                             `Slot ${slot_number(slot)} is damaged.`);
        return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = slot;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    say('');
});

// An upload is checked by the running game's own reader, so there must be a game running.
function say_if_no_game() {
    if (game === null) {
        say('Start the game to upload a save.');
        return true;
    }
    return false;
}

document.getElementById('upload-save').addEventListener('click', (event) => {
    event.preventDefault();
    if (!say_if_no_game()) {
        document.getElementById('upload-file').click();
    }
});

// True when the game's own reader takes `bytes` as a whole save.
function is_valid_save(bytes) {
    const at = game._malloc(Math.max(1, bytes.length));
    game.HEAPU8.set(bytes, at);
    const valid = game._sarnwick_save_is_valid(at, bytes.length) === 1;
    game._free(at);
    return valid;
}

document.getElementById('upload-file').addEventListener('change', async (event) => {
    const input = event.target;
    const file = input.files[0];
    input.value = '';
    if (!file) {
        return;
    }
    const slot = chosen_slot();
    const number = slot_number(slot);
    if (file.size > SaveSlots.MAX_BYTES) {
        say(`${file.name} is too large to be a save; slot ${number} is unchanged.`);
        return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (say_if_no_game()) {
        return;
    }
    if (!is_valid_save(bytes)) {
        say(`${file.name} is not a save the game can load; slot ${number} is unchanged.`);
        return;
    }
    if (SaveSlots.read(slot) !== null &&
        !window.confirm(`Replace the game in slot ${number} with ${file.name}?`)) {
        return;
    }
    say(SaveSlots.write(slot, bytes) ?
            `${file.name} is in slot ${number}; load it from the game.` :
            `The browser refused to store it; slot ${number} is unchanged.`);
});

start_game();
