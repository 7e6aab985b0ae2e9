/*
 * Loads the terminal's terminfo entry, reads one flag from it and frees the entry again.
 */
#include "platform/posix/terminal_abilities.h"

#include <curses.h>
#include <term.h>

bool terminal_erases_in_background_colour(int fd) {
    int status = 0;
    if (setupterm(nullptr, fd, &status) != OK) {
        return false;
    }
    const bool erases = tigetflag("bce") > 0;
    del_curterm(cur_term);
    return erases;
}
