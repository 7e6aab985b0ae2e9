/*
 * Holds the cells where something happens when the player stands on them, as one table of rules
 * shared by two readers. resolve_passages acts on the rules for the player's cell and may change
 * AreaId and the cursor, while passage_to only looks up a destination and changes nothing. The
 * church scenes depend on funeral_done from the story and on coffin_farewell_shown, kept here.
 */
#include "world/passages.h"

#include <array>

#include "items/store.h"
#include "shell/printing.h"
#include "story/story.h"
#include "world/church_walk_in.h"

bool coffin_farewell_shown = false;

void reset_passages_globals() {
    coffin_farewell_shown = false;
}

namespace {

enum class Trigger { PASSAGE, FRONT_PEWS, COFFIN, COUNTER };

// Rows of the cells that fire a rule, one bit per row.
constexpr unsigned row(int y) {
    // Row 4 gives 16, and rows 0 and 2 together give 1 | 4 = 5. The argument must be 0 to 31.
    return 1u << y;
}

struct PassageRule {
    Trigger trigger;
    double area;
    int x;
    unsigned rows;
    double to_area;  // PASSAGE only
    int to_x;        // PASSAGE and COUNTER: where the player stands afterwards
    int to_y;
};

// Tried in this order within one call; no destination is the trigger cell of a later rule.
constexpr std::array<PassageRule, 19> rules = {{
    {Trigger::PASSAGE, AREA_SOUTH_MIRTH, 3, row(0), AREA_FOREST, 3, 14},
    {Trigger::PASSAGE, AREA_SOUTH_MIRTH, 6, row(4), AREA_CHURCH, 1, 1},
    {Trigger::PASSAGE, AREA_CHURCH, 0, row(1), AREA_SOUTH_MIRTH, 5, 4},
    {Trigger::FRONT_PEWS, AREA_CHURCH, 4, row(0) | row(2), 0, 0, 0},
    {Trigger::COFFIN, AREA_CHURCH, 7, row(1), 0, 0, 0},
    {Trigger::PASSAGE, AREA_SOUTH_MIRTH, 3, row(7), AREA_STORE, 1, 1},
    {Trigger::PASSAGE, AREA_STORE, 0, row(1), AREA_SOUTH_MIRTH, 3, 6},
    {Trigger::COUNTER, AREA_STORE, 5, row(0) | row(1) | row(2), AREA_STORE, 4, 1},
    {Trigger::PASSAGE, AREA_FOREST, 3, row(15), AREA_SOUTH_MIRTH, 3, 1},
    {Trigger::PASSAGE, AREA_FOREST, 10, row(3), AREA_MIRTH_CITY, 4, 1},
    {Trigger::PASSAGE, AREA_FOREST, 11, row(0), AREA_VALENTIA, 14, 18},
    {Trigger::PASSAGE, AREA_VALENTIA, 14, row(19), AREA_FOREST, 11, 1},
    {Trigger::PASSAGE, AREA_MIRTH_CITY, 4, row(0), AREA_FOREST, 10, 4},
    {Trigger::PASSAGE, AREA_CASTLE, 4, row(0), AREA_MIRTH_CITY, 1, 4},
    {Trigger::PASSAGE, AREA_MIRTH_CITY, 1, row(5), AREA_CASTLE, 4, 1},
    {Trigger::PASSAGE, AREA_THRONE_ROOM, 2, row(0), AREA_CASTLE, 3, 4},
    {Trigger::PASSAGE, AREA_CASTLE, 3, row(5), AREA_THRONE_ROOM, 2, 1},
    {Trigger::PASSAGE, AREA_VALENTIA, 24, row(16), AREA_GARDENS, 11, 1},
    {Trigger::PASSAGE, AREA_GARDENS, 11, row(0), AREA_VALENTIA, 24, 15},
}};

bool fires_at(const PassageRule& rule, double area, int x, int y) {
    // The range test on y has to come before the shift, since shifting by a negative number or by
    // 32 or more is undefined.
    return area == rule.area && x == rule.x && y >= 0 && y < 32 && (rule.rows & row(y)) != 0;
}

void coffin_farewell() {
    clear_screen();
    print("\n\n\n\n\n\n\n\nDad... ");
    sleep_ms(3000);
    print("I'll miss you.\n\n\n\n");
    sleep_ms(4000);
    coffin_farewell_shown = true;
    pause_screen();
}

}  // namespace

std::optional<double> passage_to(double area, int x, int y) {
    for (const auto& rule : rules) {
        // Scenes and the store counter are left out, as they lead to no other area.
        if (rule.trigger == Trigger::PASSAGE && fires_at(rule, area, x, y)) {
            return rule.to_area;
        }
    }
    return std::nullopt;
}

void resolve_passages(MapCursor& cursor) {
    // The loop goes on after a rule has fired, so later rules are tested against the new area and
    // cell. A new rule whose trigger is an earlier rule's destination would fire in the same call.
    for (const auto& rule : rules) {
        if (!fires_at(rule, AreaId, cursor.x, cursor.y)) {
            continue;
        }
        switch (rule.trigger) {
            case Trigger::PASSAGE:
                AreaId = rule.to_area;
                cursor.x = rule.to_x;
                cursor.y = rule.to_y;
                break;
            case Trigger::FRONT_PEWS:
                if (!funeral_done) {
                    church_walk_in(cursor);
                    funeral_scene();
                }
                break;
            case Trigger::COFFIN:
                // The farewell belongs to the time before the funeral; once funeral_done is set it
                // is no longer shown, even if it never was.
                if (!funeral_done && !coffin_farewell_shown) {
                    coffin_farewell();
                }
                break;
            case Trigger::COUNTER:
                general_store();
                // Moves the player off the counter column, from (5, 2) to (4, 1) for example; left
                // on the counter, the next call would open the store again.
                cursor.x = rule.to_x;
                cursor.y = rule.to_y;
                break;
        }
    }
    // Reached whether or not a rule fired, as no case returns early.
    set_text_color(15);
}
