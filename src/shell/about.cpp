/*
 * Prints the credits and about screens, each from a cleared console and ending in a pause. The
 * about screen is rebuilt in the shared about_lines table on every call, then its shown part is
 * copied out and printed at a set pace. It changes the text colour and sets 15 again after the
 * pause.
 */
#include "shell/about.h"

#include <vector>

#include "shell/about_text.h"
#include "shell/printing.h"

std::array<std::string, 40> about_lines;

void reset_about_globals() {
    about_lines = {};
}

namespace {

// Lines 0 to 38 are shown; the 40th stays in the table unwritten.
constexpr std::size_t SHOWN_ABOUT_LINES = 39;

void fill_about_lines() {
    about_lines[0] = std::string(26, '\n');
    about_lines[1] = "\t\t\tAbout Sarnwick.\n";
    for (std::size_t i = 2; i <= 17; ++i) {
        about_lines[i] = "\n";
    }
    about_lines[18] = about_note_pieces[0];
    about_lines[19] = "";
    about_lines[20] = about_note_pieces[1];
    about_lines[21] = about_note_pieces[2];
    about_lines[22] = about_note_pieces[3];
    about_lines[23] = "  ";
    // The dedication has no line ends of its own, so the two that set it apart are added in front
    // here.
    about_lines[24] = "  \n\n" + std::string(about_dedication);
    about_lines[25] = "";
    about_lines[26] = "";
    about_lines[27] = "   ";
    for (std::size_t i = 28; i <= 37; ++i) {
        about_lines[i] = "\n";
    }
    about_lines[38] = "";
    about_lines[39] = "\n\n\n\n";
}

}  // namespace

void show_credits() {
    clear_screen();
    print("Sarnwick:\n\nCredits:\n\nWritten and Created by Brannoch I.\n\n",
          "Sarnwick uses the SDL2_mixer audio library.\n\n");
    pause_screen();
}

void show_about() {
    clear_screen();
    set_text_color(11);
    fill_about_lines();
    print_paced(
        std::vector<std::string>(about_lines.begin(), about_lines.begin() + SHOWN_ABOUT_LINES),
        100);
    pause_screen();
    set_text_color(15);
}
