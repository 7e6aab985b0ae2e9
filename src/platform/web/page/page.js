'use strict';
// The page: one terminal of 80 columns by 25 rows in the console's 16 colours, fitted to the
// window (layout.js); one run of the game at a time; the save slots' buttons; on a touch screen
// the keypad; the screen reader's text; the service worker that lets the site play offline.
//
// The keyboard is the player's: the console takes the keys the game uses and leaves the rest to
// the browser (Tab to the page's controls, its shortcuts). The save buttons hand the keys back to
// the game once they have done their work; a setting changed (the slot, the reader's text) leaves
// the focus where it is, so a player choosing with the arrows stays on the list.

// The game's code, fetched (the page's head asks for it first, GAME_RESPONSE) and compiled while
// the page sets up; every run on the page starts from it. A server that does not call it
// WebAssembly only makes the compiling wait for the whole file.
const GAME_CODE = GAME_RESPONSE?.then((response) => {
    if (!response.ok) {
        throw new Error(`sarnwick.wasm: ${response.status}`);
    }
    return WebAssembly.compileStreaming(response.clone())
        .catch(() => response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes)));
});
GAME_CODE?.catch(() => {});  // told when a run needs it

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

// The game names the page while it runs (TerminalPort.setTitle); the page's own name comes back
// when it ends.
const PAGE_TITLE = document.title;

function fit_terminal() {
    const font = Layout.fit();
    if (terminal.options.fontSize !== font) {
        terminal.options.fontSize = font;
    }
}

const terminal = new Terminal({
    cols: Layout.COLUMNS,
    rows: Layout.ROWS,
    scrollback: 1000,
    fontFamily: Layout.FONT_FAMILY,
    fontSize: Layout.fit(),
    theme: CONSOLE_THEME,
    allowProposedApi: false,
});
// The console's keys are typed into xterm.js's text area: a screen reader names it so and reads
// the keys to use with it.
Terminal.strings.promptLabel = 'Keys for the game';
terminal.open(document.getElementById('terminal'));
terminal.textarea.setAttribute('aria-describedby', 'how-to-play');

// Keys the game reads besides characters, and those of soft keyboards and input methods, whose
// characters come as they are composed. Keys with Ctrl, Alt or Meta (AltGr's characters aside),
// the function keys and Tab are the browser's.
const GAME_KEYS = new Set([
    'Enter', 'Backspace', 'Escape', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Home',
    'End', 'Delete', 'Insert', 'PageUp', 'PageDown', 'Unidentified', 'Process', 'Dead'
]);

function is_game_key(event) {
    const character = [...event.key].length === 1;
    if (event.ctrlKey || event.altKey || event.metaKey) {
        return character && event.getModifierState('AltGraph');
    }
    return character || GAME_KEYS.has(event.key);
}

terminal.attachCustomKeyEventHandler(is_game_key);

let fit_pending = false;
function refit() {
    if (!fit_pending) {
        fit_pending = true;
        requestAnimationFrame(() => {
            fit_pending = false;
            fit_terminal();
        });
    }
}
window.addEventListener('resize', refit);
Keypad.start(document.getElementById('keypad'), terminal, () => {
    refit();
    show_focus();
});
Reader.start(terminal, document.getElementById('reader'), document.getElementById('reader-text'),
             () => port !== null && port.isWaitingForKey());
fit_terminal();

// Where the keys go back to after the page's controls: the console, or on a touch screen the
// keypad (the console's focus would cover it with the soft keyboard).
function back_to_game() {
    if (Keypad.shown()) {
        document.activeElement?.blur();
    } else if (game_running()) {
        terminal.focus();
    }
}

// A console without the keys says so, over it: typing would go elsewhere.
function show_focus() {
    document.getElementById('unfocused').hidden =
        Keypad.shown() || !game_running() || document.activeElement === terminal.textarea;
}
terminal.textarea.addEventListener('focus', show_focus);
terminal.textarea.addEventListener('blur', show_focus);
document.getElementById('unfocused').addEventListener('click', () => terminal.focus());

// A run ends by unwinding the game with the module's ExitStatus (after onExit has been called),
// which reaches the page as a rejected promise: that is the normal end, not an error.
window.addEventListener('unhandledrejection', (event) => {
    if (event.reason && event.reason.name === 'ExitStatus') {
        event.preventDefault();
    }
});

let game = null;  // the module of the run under way
let port = null;

function game_running() { return port !== null && !port.closed; }

function show_ended(ended) {
    document.getElementById('ended').hidden = !ended;
    show_focus();
}

const STOPPED = '\r\n\x1b[0;91mThe game has stopped on an error.\x1b[0m\r\n';

