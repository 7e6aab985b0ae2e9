/*
 * Converts between code page 437 bytes and Unicode or ASCII. Output starts from the byte:
 * cp437_utf8 and cp437_ascii look it up in constant tables, and cp437_printable builds a whole
 * string from them. Input goes the other way: utf8_to_cp437 decodes one character at a time and
 * searches the glyph table for its byte. The UTF-8 table is derived from the glyph table at
 * compile time, so a changed glyph alters both directions, while the ASCII strings have to be kept
 * in step by hand.
 */
#include "platform/screen/cp437.h"

#include <array>

namespace {

// The glyph of every byte as the console's font draws it.
constexpr std::array<char16_t, 256> GLYPHS = {
    u' ',      u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
    u'\u25D8', u'\u25CB', u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
    u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
    u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC',
    u' ',      u'!',      u'"',      u'#',      u'$',      u'%',      u'&',      u'\'',
    u'(',      u')',      u'*',      u'+',      u',',      u'-',      u'.',      u'/',
    u'0',      u'1',      u'2',      u'3',      u'4',      u'5',      u'6',      u'7',
    u'8',      u'9',      u':',      u';',      u'<',      u'=',      u'>',      u'?',
    u'@',      u'A',      u'B',      u'C',      u'D',      u'E',      u'F',      u'G',
    u'H',      u'I',      u'J',      u'K',      u'L',      u'M',      u'N',      u'O',
    u'P',      u'Q',      u'R',      u'S',      u'T',      u'U',      u'V',      u'W',
    u'X',      u'Y',      u'Z',      u'[',      u'\\',     u']',      u'^',      u'_',
    u'`',      u'a',      u'b',      u'c',      u'd',      u'e',      u'f',      u'g',
    u'h',      u'i',      u'j',      u'k',      u'l',      u'm',      u'n',      u'o',
    u'p',      u'q',      u'r',      u's',      u't',      u'u',      u'v',      u'w',
    u'x',      u'y',      u'z',      u'{',      u'|',      u'}',      u'~',      u'\u2302',
    u'\u00C7', u'\u00FC', u'\u00E9', u'\u00E2', u'\u00E4', u'\u00E0', u'\u00E5', u'\u00E7',
    u'\u00EA', u'\u00EB', u'\u00E8', u'\u00EF', u'\u00EE', u'\u00EC', u'\u00C4', u'\u00C5',
    u'\u00C9', u'\u00E6', u'\u00C6', u'\u00F4', u'\u00F6', u'\u00F2', u'\u00FB', u'\u00F9',
    u'\u00FF', u'\u00D6', u'\u00DC', u'\u00A2', u'\u00A3', u'\u00A5', u'\u20A7', u'\u0192',
    u'\u00E1', u'\u00ED', u'\u00F3', u'\u00FA', u'\u00F1', u'\u00D1', u'\u00AA', u'\u00BA',
    u'\u00BF', u'\u2310', u'\u00AC', u'\u00BD', u'\u00BC', u'\u00A1', u'\u00AB', u'\u00BB',
    u'\u2591', u'\u2592', u'\u2593', u'\u2502', u'\u2524', u'\u2561', u'\u2562', u'\u2556',
    u'\u2555', u'\u2563', u'\u2551', u'\u2557', u'\u255D', u'\u255C', u'\u255B', u'\u2510',
    u'\u2514', u'\u2534', u'\u252C', u'\u251C', u'\u2500', u'\u253C', u'\u255E', u'\u255F',
    u'\u255A', u'\u2554', u'\u2569', u'\u2566', u'\u2560', u'\u2550', u'\u256C', u'\u2567',
    u'\u2568', u'\u2564', u'\u2565', u'\u2559', u'\u2558', u'\u2552', u'\u2553', u'\u256B',
    u'\u256A', u'\u2518', u'\u250C', u'\u2588', u'\u2584', u'\u258C', u'\u2590', u'\u2580',
    u'\u03B1', u'\u00DF', u'\u0393', u'\u03C0', u'\u03A3', u'\u03C3', u'\u00B5', u'\u03C4',
    u'\u03A6', u'\u0398', u'\u03A9', u'\u03B4', u'\u221E', u'\u03C6', u'\u03B5', u'\u2229',
    u'\u2261', u'\u00B1', u'\u2265', u'\u2264', u'\u2320', u'\u2321', u'\u00F7', u'\u2248',
    u'\u00B0', u'\u2219', u'\u00B7', u'\u221A', u'\u207F', u'\u00B2', u'\u25A0', u'\u00A0',
};

// Closest ASCII for bytes 0x00 to 0x1F and for 0x7F to 0xFF (printable ASCII stands as it is).
constexpr std::string_view ASCII_LOW = " @@v*%^*#oomfdd*><|!PS-|^v><L-^v";
constexpr std::string_view ASCII_HIGH =
    "H"
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--//!<>"
    ":%#|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#_[]-"
    "aBGpEoutOOOd8oen"
    "=+><()/~o..vn2# ";
static_assert(ASCII_LOW.size() == 32);
// One entry for 0x7F and 128 for 0x80 to 0xFF. Entries are found by position, so a dropped or
// added character would shift all that follow it; this check catches a change in length, not a
// swap.
static_assert(ASCII_HIGH.size() == 129);

// Three bytes are enough because the glyphs are single char16_t values. The bytes have no
// terminating zero, so `size` has to go with them.
struct Utf8Glyph {
    char bytes[3];
    unsigned char size;
};

// Splits the code point into groups of six bits, lowest group last. U+00C7 becomes C3 87: 0xC7 >>
// 6 is 3 and 0xC7 & 0x3F is 7. U+2588 takes the last branch and becomes E2 96 88.
constexpr Utf8Glyph encode(char16_t c) {
    Utf8Glyph g{};
    if (c < 0x80) {
        g.bytes[0] = static_cast<char>(c);
        g.size = 1;
    } else if (c < 0x800) {
        g.bytes[0] = static_cast<char>(0xC0 | (c >> 6));
        g.bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
        g.size = 2;
    } else {
        g.bytes[0] = static_cast<char>(0xE0 | (c >> 12));
        g.bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        g.bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
        g.size = 3;
    }
    return g;
}

constexpr std::array<Utf8Glyph, 256> make_utf8_table() {
    std::array<Utf8Glyph, 256> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = encode(GLYPHS[i]);
    }
    return table;
}

