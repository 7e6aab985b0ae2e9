// The map in words: the sentence a player who listens hears in place of the map's rows.

#include "world/map_words.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "player/player.h"
#include "shell/main_loop.h"
#include "story/story.h"
#include "support/scripted_run.h"
#include "world/area_layouts.h"
#include "world/map_view.h"
#include "world/movement.h"
#include "world_test_support.h"

namespace {

// The sentence of the map drawn at (x, y), the figures left out as already said.
std::string sentence_at(double area, int x, int y) {
    place_player(area, x, y);
    draw_map_screen(map_cursor);
    spoken_status = {
        true, gold, player.hitpoints, player.max_hitpoints, player.ether, player.max_ether};
    return map_sentence(map_cursor);
}

class MapWords : public ::testing::Test {
  protected:
    void SetUp() override { make_player(1); }
};

}  // namespace

// Catches a neighbour read from the wrong side, a passage that does not say where it leads (or
// one said where a person stands on it), an area's own tiles named as elsewhere (the castle's
// carpet, Valentia's water, the church's pews, the store's counter), and the grid's edge.
TEST_F(MapWords, SaysTheAreaTheGroundAndEachStepAround) {
    struct Place {
        double area;
        int x;
        int y;
        bool story_done;
        const char* sentence;
    };
    const Place places[] = {
        {AREA_SOUTH_MIRTH, 3, 4, false,
         "South Mirth. Here: road. North: road. South: road. East: road. West: road."},
        {AREA_SOUTH_MIRTH, 3, 6, false,
         "South Mirth. Here: road. North: road. South: the way to Mirth General Store. East: "
         "forest. West: forest."},
        {AREA_SOUTH_MIRTH, 1, 5, false,
         "South Mirth. Here: road. North: road. South: a house. East: forest. West: forest."},
        {AREA_SOUTH_MIRTH, 0, 4, false,
         "South Mirth. Here: forest. North: forest. South: forest. East: road. West: the edge."},
        {AREA_SOUTH_MIRTH, 3, 1, false,
         "South Mirth. Here: road. North: a person. South: road. East: forest. West: forest."},
        {AREA_SOUTH_MIRTH, 3, 1, true,
         "South Mirth. Here: road. North: the way to Mirth Forest. South: road. East: forest. "
         "West: forest."},
        {AREA_SOUTH_MIRTH, 5, 4, false,
         "South Mirth. Here: road. North: forest. South: forest. East: the way to South Mirth "
         "Church. West: road."},
        {AREA_FOREST, 3, 14, true,
         "Mirth Forest. Here: road. North: road. South: the way to South Mirth. East: forest. "
         "West: forest."},
        {AREA_FOREST, 11, 3, true,
         "Mirth Forest. Here: road. North: road. South: road. East: forest. West: the way to "
         "Mirth City."},
        {AREA_CHURCH, 1, 1, false,
         "South Mirth Church. Here: floor. North: floor. South: floor. East: floor. West: the way "
         "to South Mirth."},
        {AREA_CHURCH, 7, 0, false,
         "South Mirth Church. Here: floor. North: the edge. South: the coffin. East: floor. West: "
         "floor."},
        {AREA_CHURCH, 3, 1, false,
         "South Mirth Church. Here: floor. North: a pew. South: a person. East: floor. West: "
         "floor."},
        {AREA_STORE, 4, 1, false,
         "Mirth General Store. Here: floor. North: floor. South: floor. East: the counter. West: "
         "floor."},
        {AREA_VALENTIA, 14, 10, true,
         "Kingdom of Valentia. Here: a bridge. North: a bridge. South: a bridge. East: water. "
         "West: water."},
        {AREA_CASTLE, 3, 4, true,
         "Mirth Castle. Here: carpet. North: carpet. South: the way to Mirth Throne Room. East: "
         "a torch. West: a torch."},
        {AREA_MIRTH_CITY, 1, 4, true,
         "Mirth City. Here: road. North: road. South: the way to Mirth Castle. East: open "
         "ground. West: open ground."},
        {AREA_GARDENS, 11, 1, true,
         "Valentian Palace Gardens. Here: road. North: the way to Kingdom of Valentia. South: "
         "road. East: forest. West: forest."},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.sentence);
        funeral_done = place.story_done;
        equipment_received = place.story_done;
        EXPECT_EQ(sentence_at(place.area, place.x, place.y), place.sentence);
    }
}