function start_game() {
    show_ended(false);
    if (port !== null) {
        terminal.reset();
        Reader.reset();
    }
    port = new TerminalPort(terminal, waiting_for_key, Reader.described);
    const run_port = port;
    game = null;
    back_to_game();
    show_focus();
    // A run ends once, by whichever of its ends comes first; the player hears of an error once.
    const end_run = (message) => {
        if (run_port.closed) {
            return;
        }
        run_port.close();
        game = null;
        document.title = PAGE_TITLE;
        if (message) {
            terminal.write(message);
        }
        show_ended(true);
        // The focus on it has a screen reader say the button and that the game has ended.
        document.getElementById('start-again').focus();
    };
    createSarnwick({
        sarnwickPort: run_port,
        // The code is compiled already: the instance is made at once, without another wait.
        instantiateWasm: (imports, receive) => {
            GAME_CODE.then((code) => receive(new WebAssembly.Instance(code, imports)))
                .catch(() => end_run(STOPPED));
            return {};
        },
        onExit: () => end_run(''),
        onAbort: () => end_run(STOPPED),
    }).then((module) => {
        // A run can end before its module is handed over (a key typed ahead ends it).
        if (!run_port.closed) {
            game = module;
        }
    }, () => end_run(STOPPED));
}

// The game waits for a key: the screen is what the player answers; the first time, the page is
// shown, and the service worker sets up once the browser has drawn it and has nothing else to do.
function waiting_for_key() {
    Reader.waiting();
    if (!shown_marked) {
        shown_marked = true;
        requestAnimationFrame(() => performance.mark(SHOWN_MARK));
    }
    if (!worker_asked && 'serviceWorker' in navigator) {
        worker_asked = true;
        const register = () => navigator.serviceWorker.register('sw.js').catch(() => {});
        if (window.requestIdleCallback) {
            window.requestIdleCallback(register, {timeout: 2000});
        } else {
            setTimeout(register, 500);
        }
    }
}
let worker_asked = false;
// The page's own timing of its start, which a benchmark reads alike in every browser: the mark
// of the frame that first shows the game waiting for a key (the title menu).
const SHOWN_MARK = 'sarnwick-shown';
let shown_marked = false;

// A new build's worker takes over a page that an older one served: the page starts anew on it at
// once if the player has not pressed a key yet, else the next visit brings it.
const served_by_worker = navigator.serviceWorker?.controller != null;
let key_pressed = false;
const pressed = () => {
    if (!key_pressed) {
        store_effects();
    }
    key_pressed = true;
};
window.addEventListener('keydown', pressed, true);
window.addEventListener('pointerdown', pressed, true);
navigator.serviceWorker?.addEventListener('controllerchange', () => {
    if (served_by_worker && !key_pressed) {
        window.location.reload();
    }
});

// The first key lets the page make sound: the worker then stores every effect beside the music
// heard, so that an effect first heard offline sounds too (the music, far larger, is stored as it
// plays).
function store_effects() {
    navigator.serviceWorker?.ready
        .then((registration) => registration.active?.postMessage('store-effects'))
        .catch(() => {});
}

document.getElementById('start-again').addEventListener('click', start_game);
document.getElementById('terminal').addEventListener('click', () => terminal.focus());

function say(message) { document.getElementById('save-status').textContent = message; }

function chosen_slot() { return document.getElementById('slot').value; }

function slot_number(slot) { return slot === 'sav1.sv' ? 1 : 2; }

function download(slot) {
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
}

document.getElementById('download-save').addEventListener('click', () => {
    download(chosen_slot());
    back_to_game();
});

// An upload is checked by the running game's own reader, so there must be a game running.
function say_if_no_game() {
    if (game === null) {
        say('Start the game to upload a save.');
        return true;
    }
    return false;
}

document.getElementById('upload-save').addEventListener('click', () => {
    if (say_if_no_game()) {
        back_to_game();
    } else {
        document.getElementById('upload-file').click();
    }
});
document.getElementById('upload-file').addEventListener('cancel', back_to_game);

// True when the game's own reader takes `bytes` as a whole save.
function is_valid_save(bytes) {
    const at = game._malloc(Math.max(1, bytes.length));
    game.HEAPU8.set(bytes, at);
    const valid = game._sarnwick_save_is_valid(at, bytes.length) === 1;
    game._free(at);
    return valid;
}

document.getElementById('upload-file').addEventListener('change', async (event) => {
    await take_upload(event.target);
    back_to_game();
});

async function take_upload(input) {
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
}

// A page opened from a file cannot fetch the game: it says how to serve it instead.
if (window.location.protocol === 'file:') {
    document.getElementById('play').hidden = true;
    document.getElementById('served-only').hidden = false;
} else {
    start_game();
}
