/*
 * Turns a tile byte into a coloured character on the console. write_tile takes the glyph and
 * colour from tile_look, which starts from the tile table and replaces the colour for people.
 */
#include "world/map_cells.h"

#include <string_view>

#include "platform/console.h"
#include "player/player.h"
#include "story/story.h"
#include "world/area.h"
#include "world/area_maps.h"
#include "world/tiles.h"

namespace {

void write_byte(unsigned char byte) {
    const char c = static_cast<char>(byte);
    write_text(std::string_view(&c, 1));
}

int person_colour(double area, int x, int y) {
    if (area == AREA_CHURCH) {
        // In the church the cell tells who a person is, so these coordinates must follow the
        // layout. Cells not named here fall through to the table's colour.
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
    return tile_in(TILE_PERSON, area).colour;
}

}  // namespace

Tile tile_look(unsigned char tile, double area, int x, int y) {
    Tile look = tile_in(tile, area);
    if (tile == TILE_PERSON) {
        look.colour = person_colour(area, x, y);
    }
    return look;
}

void write_tile(unsigned char tile, double area, int x, int y) {
    if (tile == TILE_VOID) {
        write_byte(' ');
        return;
    }
    const Tile look = tile_look(tile, area, x, y);
    set_text_color(look.colour);
    write_byte(look.glyph);
    // Some tiles hand the colour back to white, so that later text does not inherit theirs.
    if (look.white_after) {
        set_text_color(15);
    }
}

void write_player_glyph(int class_id) {
    const int colour = class_text_colour(class_id);
    set_text_color(colour == 0 ? 15 : colour);
    write_byte(funeral_done ? TILE_PERSON : 'i');
}
