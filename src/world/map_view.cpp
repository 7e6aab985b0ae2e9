/*
 * Draws the play screen: status bar, titled frame, map rows and the side panel beside them.
 * draw_map_screen copies the current area's grid into map_buffer, writes each row from it with the
 * player's glyph over one cell, and finally stores the four tiles around the player. The buffer
 * and those four tiles are globals that keep the last drawing's state, so they are right only
 * until the cursor or the area changes.
 */
#include "world/map_view.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "shell/printing.h"
#include "world/area_maps.h"
#include "world/map_cells.h"

// Indexed as [y][x]. Only the first 20 rows and 30 columns are filled and read through
// map_buffer_cell; the rest stays zero.
unsigned char map_buffer[100][100] = {};
// The four neighbours of the player's cell as of the last draw_map_screen. After a move they are
// out of date until the next drawing.
unsigned char tile_north = 0;
unsigned char tile_south = 0;
unsigned char tile_east = 0;
unsigned char tile_west = 0;

void reset_map_view_globals() {
    std::fill(&map_buffer[0][0], &map_buffer[0][0] + sizeof map_buffer, 0);
    tile_north = tile_south = tile_east = tile_west = 0;
}

namespace {

// Each frame is 31 columns: left run, title, right run, then the corner.
struct TitleFrame {
    double area;
    std::string_view title;
    int left;
    int right;
};

// Left run, title with its blanks and right run must add up to 30, the width of the grid, so that
// the corner lands above the right wall: South Mirth has 8 + 13 + 9.
constexpr std::array<TitleFrame, 9> title_frames = {{
    {AREA_SOUTH_MIRTH, " South Mirth ", 8, 9},
    {AREA_CHURCH, " South Mirth Church ", 4, 6},
    {AREA_STORE, " Mirth General Store ", 4, 5},
    {AREA_FOREST, " Mirth Forest ", 8, 8},
    {AREA_MIRTH_CITY, " Mirth City ", 9, 9},
    {AREA_CASTLE, " Mirth Castle ", 8, 8},
    {AREA_THRONE_ROOM, " Mirth Throne Room ", 5, 6},
    {AREA_VALENTIA, " Kingdom of Valentia ", 4, 5},
    {AREA_GARDENS, " Valentian Palace Gardens ", 2, 2},
}};

// An area with no frame of its own gets a plain rule of the same width.
constexpr TitleFrame untitled_frame = {0, "", 30, 0};

// The reference is to a constant table entry, so it stays valid for the whole run.
const TitleFrame& title_frame(double area) {
    for (const auto& frame : title_frames) {
        if (frame.area == area) {
            return frame;
        }
    }
    return untitled_frame;
}

void set_class_colour(int class_id) {
    // A colour of 0 changes nothing, so whatever was in force before goes on: in the side panel
    // that is the wall's 8.
    if (const int colour = class_bar_colour(class_id); colour != 0) {
        set_text_color(colour);
    }
}

void write_rule(int count) {
    constexpr char rule[] =
        "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
        "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD";
    // The rule text holds 30 characters, and a larger count would read past its end. Zero or less
    // writes nothing.
    if (count > 0) {
        write_text(std::string_view(rule, static_cast<std::size_t>(count)));
    }
}

void draw_title_frame(double area) {
    const TitleFrame& frame = title_frame(area);
    set_text_color(8);
    write_rule(frame.left);
    write_text(frame.title);
    write_rule(frame.right);
    write_text("\xBB\n");
    set_text_color(15);
}

void draw_side_panel(int row, const Player& p) {
    // The row is that of the map line being written, and the text goes to the right of its wall.
    // Rows without a case stay blank, and none may contain a line break, or the map below would
    // shift.
    switch (row) {
        case 0:
            print(" ", "Level: ", p.level, " ", p.class_name);
            break;
        case 2:
            write_text("                 (Attack Range)");
            break;
        case 3:
            print(" Weapon: ", p.weapon_name, "(", p.weapon_damage_min, ", ", p.weapon_damage_max,
                  ")");
            break;
        case 4:
            print(" Enchantment: ", p.weapon_enchantment);
            break;
        case 6:
            print(" Armor: ", p.armor_name);
            break;
        case 7:
            print(" Enchantment: ", p.armor_enchantment);
            break;
        case 9:
            print(" Item: ", p.item_name);
            break;
        case 10:
            print("Enchantment: ", p.item_enchantment);
            break;
        case 19:
            print("Gold: $", gold);
            break;
        default:
            break;
    }
}

}  // namespace

