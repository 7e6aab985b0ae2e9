/*
 * Draws the stats, annotated stats and lore screens, reading the player without changing it. The
 * two stats screens print straight from the Player they are given. The lore is first built as a
 * list of small pieces, then printed in three paced runs with a wait between them. Each screen
 * sets its own text colour and puts 15 back when done.
 */
#include "shell/info_screens.h"

#include <string>
#include <vector>

#include "shell/lore_text.h"
#include "shell/printing.h"

namespace {

// The banner's rule: 67 equals signs between the tab and the line end.
constexpr int BANNER_WIDTH = 67;

// The order and number of pieces matter, because show_lore splits the list by index. The opening
// line ends are piece 0, the banner is pieces 4 to 6, the empty piece is 19 and the lore paragraph
// starts at 37. Adding or removing a piece before 32 moves the points where the screen waits.
std::vector<std::string> lore_pieces() {
    const std::string title_lead = std::string(21, '=') + " Sarnwick ";
    const std::string border = "\t" + std::string(BANNER_WIDTH, '=') + "\n";
    // The right side fills what the lead leaves of the width: the lead is 21 + 10 = 31 characters,
    // so 36 equals signs follow and the title is as wide as the borders.
    const std::string title =
        "\t" + title_lead + std::string(BANNER_WIDTH - title_lead.size(), '=') + "\n";

    std::vector<std::string> pieces;
    pieces.push_back(std::string(26, '\n'));
    pieces.insert(pieces.end(), 3, "\n");
    pieces.push_back(border);
    pieces.push_back(title);
    pieces.push_back(border);
    pieces.insert(pieces.end(), 12, "\n");
    pieces.push_back("");
    pieces.insert(pieces.end(), 17, "\n");
    pieces.insert(pieces.end(), lore_paragraph.begin(), lore_paragraph.end());
    for (const auto closing : lore_closing) {
        // Each closing sentence brings its own line end, so this extra one leaves a blank line
        // before it.
        pieces.push_back("\n");
        pieces.push_back(std::string(closing));
    }
    pieces.insert(pieces.end(), 3, "\n");
    return pieces;
}

// Prints pieces [first, last) at the lore's pace.
void print_lore_pieces(const std::vector<std::string>& pieces, std::size_t first,
                       std::size_t last) {
    // print_paced is handed a vector of its own, so the range is copied; the casts give the
    // iterators a signed offset.
    print_paced(std::vector<std::string>(pieces.begin() + static_cast<std::ptrdiff_t>(first),
                                         pieces.begin() + static_cast<std::ptrdiff_t>(last)),
                300);
}

}  // namespace

void show_player_stats(const Player& p) {
    set_text_color(11);
    clear_screen();
    print("============\n", "PLAYER STATS\n", "============\n", "\n");
    print("Name            = ", p.name, "\n");
    print("Class           = ", p.class_name, "\n");
    print("Accuracy        = ", p.accuracy, "\n");
    print("Hitpoints       = ", p.hitpoints, " of ", p.max_hitpoints, "\n");
    print("XP              = ", p.xp, "\n");
    print("XP for Next Lvl = ", p.xp_next_level, "\n");
    print("Level           = ", p.level, "\n");
    print("Armor Rating    = ", p.armor_rating, "\n");
    // With tab stops every 8 columns, two tabs after "Ether" reach column 16, where the
    // space-padded labels also put their equals sign.
    print("Ether\t\t= ", p.ether, " of ", p.max_ether, "\n");
    print("Weapon Name     = ", p.weapon_name, "\n");
    print("Weapon Damage   = ", p.weapon_damage_min, "-", p.weapon_damage_max, "\n");
    print("You have fought in ", p.battles_fought, " battles.\n");
    set_text_color(15);
}

void show_annotated_stats(const Player& p) {
    // Holds whatever is on screen until the player moves on, since the clear below would wipe it.
    pause_screen();
    set_text_color(14);
    clear_screen();
    print("============\n", "PLAYER STATS\n", "============\n");
    print("Name            = ", p.name, " <-- You.\n");
    print("Class           = ", p.class_name, " <-- Your Chosen Class.\n");
    print("Accuracy        = ", p.accuracy,
          " <-- The odds your attempted attack will hit an enemy.\n");
    print("Hitpoints       = ", p.hitpoints, " <-- Your life. If it hits 0, you're dead meat.\n");
    print("MaxHitpoints    = ", p.max_hitpoints, " <-- Your MAXIMUM hitpoints.\n");
    print("XP              = ", p.xp, " <-- Your experience. Gain more and you will level up.\n");
    print("XP for Next Lvl = ", p.xp_next_level,
          " <-- You will gain a level when you reach this experience\n");
    print("Level           = ", p.level, " <-- Your current Level.\n");
    print("Armor           = ", p.armor_rating,
          " <-- Your Armor rating. Think of it as defensive ability.\n");
    print("Eth\t\t= ", p.ether, " <-- Your Magic Points. When you cast spells Eth is used.\n");
    print("Weapon Name     = ", p.weapon_name, " <-- Your current equiped weapon.\n");
    print("Weapon Damage   = ", p.weapon_damage_min, ",", p.weapon_damage_max,
          " <-- Your damage range with the equiped weapon.\n");
    set_text_color(15);
    pause_screen();
}

void show_lore() {
    set_text_color(14);
    const std::vector<std::string> pieces = lore_pieces();
    // The banner holds for four seconds before piece 17 and for one before piece 32.
    print_lore_pieces(pieces, 0, 17);
    sleep_ms(4000);
    print_lore_pieces(pieces, 17, 32);
    sleep_ms(1000);
    // Ending at pieces.size() means longer lore text still prints to its end.
    print_lore_pieces(pieces, 32, pieces.size());
    pause_screen();
    set_text_color(15);
}
