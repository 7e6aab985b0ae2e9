#include "world/church_walk_in.h"

#include <string>

#include "platform/console.h"
#include "player/player.h"
#include "world/area_maps.h"
#include "world/map_cells.h"
#include "world/map_view.h"

int scene_number = 1;
int scene_step = 0;
int scene_last_step = 0;

void reset_church_walk_in_globals() {
    scene_number = 1;
    scene_step = 0;
    scene_last_step = 0;
}

namespace {

constexpr int FINAL_STEP = 6;

// The mother's cell at a step of the walk: the door and up the aisle, then the north front pew.
// Step 0 has nobody; steps 1 to 6 always name a cell inside the church.
bool mother_cell(int step, int& x, int& y) {
    if (step >= 1 && step <= 5) {
        x = step - 1;
        y = 1;
        return true;
    }
    if (step == FINAL_STEP) {
        x = 4;
        y = 0;
        return true;
    }
    return false;
}

// During the walk a person on the aisle short of the pews, or in the front pews, is the mother.
bool is_mother(int x, int y) {
    return (y == 1 && x >= 0 && x <= 3) || x == 4;
}

void draw_frame(const MapCursor& cursor) {
    write_text("\n\n\n\n");
    for (int y = 0; y < GRID_HEIGHT; ++y) {
        write_text("\t\t\t\t   ");
        for (int x = 0; x < GRID_WIDTH; ++x) {
            if (x == cursor.x && y == cursor.y) {
                write_player_glyph(player.class_id);
                continue;
            }
            const unsigned char tile = map_buffer[y][x];
            if (tile == TILE_PERSON && is_mother(x, y)) {
                set_text_color(6);
                write_text("\xAD");
                continue;
            }
            write_tile(tile, cursor.scene_area, x, y);
        }
        write_text("\n");
    }
}

// A frame in words, for a player who listens: where the mother is on her walk.
std::string frame_words(double area, int step) {
    std::string words(area_name(area));
    switch (step) {
        case 0:
            return words + ". You wait in the front pews.";
        case 1:
            return words + ". Your mother comes in at the door.";
        case FINAL_STEP - 1:
            return words + ". Your mother reaches the front pews.";
        case FINAL_STEP:
            return words + ". Your mother sits down in the front pew north of you.";
        default:
            return words + ". Your mother walks up the aisle.";
    }
}

}  // namespace

void church_walk_in(MapCursor& cursor) {
    clear_screen();
    sleep_ms(1000);
    if (scene_number == 1 && AreaId == AREA_CHURCH) {
        cursor.scene_area = AREA_CHURCH;
        scene_last_step = FINAL_STEP;
        cursor.x = 4;
        cursor.y = 2;
    }
    while (scene_step <= scene_last_step) {
        fill_map_buffer(cursor.scene_area);
        cursor.width = GRID_WIDTH;
        cursor.height = GRID_HEIGHT;
        clear_screen();
        if (int x = 0, y = 0; mother_cell(scene_step, x, y)) {
            map_buffer[y][x] = TILE_PERSON;
        }
        draw_frame(cursor);
        describe_screen(frame_words(cursor.scene_area, scene_step));
        set_text_color(15);
        sleep_ms(scene_step == 0 || scene_step == FINAL_STEP ? 4000 : 1000);
        ++scene_step;
    }
    ++scene_number;
}
