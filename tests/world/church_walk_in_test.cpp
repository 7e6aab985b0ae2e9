#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted_run.h"
#include "world/area.h"
#include "world/area_maps.h"
#include "world/church_walk_in.h"
#include "world/map_view.h"
#include "world_test_support.h"

namespace {

// The frames drawn, as the text between clears (the first clear comes before the 1000 ms wait).
std::vector<std::string> frames() {
    std::vector<std::string> out;
    for (const auto& e : console_events()) {
        if (e.kind == ConsoleEvent::CLEAR) {
            out.emplace_back();
        } else if (e.kind == ConsoleEvent::TEXT && !out.empty()) {
            out.back() += e.text;
        }
    }
    if (!out.empty()) {
        out.erase(out.begin());
    }
    return out;
}

// Row y of a frame, without its leading indent.
std::string frame_row(const std::string& frame, int y) {
    std::size_t start = 4;
    for (int i = 0; i < y; ++i) {
        start = frame.find('\n', start) + 1;
    }
    const std::string row = frame.substr(start, frame.find('\n', start) - start);
    EXPECT_EQ(row.substr(0, 7), "\t\t\t\t   ");
    return row.substr(7);
}

}  // namespace

// Either front pew seats the player south of the aisle; the mother walks from the door to the
// north front pew over seven frames paced 4000, 5 x 1000, 4000 after a 1000 ms start.
TEST(ChurchWalkIn, BothFrontPewsEndSeatedOppositeTheMother) {
    for (const int pew : {0, 2}) {
        SCOPED_TRACE(pew);
        scene_number = 1;
        scene_step = 0;
        scene_last_step = 0;
        make_player(1);
        place_player(AREA_CHURCH, 4, pew);
        clear_console_events();
        church_walk_in(map_cursor);
        EXPECT_EQ(map_cursor.x, 4);
        EXPECT_EQ(map_cursor.y, 2);
        EXPECT_EQ(map_cursor.scene_area, AREA_CHURCH);
        EXPECT_EQ(map_buffer[0][4], TILE_PERSON);
        EXPECT_EQ(scene_step, 7);
        EXPECT_EQ(scene_number, 2);
        const auto f = frames();
        ASSERT_EQ(f.size(), 7u);
        EXPECT_EQ(frame_row(f[0], 1), "<\xB0\xB0\xB0\xB0\xB0\xAD\xDC\xC5" + std::string(21, ' '));
        EXPECT_EQ(frame_row(f[0], 2).substr(0, 9),
                  "\xB0\xB0\xBA\xAD"
                  "i\xB0\xB0\xB0\xB0");
        EXPECT_EQ(frame_row(f[1], 1).substr(0, 2), "\xAD\xB0");
        EXPECT_EQ(frame_row(f[3], 1).substr(0, 4), "<\xB0\xAD\xB0");
        EXPECT_EQ(frame_row(f[5], 1).substr(0, 6), "<\xB0\xB0\xB0\xAD\xB0");
        EXPECT_EQ(frame_row(f[6], 0).substr(0, 5), "\xB0\xB0\xAD\xBA\xAD");
        EXPECT_EQ(frame_row(f[6], 1).substr(0, 5), "<\xB0\xB0\xB0\xB0");
        EXPECT_EQ(sleeps(), (std::vector<int>{1000, 4000, 1000, 1000, 1000, 1000, 1000, 4000}));
        EXPECT_EQ(console_colour(), 15);
        // A player who listens hears the walk, not the rows of glyphs it redraws.
        const std::string church = "South Mirth Church. ";
        EXPECT_EQ(screen_descriptions(),
                  (std::vector<std::string>{church + "You wait in the front pews.",
                                            church + "Your mother comes in at the door.",
                                            church + "Your mother walks up the aisle.",
                                            church + "Your mother walks up the aisle.",
                                            church + "Your mother walks up the aisle.",
                                            church + "Your mother reaches the front pews.",
                                            church + "Your mother sits down in the front pew "
                                                     "north of you."}));
    }
}

// The mother is drawn in 6 on the aisle and in the pew; the mourners keep 9 and 13, the priest
// 15, and the player the class colour.
TEST(ChurchWalkIn, ColoursOfTheLastFrame) {
    make_player(2);
    place_player(AREA_CHURCH, 4, 0);
    church_walk_in(map_cursor);
    clear_console_events();
    scene_step = 6;
    scene_number = 1;
    church_walk_in(map_cursor);
    EXPECT_EQ(text_in_colour(6).find('\xAD'), text_in_colour(6).rfind('\xAD'));
    EXPECT_NE(text_in_colour(6).find('\xAD'), std::string::npos);
    EXPECT_EQ(text_in_colour(9),
              "\xAD"
              "i");
    EXPECT_EQ(text_in_colour(13), "\xAD");
    EXPECT_EQ(text_in_colour(15).find('\xAD'), text_in_colour(15).rfind('\xAD'));
}

// The walk-in is once per run: a second call (a replayed story) waits and draws nothing.
TEST(ChurchWalkIn, SecondRunDrawsNoFrame) {
    make_player(3);
    place_player(AREA_CHURCH, 4, 2);
    church_walk_in(map_cursor);
    place_player(AREA_CHURCH, 4, 0);
    clear_console_events();
    church_walk_in(map_cursor);
    EXPECT_EQ(console_transcript(), "{CLEAR}{SLEEP 1000}");
    EXPECT_EQ(map_cursor.y, 0);
    EXPECT_EQ(scene_number, 3);
    EXPECT_EQ(scene_step, 7);
}
