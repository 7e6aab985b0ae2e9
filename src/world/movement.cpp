/*
 * Turns key presses into steps, talks and menus. handle_command reads a key, step judges the tile
 * on that side by edge and then by ground, and move shifts the cursor and sets the danger level
 * and battle_pending. The neighbour tiles come from the last drawing of the map and are not
 * refreshed here, so they are stale once the cursor has moved; a taken step therefore ends the
 * call, and the map has to be drawn before the next one.
 */
#include "world/movement.h"

#include "audio/engines.h"
#include "audio/music.h"
#include "items/inventory.h"
#include "platform/random.h"
#include "player/player.h"
#include "shell/printing.h"
#include "story/story.h"
#include "world/area_maps.h"
#include "world/command_menu.h"
#include "world/map_view.h"
#include "world/tiles.h"

int encounter_level = 0;
int step_roll = 1;
bool blocked_once = false;

void reset_movement_globals() {
    encounter_level = 0;
    step_roll = 1;
    blocked_once = false;
}

namespace {

enum class Direction { NORTH, SOUTH, EAST, WEST };

// TALKED: refused by a person, who was talked to; the talk has cleared the map away.
enum class StepOutcome { MOVED, REFUSED_WITH_MESSAGE, REFUSED_SILENTLY, TALKED };

// Resolves a house by the direction of travel, so Ground::HOUSE never leaves this function: a step
// north gives DOORWAY, the other three give ROAD.
Ground ground_of(unsigned char tile, Direction direction) {
    const Ground ground = tile_in(tile, AreaId).ground;
    if (ground == Ground::HOUSE) {
        // A house is entered from below as a door and walked past on the other sides.
        return direction == Direction::NORTH ? Ground::DOORWAY : Ground::ROAD;
    }
    return ground;
}

// Rolls 1 to 3 have their own case and 4 falls to the default, so step must set step_roll before
// this is called.
const char* road_footstep() {
    switch (step_roll) {
        case 1:
            return SFX_FOOTSTEPS_L2;
        case 2:
            return SFX_FOOTSTEPS_L3;
        case 3:
            return SFX_FOOTSTEPS_R4;
        default:
            return SFX_FOOTSTEPS_R3;
    }
}

// Null in an area with no door sound (one that is none of the nine has no doors either).
const char* doorway_footstep() {
    if (AreaId == AREA_MIRTH_CITY || AreaId == AREA_THRONE_ROOM) {
        return SFX_CREAKY_DOOR;
    }
    if (AreaId == AREA_SOUTH_MIRTH || AreaId == AREA_FOREST || AreaId == AREA_VALENTIA) {
        return SFX_FOOTSTEPS_R3;
    }
    if (AreaId == AREA_CHURCH) {
        return SFX_WOOD;
    }
    if (AreaId == AREA_STORE || AreaId == AREA_CASTLE || AreaId == AREA_GARDENS) {
        return SFX_LOCK;
    }
    return nullptr;
}

// Danger of a forest cell by area. Outside South Mirth, the forest and Mirth City it is 3, but
// only once both story flags are set; with just one of them it stays 0.
int forest_encounter_level() {
    if (AreaId == AREA_SOUTH_MIRTH) {
        return 0;
    }
    if (AreaId == AREA_FOREST || AreaId == AREA_MIRTH_CITY) {
        return 1;
    }
    return funeral_done && equipment_received ? 3 : 0;
}

StepOutcome refuse_with_message() {
    write_text("\nCan't go that way.\n");
    blocked_once = true;
    // Withdraws the mark a previous step may have left, as the player has not entered a new cell.
    // A silent refusal leaves battle_pending as it was.
    player.battle_pending = 0;
    return StepOutcome::REFUSED_WITH_MESSAGE;
}

// Does no checking of its own: the edge and the ground must have been tested by step. A null
// footstep means a silent step, which doorway_footstep can ask for.
void move(MapCursor& cursor, Direction direction, int level, const char* footstep) {
    switch (direction) {
        case Direction::NORTH:
            --cursor.y;
            break;
        case Direction::SOUTH:
            ++cursor.y;
            break;
        case Direction::EAST:
            ++cursor.x;
            break;
        case Direction::WEST:
            --cursor.x;
            break;
    }
    encounter_level = level;
    if (footstep != nullptr) {
        play_effect(world_sfx_engine, footstep);
    }
    player.battle_pending = 1;
}

unsigned char neighbour_tile(Direction direction) {
    switch (direction) {
        case Direction::NORTH:
            return tile_north;
        case Direction::SOUTH:
            return tile_south;
        case Direction::EAST:
            return tile_east;
        case Direction::WEST:
            return tile_west;
    }
    // Not reached for the four named directions; it gives the function a value on every path.
    return TILE_VOID;
}

// Tries one step and reports how it ended. The order matters: talk, roll, edge of the map, then
// ground. The cursor is changed here only through move, after both tests have passed.
StepOutcome step(MapCursor& cursor, Direction direction) {
    // Kept as a copy, so the ground test further down still judges the tile that was there before
    // any talk.
    const unsigned char tile = neighbour_tile(direction);
    if (tile == TILE_PERSON) {
        talk_to_person(cursor);
    }
    // Rolled for every direction key, even when the step is then refused, so a refusal also uses
    // up a random number.
    step_roll = random_below(4) + 1;
    switch (direction) {
        case Direction::NORTH:
            if (cursor.y == 0) {
                return refuse_with_message();
            }
            break;
        case Direction::WEST:
            if (cursor.x == 0) {
                return refuse_with_message();
            }
            break;
        case Direction::EAST:
            // The last column is width - 1: on a map 8 wide, x = 7 is refused and x = 6 may still
            // go on to the ground test.
            if (cursor.x >= cursor.width - 1) {
                return refuse_with_message();
            }
            break;
        case Direction::SOUTH:
            if (cursor.y >= cursor.height - 1) {
                // Below the last row the message appears only if the tile there is void; anything
                // else is refused without a word.
                return tile == TILE_VOID ? refuse_with_message() : StepOutcome::REFUSED_SILENTLY;
            }
            break;
    }
    switch (ground_of(tile, direction)) {
        case Ground::ROAD:
            move(cursor, direction, 0, road_footstep());
            return StepOutcome::MOVED;
        case Ground::FOREST:
            // Rolls 1 and 2 play one leaf sound, 3 and 4 the other. Arguments may be evaluated in
            // any order, which is harmless here as they only read state.
            move(cursor, direction, forest_encounter_level(),
                 step_roll <= 2 ? SFX_LEAVES : SFX_FOREST_LEAVES);
            return StepOutcome::MOVED;
        case Ground::OPEN_GROUND:
            move(cursor, direction, AreaId == AREA_MIRTH_CITY ? 1 : 2, SFX_EARTH);
            return StepOutcome::MOVED;
        case Ground::CARPET:
            move(cursor, direction, 0, SFX_CARPET);
            return StepOutcome::MOVED;
        case Ground::FLOOR:
            move(cursor, direction, 0, SFX_WOOD);
            return StepOutcome::MOVED;
        case Ground::DOORWAY:
            move(cursor, direction, 0, doorway_footstep());
            return StepOutcome::MOVED;
        case Ground::VOID:
            // Void can also lie inside the grid. Walking north into it gives the message, while
            // the other directions are refused silently.
            if (direction == Direction::NORTH) {
                return refuse_with_message();
            }
            return StepOutcome::REFUSED_SILENTLY;
        case Ground::PERSON:
            return StepOutcome::TALKED;
        case Ground::HOUSE:
        case Ground::WALL:
            return StepOutcome::REFUSED_SILENTLY;
    }
    return StepOutcome::REFUSED_SILENTLY;
}

}  // namespace