std::string_view area_name(double area) {
    // The frame titles serve as names too, with their outer blanks cut off. An area without a
    // frame gives an empty name.
    std::string_view name = title_frame(area).title;
    while (!name.empty() && name.front() == ' ') {
        name.remove_prefix(1);
    }
    while (!name.empty() && name.back() == ' ') {
        name.remove_suffix(1);
    }
    return name;
}

unsigned char map_buffer_cell(long long x, long long y) {
    // The limits are those of the grid, not of the larger buffer, so a cell beyond the map's edge
    // reads as void.
    if (x < 0 || y < 0 || x >= GRID_WIDTH || y >= GRID_HEIGHT) {
        return TILE_VOID;
    }
    return map_buffer[y][x];
}

void fill_map_buffer(double area) {
    const AreaGrid grid = build_area_grid(area);
    for (std::size_t y = 0; y < GRID_HEIGHT; ++y) {
        for (std::size_t x = 0; x < GRID_WIDTH; ++x) {
            // Every cell of the grid is overwritten, so a person that a scene has put into the
            // buffer is gone after the next fill.
            map_buffer[y][x] = grid[y][x];
        }
    }
}

void pad_after_xp(const Player& p) {
    const int xp = p.xp;
    // The filler shrinks as the number grows, to hold the line's length roughly steady: 7 is
    // followed by eight signs, 2500 by four and 100000 by one. A negative value gets none.
    if (xp >= 0 && xp <= 9) {
        write_text("========");
    } else if (xp >= 10 && xp <= 99) {
        write_text("======");
    } else if (xp >= 100 && xp <= 999) {
        write_text("======");
    } else if (xp >= 1000 && xp <= 9999) {
        write_text("====");
    } else if (xp >= 10000 && xp <= 99999) {
        write_text("==");
    } else if (xp >= 100000) {
        write_text("=");
    }
}

void draw_status_bar(const Player& p) {
    write_text("== HP ====");
    if (p.class_id == 2) {
        write_text("==");
    }
    write_text(" Eth == Armor = Weight===== XP =========");
    // A two-digit weight widens the line of values below, so the heading gets one more sign: 45
    // adds it, 9 and 100 do not.
    if (p.carried_weight >= 10 && p.carried_weight <= 99) {
        write_text("=");
    }
    write_text("\n");
    print(" ", p.hitpoints, "/", p.max_hitpoints, " == ", p.ether, "/", p.max_ether,
          " === ", p.armor_rating, " ==== ", p.carried_weight, "/", p.max_weight, " == ", p.xp, "/",
          p.xp_next_level, " ");
    pad_after_xp(p);
    write_text("\n");
}

void draw_map_screen(MapCursor& cursor) {
    set_class_colour(player.class_id);
    draw_status_bar(player);
    // Must come before the rows and the neighbours below, which both read the buffer.
    fill_map_buffer(AreaId);
    cursor.width = GRID_WIDTH;
    cursor.height = GRID_HEIGHT;
    draw_title_frame(AreaId);
    for (int y = 0; y < GRID_HEIGHT; ++y) {
        for (int x = 0; x < GRID_WIDTH; ++x) {
            // The player hides the tile underneath in the drawing only; the buffer keeps it.
            if (x == cursor.x && y == cursor.y) {
                write_player_glyph(player.class_id);
                continue;
            }
            write_tile(map_buffer[y][x], AreaId, x, y);
        }
        set_text_color(8);
        write_text("\xBA");
        set_class_colour(player.class_id);
        draw_side_panel(y, player);
        write_text("\n");
        // The wall and panel colours end with the row, so that a void cell or later text starts
        // from white.
        set_text_color(15);
    }
    // Widened before adding or subtracting 1, so even an extreme coordinate cannot overflow. At
    // column 0 the western neighbour is asked for at -1 and comes back as void.
    const long long x = cursor.x;
    const long long y = cursor.y;
    tile_north = map_buffer_cell(x, y - 1);
    tile_south = map_buffer_cell(x, y + 1);
    tile_east = map_buffer_cell(x + 1, y);
    tile_west = map_buffer_cell(x - 1, y);
}
