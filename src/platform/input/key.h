#pragma once
// One key, the same value from the decoder that reads a terminal's bytes, through a port and the
// line editor, to the seam that hands the game its code.

#include "platform/console.h"

struct Key {
    enum Kind {
        GLYPH,  // glyph: a code page 437 byte (13 Enter, 8 or 127 Backspace, 27 Esc)
        UP,
        DOWN,
        LEFT,
        RIGHT,
        END,      // end of input: the terminal closed, the pipe ended; every later read says so
        TIMEOUT,  // nothing arrived within the wait
        REDRAW,   // what the terminal shows can no longer be trusted (resized, continued)
    };
    Kind kind = TIMEOUT;
    unsigned char glyph = 0;

    static constexpr Key typed(int code) { return {GLYPH, static_cast<unsigned char>(code)}; }
    constexpr bool is_glyph(unsigned char g) const { return kind == GLYPH && glyph == g; }
    friend constexpr bool operator==(Key, Key) = default;
};

// The code read_key gives the game: the glyph, or an arrow's code of console.h. Only for a glyph
// or an arrow.
constexpr int game_key_code(Key key) {
    switch (key.kind) {
        case Key::UP:
            return KEY_UP;
        case Key::DOWN:
            return KEY_DOWN;
        case Key::LEFT:
            return KEY_LEFT;
        case Key::RIGHT:
            return KEY_RIGHT;
        default:
            return key.glyph;
    }
}
