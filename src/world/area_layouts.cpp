/*
 * Keeps the area maps as readable drawings and turns them into tile bytes. The layouts table ties
 * each drawing to its area number and size, and area_layouts hands out a view of that table, which
 * lasts for the whole run. decode_layout_row walks a row's UTF-8, builds one code point per cell
 * and has tile_byte_of_glyph translate it. A new glyph in a drawing therefore needs an entry in
 * glyph_bytes, or its row fails to decode.
 */
#include "world/area_layouts.h"

#include <array>

#include "world/area.h"

namespace {

// Home village, north exit shown open (the mother stands there until the story opens it).
constexpr std::array<std::string_view, 8> south_mirth = {
    "***^****",  // 0
    "***║****",  // 1
    "*⌂*║****",  // 2
    "*║*║****",  // 3
    "*╠═╬══┼*",  // 4
    "*║*║****",  // 5
    "*⌂*║****",  // 6
    "***$****",  // 7
};

// After the funeral; before it, mourners at (2, 0) and (3, 2) and the coffin at (7, 1).
constexpr std::array<std::string_view, 3> church = {
    "░░║║║░░░░",  // 0
    "<░░░░░¡░┼",  // 1
    "░░║║║░░░░",  // 2
};

// The west arrow is at (0, 1). The line of ║ at x = 5 cuts off the last column, where the person
// stands at (6, 1).
constexpr std::array<std::string_view, 3> store = {
    "░░░░░║░",  // 0
    "<░░░░║¡",  // 1
    "░░░░░║░",  // 2
};

// Two north-south roads at x = 3 and x = 11, each with an arrow at both ends. They are joined by
// the path from (3, 7) to (6, 7), up to (6, 4) and across to (11, 4); the west arrow is at (0, 7)
// and the house at (10, 3).
constexpr std::array<std::string_view, 16> forest = {
    "***^*******^****",  // 0
    "***║*******║****",  // 1
    "***║*******║****",  // 2
    "***║******⌂║****",  // 3
    "***║**╔════╣****",  // 4
    "***║**║****║****",  // 5
    "***║**║****║****",  // 6
    "<══╬══╝****║****",  // 7
    "***║*******║****",  // 8
    "***║*******║****",  // 9
    "***║*******║****",  // 10
    "***║*******║****",  // 11
    "***║*******║****",  // 12
    "***║*******║****",  // 13
    "***║*******║****",  // 14
    "***v*******v****",  // 15
};

constexpr std::array<std::string_view, 6> mirth_city = {
    "***▓^▓*",  // 0
    "▓▓▓▓║▓*",  // 1
    "⌂╦══╬═⌂",  // 2
    "▓║▓▓║▓*",  // 3
    "▓║▓*⌂**",  // 4
    "▐╥▌****",  // 5
};

constexpr std::array<std::string_view, 6> castle = {
    "][▒▒^▒▓",  // 0
    "▓┬▒▒▒┬▓",  // 1
    "▓┴▒▒▒┴▓",  // 2
    "▓┬▒▒▒┬▓",  // 3
    "▓┴⌠▒⌠┴▓",  // 4
    "▓▒▒v▒▒▓",  // 5
};

constexpr std::array<std::string_view, 5> throne_room = {
    "▓╪^╪▓",  // 0
    "▓╪▒╪▓",  // 1
    "▓╪▒╪▓",  // 2
    "▓╪▒╪▓",  // 3
    "▓╪å╪▓",  // 4
};

//           0         1         2
//           012345678901234567890123456789
constexpr std::array<std::string_view, 20> valentia = {
    "**************^***************",  // 0
    "**************║***************",  // 1
    "***○○○********║***************",  // 2
    "**○○○○○*******║***************",  // 3
    "*○○○○○○○******║***************",  // 4
    "*○○○○○○○══════╬═══╦⌂**********",  // 5
    "**○○○○○*******║***║***********",  // 6
    "***○○○***▓▓***║***║***********",  // 7
    "**********▓▓▓*║***╚═════╦⌂****",  // 8
    "******▓**▓▓▓▓▓╢▓*******◙║◙****",  // 9
    "******▓▓▓▓▓▓▓▓╢▓▓******◙║◙****",  // 10
    "*******▓▓▓▓▓▓▓╢▓▓▓*****◙║◙****",  // 11
    "*******▓***▓▓*║**▓*****◙║◙****",  // 12
    "***********▓*│║**▓▓****◙║◙****",  // 13
    "*************█║********◙║◙****",  // 14
    "*************█║********◙║◙****",  // 15
    "*************▀╣********↑▄↑****",  // 16
    "**************║********⌂⌂⌂****",  // 17
    "**************║***************",  // 18
    "**************v***************",  // 19
};

//           0         1         2
//           012345678901234567890123456789
constexpr std::array<std::string_view, 20> gardens = {
    "..▲..▲..▲.*^******************",  // 0
    "..█.▄█▄.█.*║******************",  // 1
    "*┌███╫███┐*║******************",  // 2
    "*│▒▒○║○▒▒│*║******************",  // 3
    "*│▒▒○║○▒▒│*║******************",  // 4
    "*│▒▒○║○▒▒│*║******************",  // 5
    "*│▒▒○║○▒▒│*║******************",  // 6
    "*└──┤║├──┘*║******************",  // 7
    "***╔═╩═════╣******************",  // 8
    "***║*******║******************",  // 9
    "***║*******║******************",  // 10
    "***║*******║******************",  // 11
    "***║*******║******************",  // 12
    "***║*******║******************",  // 13
    "***║*******║******************",  // 14
    "***║*******⌂******************",  // 15
    "***║**************************",  // 16
    "***║**************************",  // 17
    "***║**************************",  // 18
    "***v**************************",  // 19
};

// Width counts cells, not bytes: row 4 of south_mirth is 8 cells but 20 bytes, 2 of them ASCII and
// 6 glyphs of 3 bytes each. Width and height are written by hand and must be kept in step with the
// drawings.
constexpr std::array<AreaLayout, 9> layouts = {{
    {AREA_SOUTH_MIRTH, 8, 8, south_mirth},
    {AREA_CHURCH, 9, 3, church},
    {AREA_STORE, 7, 3, store},
    {AREA_FOREST, 16, 16, forest},
    {AREA_MIRTH_CITY, 7, 6, mirth_city},
    {AREA_CASTLE, 7, 6, castle},
    {AREA_THRONE_ROOM, 5, 5, throne_room},
    {AREA_VALENTIA, 30, 20, valentia},
    {AREA_GARDENS, 30, 20, gardens},
}};

struct GlyphByte {
    char32_t glyph;
    unsigned char byte;
};

// Every non-ASCII glyph the layouts draw, with its code page 437 byte.
constexpr std::array<GlyphByte, 41> glyph_bytes = {{
    {U'○', 0x09}, {U'◙', 0x0A}, {U'↑', 0x18}, {U'▲', 0x1E}, {U'⌂', 0x7F}, {U'å', 0x86},
    {U'¡', 0xAD}, {U'░', 0xB0}, {U'▒', 0xB1}, {U'▓', 0xB2}, {U'│', 0xB3}, {U'┤', 0xB4},
    {U'╢', 0xB6}, {U'╣', 0xB9}, {U'║', 0xBA}, {U'╝', 0xBC}, {U'┐', 0xBF}, {U'└', 0xC0},
    {U'┴', 0xC1}, {U'┬', 0xC2}, {U'├', 0xC3}, {U'─', 0xC4}, {U'┼', 0xC5}, {U'╚', 0xC8},
    {U'╔', 0xC9}, {U'╩', 0xCA}, {U'╦', 0xCB}, {U'╠', 0xCC}, {U'═', 0xCD}, {U'╬', 0xCE},
    {U'╥', 0xD2}, {U'╫', 0xD7}, {U'╪', 0xD8}, {U'┘', 0xD9}, {U'┌', 0xDA}, {U'█', 0xDB},
    {U'▄', 0xDC}, {U'▌', 0xDD}, {U'▐', 0xDE}, {U'▀', 0xDF}, {U'⌠', 0xF4},
}};

}  // namespace

