#pragma once
// Which area is current and where the player stands in it.

// The nine areas. AreaId only ever holds one of these and is compared for exact equality.
constexpr double AREA_SOUTH_MIRTH = 1;
constexpr double AREA_CHURCH = 1.1;
constexpr double AREA_STORE = 1.2;
constexpr double AREA_FOREST = 2;
constexpr double AREA_MIRTH_CITY = 2.1;
constexpr double AREA_CASTLE = 2.2;
constexpr double AREA_THRONE_ROOM = 2.21;
constexpr double AREA_VALENTIA = 3;
constexpr double AREA_GARDENS = 3.1;

// True when the value is one of the nine areas.
bool is_known_area(double area);

// Saved. The current area.
extern double AreaId;

struct MapCursor {
    int x = 3;  // column of the player's cell, 0 at the left
    int y = 4;  // row, 0 at the top
    int width = 30;
    int height = 20;
    double scene_area = 0;  // the area that the church walk-in draws
};

// x and y are saved; width and height are set by every drawing; scene_area lasts for the run.
extern MapCursor map_cursor;

// Puts the globals above back to their program-start values.
void reset_area_globals();

// Puts the player at the crossroads of South Mirth, as a new game and a defeat do.
void place_player_at_start();
