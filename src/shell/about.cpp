#include "shell/about.h"

#include <vector>

#include "shell/console.h"

std::array<std::string, 40> about_lines;

void show_credits() {
    clear_screen();
    print("Sarnwick:\n\nCredits:\n\nWritten and Created by Brannoch I.\n\n",
          "Sarnwick uses the SDL2_mixer audio library.\n\n");
    pause_screen();
}

// Not built yet: the about text arrives with the shell screens.
void show_about() {
    clear_screen();
    set_text_color(11);
    pause_screen();
    set_text_color(15);
}
