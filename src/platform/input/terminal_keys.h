#pragma once
// Turns the bytes a terminal sends into keys: arrow keys become arrows, other escape sequences
// vanish, a lone Esc is told apart by a short wait.

#include <functional>

#include "platform/input/key.h"

// What a byte source returns besides a byte 0 to 255.
inline constexpr int BYTE_TIMEOUT = -1;  // nothing arrived within the wait
inline constexpr int BYTE_END = -2;      // end of input
inline constexpr int BYTE_REDRAW = -3;   // the wait was broken off: the screen needs a redraw

// How long a byte following Esc may take to be read as part of the same key. Terminals send a
// whole sequence at once, so this only delays a lone Esc.
inline constexpr int ESCAPE_WAIT_MS = 150;

// Returns the next byte, waiting at most `timeout_ms` (-1: as long as it takes), or one of the
// codes above.
using ByteSource = std::function<int(int timeout_ms)>;

struct KeyDecoder {
    bool utf8_input = false;  // typed characters arrive as UTF-8 and become code page 437 bytes
    int held = -1;            // a byte read ahead that starts the next key
};

// Reads one key from `source`, swallowing sequences that are no key of the console's: a glyph,
// an arrow, END, or TIMEOUT or REDRAW when the first byte's wait (`first_timeout_ms`, -1: as long
// as it takes) ended so. The bytes after the first are read with ESCAPE_WAIT_MS, and a redraw
// among them counts as a timeout.
Key decode_key(KeyDecoder& decoder, const ByteSource& source, int first_timeout_ms = -1);