std::span<const AreaLayout> area_layouts() {
    return layouts;
}

// The "." test comes first because "." is also printable ASCII and would otherwise become 0x2E.
// Other characters from 0x20 to 0x7E keep their own value, and the rest must be in glyph_bytes.
// Failure is -1 rather than 0, since 0 is the void tile.
int tile_byte_of_glyph(char32_t glyph) {
    if (glyph == U'.') {
        return 0x00;
    }
    if (glyph >= 0x20 && glyph < 0x7F) {
        return static_cast<int>(glyph);
    }
    for (const auto& g : glyph_bytes) {
        if (g.glyph == glyph) {
            return g.byte;
        }
    }
    return -1;
}

// For ║, the bytes E2 95 91 give 2 from the lead byte, then 0x95, then 0x2551, which maps to 0xBA.
// An empty row returns 0. Cells beyond the end of a short row are left untouched, and a failed row
// may already have written some cells, so the caller must fill the buffer beforehand and reset it
// on -1.
int decode_layout_row(std::string_view utf8, unsigned char* out, int capacity) {
    int cells = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int length = 0;
        char32_t glyph = 0;
        if (lead < 0x80) {
            length = 1;
            glyph = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            glyph = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            glyph = lead & 0x0Fu;
        } else {
            // Reached by a stray continuation byte and by the lead of a four-byte sequence; no
            // glyph in the table needs more than three bytes.
            return -1;
        }
        // Checked before the loop reads the continuation bytes, so a sequence cut off at the end
        // of the row is not read past.
        if (i + static_cast<std::size_t>(length) > utf8.size()) {
            return -1;
        }
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                return -1;
            }
            glyph = (glyph << 6) | (next & 0x3Fu);
        }
        const int byte = tile_byte_of_glyph(glyph);
        // The capacity test stands before the write, so a row of 31 cells with a capacity of 30
        // fails without touching out[30].
        if (byte < 0 || cells >= capacity) {
            return -1;
        }
        out[cells++] = static_cast<unsigned char>(byte);
        i += static_cast<std::size_t>(length);
    }
    return cells;
}
