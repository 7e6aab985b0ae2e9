'use strict';
// The page's layout, settled before the console opens: the font that shows all 80 columns and 25
// rows in the window, beside the keypad's room and above the lines below; the room the console
// takes at that font, held for it from the first frame, so that nothing moves when the terminal
// opens into it; and, on a phone held upright with small text, the note that turning it gives
// larger text. The keypad's room is page.css's (the keypad's least width beside the console, its
// least height under it).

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

    // The room the console has in the window, the note under it taking `note` px. The window is
    // the layout's viewport, which a pinch zoom leaves as it is: the console zooms with the page.
    function room(note) {
        const main = window.getComputedStyle(document.querySelector('main'));
        const view = document.documentElement;
        let width = view.clientWidth - px(main.paddingLeft) - px(main.paddingRight);
        let height = view.clientHeight - px(main.paddingTop) - px(main.paddingBottom) -
            outer_height('how-to-play') - outer_height('saves') - note;
        if (Keypad.shown()) {
            const pad = window.getComputedStyle(document.getElementById('keypad'));
            if (LANDSCAPE.matches) {
                width -= px(pad.minWidth) + px(pad.marginLeft);
            } else {
                height -= px(pad.minHeight) + px(pad.marginTop);
            }
        }
        return {width, height};
    }

    return {
        COLUMNS,
        ROWS,
        FONT_FAMILY,

        // The console's font for the window as it is now; the console's room is held at its size
        // and the note shown or hidden to go with it.
        fit() {
            const note = document.getElementById('turn-note');
            note.hidden = true;
            let font = font_for(room(0));
            if (font < SMALL_FONT_PX && Keypad.shown() && !LANDSCAPE.matches) {
                note.hidden = false;
                font = font_for(room(outer_height('turn-note')));
            }
            const size = console_size(font);
            const holder = document.getElementById('terminal');
            holder.style.width = `${size.width}px`;
            holder.style.height = `${size.height}px`;
            return font;
        },
    };
})();

Layout.fit();
document.querySelector('main').classList.add('laid-out');
