/*
 * Keeps the battle pictures as constant text tables and writes them to the console. Tables of
 * plain lines carry no colour, so their overload of draw_picture leaves the current colour alone,
 * while tables of PictureSpan set a colour before each run of text. The arrays stay private to
 * this file; callers reach them through the spans defined below the tables. Drawing restores no
 * colour afterwards, so the last span's colour stays in force until the caller sets another.
 */
#include "combat/pictures.h"

#include <array>

#include "platform/console.h"

namespace {
// Each entry ends in its own newline because draw_picture adds none. The size is written out: one
// line too many fails to compile, but a line removed without lowering the 20 leaves an empty view
// at the end.
constexpr std::array<std::string_view, 20> skull_lines = {
    " \t                 :::!~!!!!!:.\n",
    "                      .:!!!~~~~~~~~~!!!:.\n",
    "                   .:!~~               ~~!:.\n",
    "                 .!~                       ~!.\n",
    "                :!                           !:\n",
    "              :!     .:XXXXx.     .xXXXX:.    !:\n",
    "              !!    :XXXXXXXX:   :XXXXXXXX:   !!\n",
    "              !!    'XXXXXXXX'   'XXXXXXXX'   !!\n",
    "              '!:     ~XXXX~       ~XXXX~    :!'\n",
    "                '!:           .^.           :!'\n",
    "                  !:.        :XMX:        .:!\n",
    "                   '!!.      ~~ ~~      .!!'\n",
    "                     !!:.             .:!!\n",
    "                     !! !!.!!.!!.!!.!! !!\n",
    "                     !! || || || || || !!\n",
    "                     !! !!'!!'!!'!!'!! !!\n",
    "                       !:.           .:!\n",
    "                        ~!!:.......:!!~\n",
    "                          ~~!!!!!!!~~\n",
    "                             ~~~~~\n",
};

// A doubled backslash is one column on screen, so some source lines look wider than the picture.
// Both burn_step and enchant_blade set colour 12 before drawing this.
constexpr std::array<std::string_view, 7> fire_lines = {
    "                 (  .      )\t\t\t\n",       "             )        (   .     )\n",
    "           (    .   )   )   (    (\n",       "            )  (   (  .   )   ) .  (\n",
    "          (  .  ) ) (  (  .(  (  ) ) )\n",   "           \\ ( ( (  ) ) ) ) ) ( ( ) /\n",
    "         ^^^\\^^^^^^^^^^^^^^^^^^^^^^/^^^\n",
};

constexpr std::array<std::string_view, 7> fireball_lines = {
    "                                                 .....\n",
    "                                    .   .  . .:::::::::::.\n",
    "                    -  - -- --- ----=:::::::::::::::::::::::.\n",
    "         - -- --- ---- ----- ------=:::::::::::::@@@@:::::::::\n",
    "                    -  - -- --- ----=:::::::::::::::::::::::'\n",
    "                                    '   '  ' ':::::::::::'\n",
    "                                                 '''''\n",
};

// Entries are packed two to a source row and read left to right, so a new line must go between the
// right neighbours, not just between rows.
constexpr std::array<std::string_view, 21> burning_figure_lines = {
    "             )  (  (    (\n",        "            (  ) )  )  ) )\n",
    "           ) (  (  ( (  (  )\n",     "            (  \\ \\ ) ) / /  (\n",
    "             )   .-\"\"-.   )\n",    "            (   / .  . \\   (\n",
    "             )  \\  ()  /  )\n",     "            (  __'----'__  (\n",
    "             ) /          \\ )\n",   "            ( /  /|    |\\  \\ (\n",
    "           ) (  / |    | \\  ) (\n", "            (  \\/ |    | \\/  )\n",
    "             )  ( |    | )  (\n",    "            (  )  |    |  (  )\n",
    "               (  | /\\ |  )\n",     "              )   |/  \\|   (\n",
    "                 /  /\\  \\\n",      "                /  /  \\  \\\n",
    "            ( _/  / )( \\  \\_ )\n", "           ) (___(  )(  )___) (\n",
    "          (^^^^^^^^^^^^^^^^^^^^)\n",
};

// A row is cut wherever its colour changes, and just its last span holds the newline. The eye row
// takes five spans: edge in 8, eye in 3, gap in 8, eye in 3, edge in 8. Bytes outside ASCII are
// escapes, so the encoding of the source cannot alter them.
constexpr std::array<PictureSpan, 28> vampire_spans = {{
    {8, "\n                      --\n\n"},
    {8, "                    /\\/\\/\\/\\\n"},
    {8, "                    | "},
    {3, "o"},
    {8, "  "},
    {3, "o"},
    {8, " |\n"},
    {8, "                    | "},
    {4, "\xE7"},
    {8, "  "},
    {4, "\xE7"},
    {8, " |\n"},
    {8, "                     \\____/\n"},
    {8, "               ______/    \\______\n"},
    {8, "              /\\     \\    /     /\\\n"},
    {8, "             /  \\     \\  /     /  \\\n"},
    {8, "            /    |     \\/     |    \\\n"},
    {8, "           /     |     ||     |     \\\n"},
    {8, "          /______|     ||     |______\\\n"},
    {8, "                 |     ||     |\n"},
    {8, "                 |     ||     |\n"},
    {8, "                 |    /  \\    |\n"},
    {8, "                 |   /    \\   |\n"},
    {8, "                 |  /      \\  |\n"},
    {8, "                 | /        \\ |\n"},
    {8, "                 |/          \\|\n"},
    {8, "                _/            \\_\n"},
    {8, "               (__)          (__)\n"},
}};

// A hex escape takes in every hex digit that follows it, so text placed directly after one of
// these bytes could change the byte.
constexpr std::array<PictureSpan, 5> sword_spans = {{
    {7, "      /"},
    {12, "________________________________\n"},
    {7, "O\xF0\xF0\xF0\xF0\xF0\xBA"},
    {12, "________________________________>\n"},
    {7, "      \\\n"},
}};

}  // namespace

// These views never dangle, as the arrays last for the whole program. The extern declarations in
// the header give the constants external linkage; without that include, const would keep them
// private to this file.
const std::span<const std::string_view> skull_picture = skull_lines;
const std::span<const std::string_view> fire_picture = fire_lines;
const std::span<const std::string_view> fireball_picture = fireball_lines;
const std::span<const std::string_view> burning_figure_picture = burning_figure_lines;
const std::span<const PictureSpan> vampire_picture = vampire_spans;
const std::span<const PictureSpan> sword_picture = sword_spans;

void draw_picture(std::span<const std::string_view> lines) {
    for (const auto line : lines) {
        write_text(line);
    }
}

// The colour goes first because it applies to text written after it. An empty list leaves the
// colour unchanged.
void draw_picture(std::span<const PictureSpan> spans) {
    for (const auto& span : spans) {
        set_text_color(span.colour);
        write_text(span.text);
    }
}
