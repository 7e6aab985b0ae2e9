/*
 * Holds the current area and the player's cell, and sets both for a start or a reset.
 */
#include "world/area.h"

#include <initializer_list>

double AreaId = AREA_SOUTH_MIRTH;
MapCursor map_cursor;

void reset_area_globals() {
    AreaId = AREA_SOUTH_MIRTH;
    map_cursor = MapCursor{};
}

bool is_known_area(double area) {
    for (const double a : {AREA_SOUTH_MIRTH, AREA_CHURCH, AREA_STORE, AREA_FOREST, AREA_MIRTH_CITY,
                           AREA_CASTLE, AREA_THRONE_ROOM, AREA_VALENTIA, AREA_GARDENS}) {
        // Exact equality works because area values are copied from these same constants, never
        // calculated.
        if (area == a) {
            return true;
        }
    }
    return false;
}

void place_player_at_start() {
    AreaId = AREA_SOUTH_MIRTH;
    map_cursor.x = 3;
    map_cursor.y = 4;
}
