/*
 * Decodes a terminal's bytes into one key per call. decode_key takes the first byte and passes Esc
 * to the escape readers and, with utf8_input on, bytes from 0x80 up to the UTF-8 reader; each
 * answers with a Step that says whether a key came out, the bytes were swallowed, or input ended.
 * A byte that turns out to belong to the next key waits in the decoder's held field, so one
 * KeyDecoder must serve all the calls for a stream.
 */
#include "platform/input/terminal_keys.h"

#include <string>

#include "platform/screen/cp437.h"

namespace {

constexpr int ESC = 27;
// A control sequence longer than this is junk; it is dropped where it stands.
constexpr int LONGEST_SEQUENCE = 32;

// NONE means the bytes were used up without giving a key, and decode_key goes on to the next one.
// The key of a Step counts only with KEY.
enum class Outcome { KEY, NONE, END };

struct Step {
    Outcome outcome;
    Key key;
};

// A byte after the first of a key: a redraw ends the wait as a timeout does.
int next_byte(const ByteSource& source) {
    const int b = source(ESCAPE_WAIT_MS);
    return b < 0 && b != BYTE_END ? BYTE_TIMEOUT : b;
}

Step finish_sequence(int final_byte) {
    switch (final_byte) {
        case 'A':
            return {Outcome::KEY, {Key::UP}};
        case 'B':
            return {Outcome::KEY, {Key::DOWN}};
        case 'C':
            return {Outcome::KEY, {Key::RIGHT}};
        case 'D':
            return {Outcome::KEY, {Key::LEFT}};
        default:
            return {Outcome::NONE, {}};
    }
}

// After ESC [ : parameters and intermediates, then one final byte.
Step read_csi(KeyDecoder& decoder, const ByteSource& source) {
    // When the limit is reached the sequence is given up, and whatever follows is decoded as fresh
    // input.
    for (int length = 0; length < LONGEST_SEQUENCE; ++length) {
        const int b = next_byte(source);
        if (b == BYTE_TIMEOUT) {
            return {Outcome::NONE, {}};
        }
        if (b == BYTE_END) {
            return {Outcome::END, {}};
        }
        // The parameters are not kept, so ESC [ 1 ; 5 A gives UP just as ESC [ A does.
        if (b >= 0x40 && b <= 0x7E) {
            return finish_sequence(b);
        }
        if (b < 0x20 || b > 0x3F) {
            decoder.held = b;  // not part of a sequence: the start of the next key
            return {Outcome::NONE, {}};
        }
    }
    return {Outcome::NONE, {}};
}

Step read_escape(KeyDecoder& decoder, const ByteSource& source) {
    const int next = next_byte(source);
    if (next == BYTE_TIMEOUT || next == BYTE_END) {
        return {Outcome::KEY, Key::typed(ESC)};
    }
    // The second Esc may open a sequence of its own, so it is held: ESC ESC [ A gives a lone Esc
    // and then UP.
    if (next == ESC) {
        decoder.held = ESC;
        return {Outcome::KEY, Key::typed(ESC)};
    }
    if (next == '[') {
        return read_csi(decoder, source);
    }
    // This form has a single byte after the O and no parameters. Without that byte in time,
    // nothing is reported.
    if (next == 'O') {
        const int final_byte = next_byte(source);
        if (final_byte == BYTE_END) {
            return {Outcome::END, {}};
        }
        return final_byte == BYTE_TIMEOUT ? Step{Outcome::NONE, {}} : finish_sequence(final_byte);
    }
    return {Outcome::NONE, {}};  // Alt with a key: no key of the console's
}

// Gives 0 for a byte that cannot start a character: 0x80 to 0xBF only continue one, 0xC0 and 0xC1
// would start overlong forms, and those above 0xF4 lie beyond Unicode's range.
int utf8_length(int lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

Step read_utf8(KeyDecoder& decoder, int lead, const ByteSource& source) {
    const int length = utf8_length(lead);
    if (length == 0) {
        return {Outcome::NONE, {}};
    }
    std::string text(1, static_cast<char>(lead));
    for (int i = 1; i < length; ++i) {
        const int b = next_byte(source);
        if (b == BYTE_END) {
            return {Outcome::END, {}};
        }
        if (b == BYTE_TIMEOUT) {
            return {Outcome::NONE, {}};
        }
        // Continuation bytes have the form 10xxxxxx. Any other byte breaks the character off and
        // is held so that it is not lost: 0xC3 followed by 0x41 gives just 'A'.
        if ((b & 0xC0) != 0x80) {
            decoder.held = b;
            return {Outcome::NONE, {}};
        }
        text += static_cast<char>(b);
    }
    const std::string converted = utf8_to_cp437(text);
    // A "?" here is dropped as no key. A question mark that was really typed is below 0x80 and
    // does not pass through this function.
    if (converted == "?") {
        return {Outcome::NONE, {}};
    }
    return {Outcome::KEY, Key::typed(static_cast<unsigned char>(converted[0]))};
}

}  // namespace

Key decode_key(KeyDecoder& decoder, const ByteSource& source, int first_timeout_ms) {
    // Each swallowed sequence starts the first wait afresh, so a call can last longer than
    // first_timeout_ms.
    for (;;) {
        int b = decoder.held;
        // Cleared before decoding, because the readers below may store a new byte in it.
        decoder.held = -1;
        if (b < 0) {
            b = source(first_timeout_ms);
        }
        switch (b) {
            case BYTE_END:
                return {Key::END};
            case BYTE_REDRAW:
                return {Key::REDRAW};
            default:
                break;
        }
        if (b < 0) {
            return {Key::TIMEOUT};
        }
        // By default a byte is its own glyph; this serves ASCII and, with utf8_input off, the
        // bytes from 0x80 up.
        Step step{Outcome::KEY, Key::typed(b)};
        if (b == ESC) {
            step = read_escape(decoder, source);
        } else if (b >= 0x80 && decoder.utf8_input) {
            step = read_utf8(decoder, b, source);
        }
        if (step.outcome == Outcome::END) {
            return {Key::END};
        }
        if (step.outcome == Outcome::KEY) {
            return step.key;
        }
    }
}