// Reads keys in a loop and leaves it according to the outcome and blocked_once. While blocked_once
// is false, any key ends the call; afterwards a silent refusal or an unknown key just waits for
// the next key.
CommandEnd handle_command(MapCursor& cursor) {
    set_engine_volume(world_sfx_engine, 1.0f);
    for (;;) {
        const int key = read_key();
        take_music_effects();
        // Keys that take no step keep this value, so for them blocked_once decides below whether
        // the call ends.
        StepOutcome outcome = StepOutcome::REFUSED_SILENTLY;
        switch (key) {
            case 'i':
                inventory_menu(player);
                break;
            case 'w':
            // Letter case counts: 'H' steps north, while 'h' falls to the default and does
            // nothing.
            case 'H':
            case KEY_UP:
                outcome = step(cursor, Direction::NORTH);
                break;
            case 's':
            case 'P':
            case KEY_DOWN:
                outcome = step(cursor, Direction::SOUTH);
                break;
            case 'd':
            case 'M':
            case KEY_RIGHT:
                outcome = step(cursor, Direction::EAST);
                break;
            case 'a':
            case 'K':
            case KEY_LEFT:
                outcome = step(cursor, Direction::WEST);
                break;
            case '5':
            case 'o':
                if (command_menu()) {
                    // The neighbour tiles belong to the map drawn before the load or the defeat.
                    return CommandEnd::DONE;
                }
                break;
            default:
                break;
        }
        if (outcome == StepOutcome::MOVED || outcome == StepOutcome::REFUSED_WITH_MESSAGE) {
            return CommandEnd::DONE;
        }
        // Until the first refusal with a message, every other command redraws the map.
        if (!blocked_once) {
            return CommandEnd::DONE;
        }
        // Reached only once blocked_once is set. Before that a talk has already ended the call
        // with DONE.
        if (outcome == StepOutcome::TALKED) {
            return CommandEnd::MAP_GONE;
        }
    }
}