// Catches figures said on every step (noise) or never again once changed, a maximum that
// changes unsaid, and a first sentence that leaves them out.
TEST_F(MapWords, TheFiguresComeFirstAndThenWhenTheyChange) {
    place_player(AREA_SOUTH_MIRTH, 3, 4);
    draw_map_screen(map_cursor);
    const std::string ground =
        "South Mirth. Here: road. North: road. South: road. East: road. West: road.";
    EXPECT_EQ(map_sentence(map_cursor), ground + " Gold 0. Health 95 of 100. Ether 20 of 20.");
    EXPECT_EQ(map_sentence(map_cursor), ground);
    gold = 35;
    EXPECT_EQ(map_sentence(map_cursor), ground + " Gold 35.");
    player.hitpoints = 80;
    player.ether = 4;
    EXPECT_EQ(map_sentence(map_cursor), ground + " Health 80 of 100. Ether 4 of 20.");
    player.max_hitpoints = 110;
    EXPECT_EQ(map_sentence(map_cursor), ground + " Health 80 of 110.");
    EXPECT_EQ(map_sentence(map_cursor), ground);
}

// What the player hears of a step must be what the step does: across every cell of the nine
// layouts, each word said for a neighbour always meets the same outcome, the step taken or
// refused. Catches a tile named as ground the step refuses, or as a wall the step walks through.
TEST_F(MapWords, EachWordMeetsOneOutcomeEverywhere) {
    funeral_done = true;
    equipment_received = true;
    struct Side {
        const char* label;
        char key;
    };
    const Side sides[] = {{"North: ", 'w'}, {"South: ", 's'}, {"East: ", 'd'}, {"West: ", 'a'}};
    std::map<std::string, std::set<bool>> outcomes;
    for (const AreaLayout& layout : area_layouts()) {
        for (int y = 0; y < layout.height; ++y) {
            for (int x = 0; x < layout.width; ++x) {
                const std::string sentence = sentence_at(layout.area, x, y);
                for (const Side& side : sides) {
                    const std::size_t at =
                        sentence.find(side.label) + std::string(side.label).size();
                    std::string words = sentence.substr(at, sentence.find('.', at) - at);
                    if (words == "a person") {
                        continue;  // a talk, not a step
                    }
                    if (words.starts_with("the way to ")) {
                        words = "the way to ...";
                    }
                    place_player(layout.area, x, y);
                    blocked_once = true;  // a refusal waits for the next key instead of returning
                    script_keys(std::string(1, side.key));
                    run_until_input_ends([] { handle_command(map_cursor); });
                    const bool moved = map_cursor.x != x || map_cursor.y != y;
                    outcomes[words].insert(moved);
                    clear_console_events();
                }
            }
        }
    }
    std::string mixed;
    for (const auto& [words, seen] : outcomes) {
        if (seen.size() != 1) {
            mixed += words + "\n";
        }
    }
    EXPECT_EQ(mixed, "") << "words heard for both a step taken and a step refused";
    std::set<std::string> open;
    std::set<std::string> closed;
    for (const auto& [words, seen] : outcomes) {
        (*seen.begin() ? open : closed).insert(words);
    }
    EXPECT_EQ(open, (std::set<std::string>{"a bridge", "a door", "a doorway", "a house",
                                           "a passage", "a pew", "carpet", "floor", "flowers",
                                           "forest", "grass", "open ground", "road", "the counter",
                                           "the way to ...", "trees", "water"}));
    EXPECT_EQ(closed,
              (std::set<std::string>{"a closed door", "a column", "a gate post", "a pillar",
                                     "a torch", "a turret", "a wall", "the edge", "the throne"}));
}

// Catches a map screen that gives no words, words that stand for a screen other than the one
// drawn, and the sentence written into the screen without --speech (every screen must stay as
// it is) or missing under the map with it.
TEST_F(MapWords, TheMainScreenIsDescribedAndWithSpeechAlsoWritten) {
    funeral_done = true;
    intro_shown = true;
    place_player(AREA_SOUTH_MIRTH, 3, 6);
    const std::string sentence =
        "South Mirth. Here: road. North: road. South: the way to Mirth General Store. East: "
        "forest. West: forest. Gold 0. Health 95 of 100. Ether 20 of 20.";
    draw_main_screen();
    EXPECT_EQ(screen_descriptions(), std::vector<std::string>{sentence});
    const std::string screen = console_text_since_clear();
    EXPECT_TRUE(screen.ends_with("5)Options  ===============")) << screen;

    clear_console_events();
    spoken_status = {};
    speech_output = true;
    draw_main_screen();
    EXPECT_EQ(screen_descriptions(), std::vector<std::string>{sentence});
    EXPECT_EQ(console_text_since_clear(), screen + "\n" + sentence);
}
