#pragma once
// What the terminal database (terminfo) says of the terminal named by TERM.

// Whether the terminal on `fd` erases (clears, scrolls) in the background colour in force (the
// terminfo flag bce: xterm and its kin have it, GNU screen's "screen" lacks it). A terminal the
// database does not know counts as lacking it: blanks painted one by one show right anywhere.
bool terminal_erases_in_background_colour(int fd);
