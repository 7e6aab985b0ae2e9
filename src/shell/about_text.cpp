/*
 * Holds the fixed wording that the about screen copies into its line table.
 */
#include "shell/about_text.h"

// The joins share a screen line: "out. " (5), the second piece (54) and "It is not a large" (17)
// make 76 columns.
const std::array<std::string_view, 4> about_note_pieces = {
    "\nSarnwick is a small game by Brannoch (Me). I began it as a way to learn how a\n"
    "role-playing game is put together, one screen and one battle at a time, and it\n"
    "grew into the story of a village, a funeral and a realm whose magic is running\n"
    "out. ",
    "Every map was drawn by hand, one character at a time. ",
    "It is not a large\n"
    "game, and it is not finished in every corner, but I hope you enjoy walking its\n"
    "roads. ",
    "Thank you for playing.",
};

const std::string_view about_dedication =
    "Dedicated to my father, who taught me that every story is worth finishing.";
