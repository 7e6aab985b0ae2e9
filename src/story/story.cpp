/*
 * Plays the story in timed lines of text and records how far it has come. Three flags carry the
 * order: the mother sends the player in, the service sets funeral_done, and the farewell hands
 * over the equipment and sets equipment_received. funeral_scene picks the scene from these flags
 * and the current area, while talk_to_person decides whether a person met on the map leads to a
 * scene or to a mourner's line. Scenes are built from say and play for the text and end_page for
 * the breaks.
 */
#include "story/story.h"

#include <span>

#include "items/inventory.h"
#include "items/item.h"
#include "player/player.h"
#include "shell/printing.h"

bool funeral_done = false;
bool equipment_received = false;
bool mother_sent_in = false;

void reset_story_globals() {
    funeral_done = false;
    equipment_received = false;
    mother_sent_in = false;
}

namespace {

// One line of a scene and the wait that follows it. Lines longer than a console line carry
// extra blanks where an 80-column console wraps them, so no word is split.
struct Beat {
    const char* text;
    int wait_ms;
};

// Played by funeral_service on one page; the waits add up to 3000 + 3000 + 3000 + 4000 = 13000 ms
// before the page can be ended.
constexpr Beat SERVICE_MEMORY[] = {
    {"I recall little from the service itself.\n\n", 3000},
    {"The priest's words have long since faded.\n\n", 3000},
    {"What stayed with me was the pain.\n\n", 3000},
    {"It has never truly left me.\n\n", 4000},
};

constexpr Beat CHILD_CALLING[] = {
    {"Father.\n\n", 4000},
    {"Father, please wake up.\n\n", 4000},
    {"Please come back to us.\n\n", 4000},
    {"Please don't leave me alone.\n\n", 4000},
};

constexpr Beat WHAT_HE_MEANT[] = {
    {"I was just a boy.\n\n", 4000},
    {"My father was my whole world.\n\n", 4000},
    {"He was my teacher, my protector and my friend.\n\n", 4000},
    {"And then he was taken from me.\n\n", 4000},
};

constexpr Beat MOTHER_LETS_GO[] = {
    {"Mom: \"Sweetheart, I think you are old enough now to leave the village alone,    "
     "and to find your own way.\"\n\n",
     4000},
    {"\"I have raised you alone since the day your father died.\"\n\n", 4000},
    {"\"He would be so proud of you, and he would want you to have these.\"\n\n", 4000},
    {"\"It is not much, but it should keep you safe around here.\"\n\n", 4000},
};

constexpr Beat MOTHER_ADVICE[] = {
    {"\"Your father would not want you to seek revenge.\"\n\n", 4000},
    {"\"Live your life, and be happy.\"\n\n", 4000},
    {"\"If you mean to practise your skills, the large forest just north of here is    "
     "the safest place for it.\"\n\n",
     4000},
};

constexpr Beat AFTER_SHE_LEFT[] = {
    {"Mother walked home, and I examined my father's old equipment.\n\n", 4000},
    {"She will never know what that moment meant to me.\n\n", 4000},
    {"All I have wanted since that day, all I have lived for, is to make him pay for  "
     "what he took from us.\n\n",
     4000},
    {"I wrapped my father's old leather belt around my waist and whispered his name.\n\n", 5000},
};

// The text is written whole and the wait follows it, so the time counts as reading time for this
// line.
void say(const char* text, int wait_ms) {
    print(text);
    sleep_ms(wait_ms);
}

void play(std::span<const Beat> beats) {
    for (const Beat& beat : beats) {
        say(beat.text, beat.wait_ms);
    }
}

// Waits before clearing, so the last lines of a page stay up until the pause ends.
void end_page() {
    pause_screen();
    clear_screen();
}

void mother_before_service() {
    // On a repeated visit before the service she only sends the player in again, and the flag
    // stays set.
    if (mother_sent_in) {
        say("Mom: \"Please dear, I do not have the patience right now.\"", 3000);
        say("\n\n\"Go on in to the church and take a seat at the front.\"\n\n", 2000);
        return;
    }
    say("Mom: \"Dear, your father's service is about to begin.\"", 3000);
    say("\n\n\"Go on in to the church and take a seat at the front.\"\n\n", 2000);
    mother_sent_in = true;
}

void funeral_service() {
    // The farewell needs this flag to be false. Left true from the talk before the service, it
    // would keep funeral_scene from ever reaching farewell.
    mother_sent_in = false;

    say("A moment of silence fell over the room.\n\n", 6000);
    say("Priest: \"Let us begin.\"\n\n", 3000);
    end_page();

    print("\n\n\n\n\n\n\n");
    play(SERVICE_MEMORY);
    end_page();

    print("\n\n\n\n\n\n\n");
    play(CHILD_CALLING);
    end_page();

    print("\n\n\n\n\n\n\n");
    play(WHAT_HE_MEANT);
    end_page();

    say("\n\n\n\n\n\n\n\n\n\nSeven years later.\n\n", 4000);
    // The screen stays empty for five seconds to mark the jump in time before the priest speaks.
    clear_screen();
    sleep_ms(5000);

    print("\n\n\n\n\n\n\n\n\n\nPriest: \"", player.name, ".\"\n\n");
    sleep_ms(3000);
    print("Priest: \"", player.name, ", your mother would like to see you outside.\"\n\n");
    sleep_ms(4000);
    // Set last, when the whole service has played. From here on the mother's scene is the
    // farewell, the mourners speak differently and the player's glyph on the map changes.
    funeral_done = true;
}

void hand_over(int id, const char* after_name) {
    // The catalogue's result is dereferenced unchecked, so the id must be one that the catalogue
    // holds. The inventory gets its own copy, which can be changed without touching the catalogue.
    Inventory.push_back(*catalogue_item(id));
    print(Inventory.back().name, after_name);
}

// The father's equipment. Only the Warrior and the Wizard are handed a weapon, and only a
// weapon is ever put in the weapon slot: the Summoner and the Ninja keep their own.
void hand_over_fathers_equipment() {
    if (player.class_id == 1) {
        hand_over(1, " added to your inventory.\n");
    }
    if (player.class_id == 2) {
        hand_over(6, " added to your inventory.\n");
        // The staff's ether bonus, taken from the staff itself whatever else is carried.
        const int with_staff = player.max_ether + Inventory.back().defense;
        // Both values get the same sum, so the gift also refills the ether: 12 of 20 with a bonus
        // of 5 becomes 25 of 25.
        player.ether = with_staff;
        player.max_ether = with_staff;
    }
    // These two items go to every class, with or without a weapon.
    hand_over(17, " added to your inventory.\n");
    hand_over(16, "added to your inventory.\n");
    // Grouping can move items, so the staff's bonus had to be read through back() before this
    // point, and the weapon is looked for at the front after it.
    group_items_by_kind(Inventory);

    const bool handed_a_weapon = player.class_id == 1 || player.class_id == 2;
    if (handed_a_weapon && is_weapon(Inventory.front())) {
        // This refers into the inventory itself, so nothing may be added or moved while it is in
        // use. Marking the item and copying its values to the player keeps the two in step.
        Item& weapon = Inventory.front();
        weapon.equipped = true;
        player.weapon_name = weapon.name;
        player.weapon_enchantment = weapon.description;
        player.weapon_damage_min = 1;
        // The damage range runs from 1 to the weapon's attack, so an attack of 7 gives 1 to 7.
        player.weapon_damage_max = weapon.attack;
    }
    // Done after the last item is added, so that the weight includes all of them.
    recompute_carried_weight();
    end_page();
}

void farewell() {
    clear_screen();
    print("\n\n\n\n");
    play(MOTHER_LETS_GO);
    print("\"I wish we could have given you more. You dream of becoming a great ",
          player.class_name, ".\"\n\n");
    sleep_ms(4000);
    end_page();

    hand_over_fathers_equipment();

    print("\n\n\n\n\n\n");
    play(MOTHER_ADVICE);
    print("\"Be safe my dear ", player.name, ".\"\n\n");
    sleep_ms(3000);
    end_page();

    print("\n\n\n");
    play(AFTER_SHE_LEFT);
    say("\"Kraven.\"\n\n", 3000);
    // Ends the mother's part: with this set, neither talk_to_person nor funeral_scene starts the
    // farewell again, and the equipment is not handed out twice.
    equipment_received = true;
}

void mourner_speaks() {
    // The flags are tested in story order, so the first one still false decides the line.
    if (!funeral_done) {
        print("\n\n\n\n\n\n\"I am so sorry for your loss little ", player.name, ".\"\n\n");
    } else if (!equipment_received) {
        print("\n\n\n\n\n\n\"Your mother is waiting ", player.name, ".\"\n\n");
    } else {
        print("\n\n\n\n\n\n\"Please, be cautious young ", player.name,
              ".\n\nThe woods here are kept safe for our villagers. Even overrun with goblins, "
              "the  forest north of the village is safer than most of the realm.\"\n\n\n");
    }
    pause_screen();
}

}  // namespace

void talk_to_person(MapCursor& cursor) {
    clear_screen();
    if (AreaId == AREA_CHURCH) {
        mourner_speaks();
        return;
    }
    // The mother is recognised by the player's cell, column 3 and row 1, so moving her on the
    // layout means changing this test too.
    const bool beside_mother = cursor.x == 3 && cursor.y == 1;
    if (AreaId == AREA_SOUTH_MIRTH && beside_mother && (!funeral_done || !equipment_received)) {
        funeral_scene();
    }
}

// When no scene fits the flags and the area, the screen is still cleared and the pause still waits
// for the player.
void funeral_scene() {
    clear_screen();
    print("\n\n\n\n\n\n\n\n");
    if (!funeral_done && AreaId == AREA_SOUTH_MIRTH) {
        mother_before_service();
    } else if (!funeral_done && AreaId == AREA_CHURCH) {
        funeral_service();
    } else if (funeral_done && !equipment_received && AreaId == AREA_SOUTH_MIRTH &&
               !mother_sent_in) {
        farewell();
    }
    pause_screen();
}
