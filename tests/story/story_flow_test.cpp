#include <gtest/gtest.h>

#include <filesystem>

#include "items/item.h"
#include "player/player.h"
#include "shell/main_loop.h"
#include "story/story.h"
#include "support/scripted_run.h"
#include "support/temp_folder.h"
#include "world/area.h"

// Catches the story's state being lost between the map, the scenes and a save slot: from the
// map the player walks into the mother, saves from the command menu, plays on, and loads the
// game back with the mother's words already said.
TEST(StoryFlow, TheMothersWordsSurviveASaveAndALoad) {
    const WorkInTempFolder folder("sarnwick-story-");

    player.class_id = 1;
    player.class_name = "Warrior";
    player.name = "Tam";
    player.hitpoints = player.max_hitpoints = 30;
    intro_shown = true;
    AreaId = AREA_SOUTH_MIRTH;
    map_cursor.x = 3;
    map_cursor.y = 1;
    set_draw_source([](int n) { return n - 1; });  // no monster on these steps

    script_keys("wk");  // into the mother; the key for her pause
    main_loop_pass();
    EXPECT_NE(console_text().find("service is about to begin"), std::string::npos);
    EXPECT_TRUE(mother_sent_in);

    script_keys("531k");  // options, save, slot 1, the pause
    main_loop_pass();
    ASSERT_TRUE(std::filesystem::exists("sav1.sv"));

    mother_sent_in = false;
    player.name = "Other";
    script_keys("541k");  // options, load, slot 1, the pause
    main_loop_pass();
    EXPECT_TRUE(mother_sent_in);
    EXPECT_EQ(player.name, "Tam");
    EXPECT_FALSE(funeral_done);

    clear_console_events();
    script_keys("wk");
    main_loop_pass();
    EXPECT_NE(console_text().find("I do not have the patience"), std::string::npos);
}
