#include <gtest/gtest.h>

#include "items/inventory.h"
#include "items/item.h"
#include "player/player.h"
#include "story/story.h"
#include "support/scripted_run.h"
#include "support/test_player.h"
#include "world/area.h"

namespace {

// The test player under the class's name, with no weapon, standing south of the mother in South
// Mirth before the funeral.
void new_player(int class_id, const char* class_name, int max_ether) {
    player = test_player(class_id);
    player.class_name = class_name;
    player.name = "Tam";
    player.ether = max_ether;
    player.max_ether = max_ether;
    player.weapon_name = "None";
    player.weapon_enchantment = "None";
    player.weapon_damage_min = 0;
    player.weapon_damage_max = 0;
    Inventory.clear();
    funeral_done = false;
    equipment_received = false;
    mother_sent_in = false;
    AreaId = AREA_SOUTH_MIRTH;
    map_cursor.x = 3;
    map_cursor.y = 1;
    clear_console_events();
}

bool shows(const std::string& text) {
    return console_text().find(text) != std::string::npos;
}

// Runs the farewell for a player of the given class, from the state after the service.
void run_farewell(int class_id, const char* class_name, int max_ether) {
    new_player(class_id, class_name, max_ether);
    funeral_done = true;
    script_keys("kkkk");
    talk_to_person(map_cursor);
}

// A scene line that an 80-column console wraps must break between words, with a blank ending
// the first console line.
void expect_wraps_between_words(const std::string& text) {
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        for (std::size_t edge = 80; edge < line.size(); edge += 80) {
            EXPECT_EQ(line[edge - 1], ' ') << "word split at column 80: " << line;
            EXPECT_NE(line[edge], ' ') << "console line starts with a blank: " << line;
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
}

}  // namespace

// Catches the mother starting the service, or repeating her first words: first she says the
// service is about to begin, then she is impatient; the service has not happened either time.
TEST(MotherBeforeTheService, SpeaksTwiceWithoutStartingIt) {
    new_player(1, "Warrior", 20);
    script_keys("k");
    talk_to_person(map_cursor);
    EXPECT_EQ(console_transcript(),
              "{CLEAR}{CLEAR}{c=15}\n\n\n\n\n\n\n\nMom: \"Dear, your father's service is about to "
              "begin.\"{SLEEP 3000}\n\n\"Go on in to the church and take a seat at the "
              "front.\"\n\n{SLEEP 2000}Press any key to continue . . . {PAUSE}\n");
    EXPECT_TRUE(mother_sent_in);
    EXPECT_FALSE(funeral_done);

    clear_console_events();
    script_keys("k");
    talk_to_person(map_cursor);
    EXPECT_EQ(console_transcript(),
              "{CLEAR}{CLEAR}{c=15}\n\n\n\n\n\n\n\nMom: \"Please dear, I do not have the patience "
              "right now.\"{SLEEP 3000}\n\n\"Go on in to the church and take a seat at the "
              "front.\"\n\n{SLEEP 2000}Press any key to continue . . . {PAUSE}\n");
    EXPECT_TRUE(mother_sent_in);
    EXPECT_FALSE(funeral_done);
}

// Catches the service depending on the mother's words, wrong waits or pages, or the flags not
// moving: walking to the front without having spoken to her plays the whole service.
TEST(FuneralService, PlaysWholeWithoutTheMother) {
    new_player(1, "Warrior", 20);
    AreaId = AREA_CHURCH;
    script_keys("kkkkk");
    funeral_scene();
    EXPECT_TRUE(funeral_done);
    EXPECT_FALSE(mother_sent_in);
    EXPECT_FALSE(equipment_received);
    EXPECT_EQ(sleeps(), (std::vector<int>{6000, 3000, 3000, 3000, 3000, 4000, 4000, 4000, 4000,
                                          4000, 4000, 4000, 4000, 4000, 4000, 5000, 3000, 4000}));
    EXPECT_EQ(events_of(ConsoleEvent::PAUSE), 5);
    EXPECT_TRUE(shows("\n\n\n\n\n\n\n\n\n\nPriest: \"Tam.\"\n\n"));
    EXPECT_TRUE(shows("Priest: \"Tam, your mother would like to see you outside.\"\n\n"));
    EXPECT_TRUE(Inventory.empty()) << "the farewell does not follow at once";
    expect_matches_golden(console_transcript(), "story/golden/funeral_service.txt");
}

// Catches the service leaving the mother's "sent in" state behind.
TEST(FuneralService, ClearsTheMothersSentInFlag) {
    new_player(2, "Wizard", 150);
    script_keys("k");
    talk_to_person(map_cursor);
    ASSERT_TRUE(mother_sent_in);
    AreaId = AREA_CHURCH;
    script_keys("kkkkk");
    funeral_scene();
    EXPECT_FALSE(mother_sent_in);
    EXPECT_TRUE(funeral_done);
}

// Catches a farewell that plays twice or hands over twice: afterwards the mother's cell only
// clears the screen.
TEST(Farewell, PlaysOnceAfterTheService) {
    run_farewell(1, "Warrior", 20);
    EXPECT_TRUE(equipment_received);
    EXPECT_EQ(sleeps(), (std::vector<int>{4000, 4000, 4000, 4000, 4000, 4000, 4000, 4000, 3000,
                                          4000, 4000, 4000, 5000, 3000}));
    EXPECT_EQ(events_of(ConsoleEvent::PAUSE), 4);
    expect_matches_golden(console_transcript(), "story/golden/farewell_warrior.txt");

    clear_console_events();
    script_keys("k");
    talk_to_person(map_cursor);
    EXPECT_EQ(console_transcript(), "{CLEAR}");
    EXPECT_EQ(Inventory.size(), 3u);
}

// Catches wrong handover texts, a wrong equipped item, damage, weight or ether bonus: the
// Warrior and the Wizard end the farewell as their stories say.
TEST(Farewell, WarriorAndWizardAreArmedWithTheFathersWeapon) {
    const struct {
        int class_id;
        const char* class_name;
        int max_ether;
        const char* weapon_text;
        std::vector<std::string> names;
        int damage_max;
        int weight;
        int ether_after;
        const char* enchantment;
    } cases[] = {
        {1,
         "Warrior",
         20,
         "Rusty_Sword added to your inventory.\n",
         {"Rusty_Sword", "Wk_HP_Ring ", "Potion\t    "},
         9,
         16,
         20,
         "None"},
        {2,
         "Wizard",
         150,
         "Weak_Staff  added to your inventory.\n",
         {"Weak_Staff ", "Wk_HP_Ring ", "Potion\t    "},
         4,
         7,
         155,
         "+5_Ether"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.class_name);
        run_farewell(c.class_id, c.class_name, c.max_ether);
        EXPECT_TRUE(shows(std::string(c.weapon_text) +
                          "Wk_HP_Ring  added to your inventory.\n"
                          "Potion\t    added to your inventory.\nPress any key"));
        std::vector<std::string> names;
        for (const Item& item : Inventory) {
            names.push_back(item.name);
        }
        EXPECT_EQ(names, c.names);
        EXPECT_TRUE(Inventory[0].equipped);
        EXPECT_FALSE(Inventory[1].equipped);
        EXPECT_FALSE(Inventory[2].equipped);
        EXPECT_EQ(player.weapon_name, c.names[0]);
        EXPECT_EQ(player.weapon_enchantment, c.enchantment);
        EXPECT_EQ(player.weapon_damage_min, 1);
        EXPECT_EQ(player.weapon_damage_max, c.damage_max);
        EXPECT_EQ(player.carried_weight, c.weight);
        EXPECT_EQ(player.ether, c.ether_after);
        EXPECT_EQ(player.max_ether, c.ether_after);
        EXPECT_TRUE(shows("You dream of becoming a great " + std::string(c.class_name) + ".\""));
    }
}

// Catches the equipped sword not being shown as equipped (blue) in the inventory listing.
TEST(Farewell, TheWarriorsSwordListsAsEquipped) {
    run_farewell(1, "Warrior", 20);
    clear_console_events();
    show_inventory_list();
    EXPECT_NE(text_in_colour(9).find("Rusty_Sword"), std::string::npos);
    EXPECT_EQ(text_in_colour(9).find("Wk_HP_Ring"), std::string::npos);
}

// Catches the health ring being wielded as a weapon: the Summoner and the Ninja are handed no
// weapon and keep their own; nothing they are handed is equipped.
TEST(Farewell, SummonerAndNinjaKeepTheirOwnWeapon) {
    const struct {
        int class_id;
        const char* class_name;
        const char* weapon;
        int damage_min;
        int damage_max;
    } cases[] = {{3, "Summoner", "Trident", 2, 8}, {0, "Ninja", "Katana", 1, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.class_name);
        new_player(c.class_id, c.class_name, 100);
        player.weapon_name = c.weapon;
        player.weapon_damage_min = c.damage_min;
        player.weapon_damage_max = c.damage_max;
        funeral_done = true;
        script_keys("kkkk");
        talk_to_person(map_cursor);
        EXPECT_TRUE(equipment_received);
        EXPECT_TRUE(
            shows("Wk_HP_Ring  added to your inventory.\n"
                  "Potion\t    added to your inventory.\nPress any key"));
        ASSERT_EQ(Inventory.size(), 2u);
        EXPECT_FALSE(Inventory[0].equipped);
        EXPECT_FALSE(Inventory[1].equipped);
        EXPECT_EQ(player.weapon_name, c.weapon);
        EXPECT_EQ(player.weapon_enchantment, "None");
        EXPECT_EQ(player.weapon_damage_min, c.damage_min);
        EXPECT_EQ(player.weapon_damage_max, c.damage_max);
        EXPECT_EQ(player.max_ether, 100);
        EXPECT_EQ(player.carried_weight, 2);
    }
}

// Catches the church's people speaking out of turn: what they say follows the story's state,
// and "Your mother is waiting" only between the service and the farewell.
TEST(ChurchPeople, SpeakByTheStorysState) {
    const struct {
        bool funeral;
        bool equipment;
        std::string words;
    } cases[] = {
        {false, false, "\n\n\n\n\n\n\"I am so sorry for your loss little Tam.\"\n\n"},
        {true, false, "\n\n\n\n\n\n\"Your mother is waiting Tam.\"\n\n"},
        {true, true,
         "\n\n\n\n\n\n\"Please, be cautious young Tam.\n\nThe woods here are kept safe for our "
         "villagers. Even overrun with goblins, the  forest north of the village is safer than "
         "most of the realm.\"\n\n\n"},
    };
    for (const auto& c : cases) {
        new_player(1, "Warrior", 20);
        AreaId = AREA_CHURCH;
        map_cursor.x = 12;
        map_cursor.y = 7;
        funeral_done = c.funeral;
        equipment_received = c.equipment;
        script_keys("k");
        talk_to_person(map_cursor);
        const std::string text = console_text();
        EXPECT_EQ(text, c.words + "Press any key to continue . . . \n");
        EXPECT_EQ(events_of(ConsoleEvent::CLEAR), 1);
        EXPECT_EQ(funeral_done, c.funeral) << "the mourners start nothing";
        EXPECT_EQ(equipment_received, c.equipment);
        expect_wraps_between_words(text);
    }
}

// Catches anyone in South Mirth but the mother starting a scene.
TEST(VillagePeople, OnlyTheMothersCellStartsAScene) {
    new_player(1, "Warrior", 20);
    map_cursor.x = 3;
    map_cursor.y = 2;
    talk_to_person(map_cursor);
    EXPECT_EQ(console_transcript(), "{CLEAR}");
    EXPECT_FALSE(mother_sent_in);
}

// Catches a scene line that an 80-column console would cut inside a word.
TEST(SceneText, LongLinesWrapBetweenWords) {
    new_player(2, "Summoner", 100);
    AreaId = AREA_CHURCH;
    script_keys("kkkkk");
    funeral_scene();
    AreaId = AREA_SOUTH_MIRTH;
    script_keys("kkkk");
    talk_to_person(map_cursor);
    ASSERT_TRUE(equipment_received);
    expect_wraps_between_words(console_text());
}

// Catches the handover taking the staff's bonus or the weapon from whatever item happens to be
// first: with a shield bought before the farewell, the Wizard still gains the staff's 5 ether
// and wields the staff, and the shield stays unequipped.
TEST(Farewell, ItemsBoughtBeforeDoNotTakeTheWeaponsPlace) {
    new_player(2, "Wizard", 150);
    Inventory.push_back(*catalogue_item(11));
    funeral_done = true;
    script_keys("kkkk");
    talk_to_person(map_cursor);
    ASSERT_EQ(Inventory.size(), 4u);
    EXPECT_EQ(Inventory[0].name, "Weak_Staff ");
    EXPECT_TRUE(Inventory[0].equipped);
    EXPECT_EQ(Inventory[1].name, "Rusty_Shld ");
    EXPECT_FALSE(Inventory[1].equipped);
    EXPECT_EQ(player.max_ether, 155);
    EXPECT_EQ(player.ether, 155);
    EXPECT_EQ(player.weapon_name, "Weak_Staff ");
    EXPECT_EQ(player.carried_weight, 17);
}