// Has static lifetime, which is why cp437_utf8 can return views into it that stay valid for the
// whole run.
constexpr std::array<Utf8Glyph, 256> UTF8 = make_utf8_table();

// Decodes one UTF-8 character at the front of `text`; returns its length, or 0 when malformed.
std::size_t decode_utf8(std::string_view text, char32_t& code_point) {
    // Reads the first byte unchecked, so `text` must not be empty; the loop in utf8_to_cp437
    // ensures that.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t size = 0;
    if (lead < 0x80) {
        code_point = lead;
        return 1;
    }
    // A lead byte from 0x80 to 0xC1 or above 0xF4 falls through to the last branch and counts as
    // malformed; this includes a continuation byte that stands alone.
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
        code_point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        code_point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        code_point = lead & 0x07;
    } else {
        return 0;
    }
    // A character cut off at the end of the text is malformed; without this check the loop below
    // would read past the view.
    if (text.size() < size) {
        return 0;
    }
    for (std::size_t i = 1; i < size; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: for C3 A9 the lead leaves 3, and (3 << 6) | 0x29
        // gives 0xE9. After a failure part way, `code_point` holds a partial value that the caller
        // must ignore.
        code_point = (code_point << 6) | (next & 0x3F);
    }
    return size;
}

}  // namespace

std::string_view cp437_utf8(unsigned char b) {
    return {UTF8[b].bytes, UTF8[b].size};
}

char cp437_ascii(unsigned char b) {
    if (b < 0x20) {
        return ASCII_LOW[b];
    }
    if (b < 0x7F) {
        return static_cast<char>(b);
    }
    // 0x7F is entry 0, so it gives 'H', and 0x80 is entry 1, so it gives 'C'.
    return ASCII_HIGH[b - 0x7F];
}

std::string cp437_printable(std::string_view text, bool utf8) {
    std::string out;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F) {
            out += c;
        } else if (b >= 0x80) {
            // 0x7F matches neither branch and is dropped together with the bytes below 0x20.
            if (utf8) {
                out += cp437_utf8(b);
            } else {
                out += cp437_ascii(b);
            }
        }
    }
    return out;
}

int cp437_from_code_point(char32_t code_point) {
    if (code_point < 0x80) {
        return static_cast<int>(code_point);
    }
    // The search starts at 0x80, so the pictures drawn for bytes 0x01 to 0x1F and 0x7F are not
    // found: U+263A gives -1, while U+00E9 gives 0x82.
    for (int b = 0x80; b < 0x100; ++b) {
        if (GLYPHS[b] == code_point) {
            return b;
        }
    }
    return -1;
}

std::string utf8_to_cp437(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        char32_t code_point = 0;
        const std::size_t size = decode_utf8(text, code_point);
        // Skipping a single byte lets decoding pick up again at the next valid lead byte, so a
        // broken sequence can give several '?'. A well-formed character without a glyph, such as
        // U+20AC, is skipped whole and gives one.
        if (size == 0) {
            out += '?';
            text.remove_prefix(1);
            continue;
        }
        const int b = cp437_from_code_point(code_point);
        out += b < 0 ? '?' : static_cast<char>(b);
        text.remove_prefix(size);
    }
    return out;
}
