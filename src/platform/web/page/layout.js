'use strict';
// The page's layout, settled before the console opens: the font that shows all 80 columns and 25
// rows in the window, beside the keypad's room and above the lines below; the room the console
// takes at that font, held for it from the first frame, so that nothing moves when the terminal
// opens into it; and, on a phone held upright with small text, the note that turning it gives
// larger text, where it does. The keypad's room is page.css's.

const Layout = (() => {
    const COLUMNS = 80;
    const ROWS = 25;
    const FONT_FAMILY = '"DejaVu Sans Mono", "Liberation Mono", Consolas, Menlo, monospace';
    // Above this font size the console keeps whole pixels; below it, where only a smaller font
    // fits all 80 columns across (a phone), it shrinks in half pixels: the DOM renderer's text
    // stays sharp.
    const WHOLE_PIXEL_FONT_PX = 10;
    // The browsers' smallest logical font size: below it text is no longer drawn at the size
    // asked for. A window too small for the console at this size (a page zoomed to 400 %)
    // scrolls instead.
    const SMALLEST_FONT_PX = 6;
    // Text this small on a phone held upright gets the note that it is larger on its side.
    const SMALL_FONT_PX = 9;

    const LANDSCAPE = window.matchMedia('(orientation: landscape)');

    // The font's glyph at `font` px as the terminal measures it (a canvas's text metrics where
    // the browser has them, else a line of 32 glyphs).
    let canvas = null;
    let probe = null;
    function glyph(font) {
        if (canvas === null && typeof OffscreenCanvas !== 'undefined') {
            const context = new OffscreenCanvas(100, 100).getContext('2d');
            canvas =
                context && 'fontBoundingBoxAscent' in context.measureText('W') ? context : false;
        }
        if (canvas) {
            canvas.font = `${font}px ${FONT_FAMILY}`;
            const metrics = canvas.measureText('W');
            return {
                width: metrics.width,
                height: metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent
            };
        }
        if (probe === null) {
            probe = document.createElement('span');
            probe.style.cssText = 'position:absolute;visibility:hidden;white-space:pre;' +
                `font-kerning:none;font-family:${FONT_FAMILY}`;
            probe.textContent = 'W'.repeat(32);
            document.body.appendChild(probe);
        }
        probe.style.fontSize = `${font}px`;
        return {width: probe.offsetWidth / 32, height: probe.offsetHeight};
    }

    // The console's size in CSS pixels at `font`, rounded as the terminal rounds its cells to
    // the screen's pixels.
    function console_size(font) {
        const ratio = window.devicePixelRatio || 1;
        const {width, height} = glyph(font);
        return {
            width: Math.round((width * ratio * COLUMNS) / ratio),
            height: Math.round((Math.floor(Math.ceil(height * ratio)) * ROWS) / ratio),
        };
    }

    function larger(font) { return font >= WHOLE_PIXEL_FONT_PX ? font + 1 : font + 0.5; }

    function smaller(font) { return font > WHOLE_PIXEL_FONT_PX ? font - 1 : font - 0.5; }

    // The largest font whose console fits `room`, no smaller than the smallest drawn.
    function font_for(room) {
        const cell = glyph(100);
        const guess = Math.min(
            (room.width * 100) / (COLUMNS * cell.width),
            (room.height * 100) / (ROWS * cell.height));
        let font = Math.max(
            SMALLEST_FONT_PX,
            guess >= WHOLE_PIXEL_FONT_PX ? Math.floor(guess) : Math.floor(guess * 2) / 2);
        const fits = (size) => {
            const taken = console_size(size);
            return taken.width <= room.width && taken.height <= room.height;
        };
        while (font > SMALLEST_FONT_PX && !fits(font)) {
            font = smaller(font);
        }
        while (fits(larger(font))) {
            font = larger(font);
        }
        return font;
    }

    const px = (value) => parseFloat(value) || 0;

    function outer_height(id) {
        const element = document.getElementById(id);
        const style = window.getComputedStyle(element);
        return element.offsetHeight === 0 ?
            0 :
            element.offsetHeight + px(style.marginTop) + px(style.marginBottom);
    }

    // The keypad's least room beside the console and under it, with its gap from it.
    function keypad_room() {
        const root = window.getComputedStyle(document.documentElement);
        const value = (name) => px(root.getPropertyValue(name));
        return {
            beside: value('--keypad-beside') + value('--keypad-gap'),
            below: value('--keypad-below') + value('--keypad-gap'),
        };
    }

    // The room the console has in a window of `width` by `height` held on its side or upright,
    // the note under it taking `note` px and the lines below as tall as they are now.
    function room(width, height, on_side, note) {
        const main = window.getComputedStyle(document.querySelector('main'));
        const room = {
            width: width - px(main.paddingLeft) - px(main.paddingRight),
            height: height - px(main.paddingTop) - px(main.paddingBottom) -
                outer_height('how-to-play') - outer_height('saves') - note,
        };
        if (Keypad.shown()) {
            const keypad = keypad_room();
            if (on_side) {
                room.width -= keypad.beside;
            } else {
                room.height -= keypad.below;
            }
        }
        return room;
    }

    return {
        COLUMNS,
        ROWS,
        FONT_FAMILY,

        // The console's font for the window as it is now; the console's room is held at its size
        // and the note shown or hidden to go with it.
        fit() {
            // The window is the layout's viewport, which a pinch zoom leaves as it is: the
            // console zooms with the page.
            const width = document.documentElement.clientWidth;
            const height = document.documentElement.clientHeight;
            const note = document.getElementById('turn-note');
            note.hidden = true;
            let font = font_for(room(width, height, LANDSCAPE.matches, 0));
            // Upright, the lines below are at least as tall as on its side: the font on its side
            // is at least this large.
            if (font < SMALL_FONT_PX && Keypad.shown() && !LANDSCAPE.matches &&
                font_for(room(height, width, true, 0)) > font) {
                note.hidden = false;
                font = font_for(room(width, height, false, outer_height('turn-note')));
            }
            const size = console_size(font);
            const holder = document.getElementById('terminal');
            holder.style.width = `${size.width}px`;
            holder.style.height = `${size.height}px`;
            return font;
        },
    };
})();

// The page is drawn from here on, whether or not its console's room could be held.
try {
    Layout.fit();
} finally {
    document.querySelector('main').classList.add('laid-out');
}
