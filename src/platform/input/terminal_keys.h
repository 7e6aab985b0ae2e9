#pragma once
// Turns the bytes a terminal sends into the console's key codes: arrow keys become the console's
// scan codes, other escape sequences vanish, a lone Esc is told apart by a short wait.

#include <functional>

#include "platform/console.h"

// What a byte source returns besides a byte 0 to 255.
inline constexpr int BYTE_TIMEOUT = -1;  // nothing arrived within the wait
inline constexpr int BYTE_END = -2;      // end of input

// How long a byte following Esc may take to be read as part of the same key. Terminals send a
// whole sequence at once, so this only delays a lone Esc.
inline constexpr int ESCAPE_WAIT_MS = 150;

// The console's scan codes of the arrow keys.
inline constexpr int SCAN_UP = 72;
inline constexpr int SCAN_DOWN = 80;
inline constexpr int SCAN_RIGHT = 77;
inline constexpr int SCAN_LEFT = 75;

// Returns the next byte, waiting at most `timeout_ms` (-1: as long as it takes), or one of the
// codes above, or a negative code of the source's own (a wait it broke off).
using ByteSource = std::function<int(int timeout_ms)>;

struct DecodedKey {
    enum Kind {
        KEY,    // code: the key code
        ARROW,  // code: the scan code
        END,    // the input has ended
        NONE,   // no key began within the wait; code: what the first read returned (BYTE_TIMEOUT,
                // or the source's own code)
    };
    Kind kind;
    int code;
};

struct KeyDecoder {
    bool utf8_input = false;  // typed characters arrive as UTF-8 and become code page 437 bytes
    int held = -1;            // a byte read ahead that starts the next key
};

// Reads one key from `source`, swallowing sequences that are no key of the console's. The key's
// first byte may take `first_timeout_ms` (-1: as long as it takes); the bytes after it are read
// with ESCAPE_WAIT_MS, and a source's own code among them counts as a timeout.
DecodedKey decode_key(KeyDecoder& decoder, const ByteSource& source, int first_timeout_ms = -1);

// read_key's code for an arrow key, the same for every console backend: one code per key press.
inline int arrow_key_code(int scan_code) {
    return FIRST_NON_CHARACTER_KEY + scan_code;
}
