#pragma once
// What the game knows of each tile, in one table: the glyph and colour the map draws it with, the
// ground a step onto it meets, and the words that name it to a player who listens.

enum class Ground {
    ROAD,
    FOREST,
    OPEN_GROUND,
    CARPET,
    FLOOR,
    DOORWAY,  // a door, a gate or a passage: the step goes through
    HOUSE,    // a door from below, road on its other sides
    PERSON,
    VOID,
    WALL,
};

// A step can be taken onto the ground (through a door, into a house), not into a person, a wall
// or the void.
inline bool can_step_onto(Ground ground) {
    return ground != Ground::PERSON && ground != Ground::VOID && ground != Ground::WALL;
}

struct Tile {
    unsigned char glyph;  // as the map draws it (a void cell is drawn as a blank, whatever it says)
    int colour;
    bool white_after;  // colour 15 is set once the glyph is written
    Ground ground;
    const char* words;  // "road", "a house": what the player hears
};

// The tile `code` as `area` has it. Most tiles are the same everywhere; a few are drawn, walked or
// named in an area's own way (the castle's carpet, Valentia's water, the church's pews). A code
// no layout uses is a white wall.
const Tile& tile_in(unsigned char code, double area);
