/*
 * Decides how a tile byte looks on the console. write_tile asks tile_look for a glyph and colour,
 * sets the colour and then writes the glyph; the player's own cell goes through write_player_glyph
 * instead. The colour stays in force after a cell unless white_after resets it to 15, so callers
 * must set their own before writing other text.
 */
#include "world/map_cells.h"

#include <string_view>

#include "platform/console.h"
#include "player/player.h"
#include "story/story.h"
#include "world/area.h"
#include "world/area_maps.h"

namespace {

// The view is given a length of 1 because c has no terminator after it.
void write_byte(unsigned char byte) {
    const char c = static_cast<char>(byte);
    write_text(std::string_view(&c, 1));
}

// The two mourners' cells, (2, 0) and (3, 2), have their own colours, and people from x = 4 on get
// 15. Other cells of the church, and every person elsewhere, get 6.
int person_colour(double area, int x, int y) {
    if (area == AREA_CHURCH) {
        if (x == 2 && y == 0) {
            return 9;
        }
        if (x == 3 && y == 2) {
            return 13;
        }
        if (x >= 4) {
            return 15;
        }
    }
    return 6;
}

}  // namespace

// The glyph may differ from the tile: the bridge is written as 0xB9 and the palace door as 0xC5,
// codes that other tiles use too. Logic must therefore test the stored tile, not what is on
// screen. A tile without a case is written as itself in colour 15.
TileLook tile_look(unsigned char tile, double area, int x, int y) {
    const bool castle_halls = area == AREA_CASTLE || area == AREA_THRONE_ROOM;
    switch (tile) {
        // Flowers and blue trees are stored as 0x09 and 0x0A, which a console takes as tab and
        // line feed. Writing "*" instead keeps the row in line.
        case TILE_FLOWERS:
            return {'*', 13, true};
        case TILE_BLUE_TREE:
            return {'*', 11, false};
        case TILE_GATE_POST:
            return {tile, 15, false};
        case TILE_TURRET:
            return {tile, 8, false};
        case TILE_SHOP:
            return {'$', 14, false};
        case TILE_FOREST:
            return {'*', 2, false};
        case TILE_ARROW_WEST:
        case TILE_BRACKET_OPEN:
        case TILE_BRACKET_CLOSE:
        case TILE_ARROW_NORTH:
        case TILE_ARROW_SOUTH:
        case TILE_HOUSE:
            return {tile, 15, false};
        case TILE_THRONE:
            return {tile, 11, false};
        case TILE_PERSON:
            return {tile, person_colour(area, x, y), false};
        case TILE_FLOOR:
            return {tile, 6, false};
        case TILE_MEDIUM_SHADE:
            return {tile, castle_halls ? 4 : 2, false};
        case TILE_DARK_SHADE:
            // Valentia shows dark shade as the medium glyph in colour 9, while plain medium shade
            // there stays in colour 2.
            if (area == AREA_VALENTIA) {
                return {TILE_MEDIUM_SHADE, 9, false};
            }
            return {tile, 5, false};
        case 0xB3:
            return {tile, area == AREA_GARDENS ? 12 : 15, false};
        case 0xB4:
        case 0xC3:
        case 0xC4:
            return {tile, 12, false};
        case TILE_BRIDGE:
            return {0xB9, 15, false};
        case 0xBA:
            return {tile, area == AREA_CHURCH ? 6 : 7, false};
        case 0xB9:
        case 0xBC:
        case 0xC8:
        case 0xC9:
        case 0xCA:
        case 0xCB:
        case 0xCC:
        case 0xCD:
        case 0xCE:
            return {tile, 7, false};
        case 0xBF:
        case 0xC0:
        case 0xD9:
        case 0xDA:
            return {tile, 15, true};
        case 0xC1:
        case 0xC2:
        case TILE_CROSS:
            return {tile, 15, false};
        case TILE_CASTLE_GATE:
        case 0xDD:
        case 0xDE:
        case TILE_COLUMN:
            return {tile, 7, false};
        case TILE_PALACE_DOOR:
            return {TILE_CROSS, 8, false};
        case TILE_FULL_BLOCK:
        case TILE_UPPER_HALF:
            return {tile, 15, false};
        case TILE_LOWER_HALF:
            return {tile, area == AREA_CHURCH ? 7 : 15, false};
        case TILE_TORCH:
            return {tile, 12, false};
        default:
            return {tile, 15, false};
    }
}

void write_tile(unsigned char tile, double area, int x, int y) {
    if (tile == TILE_VOID) {
        write_byte(' ');
        return;
    }
    const TileLook look = tile_look(tile, area, x, y);
    set_text_color(look.colour);
    write_byte(look.glyph);
    if (look.white_after) {
        set_text_color(15);
    }
}

void write_player_glyph(int class_id) {
    const int colour = class_text_colour(class_id);
    set_text_color(colour == 0 ? 15 : colour);
    write_byte(funeral_done ? TILE_PERSON : 'i');
}
