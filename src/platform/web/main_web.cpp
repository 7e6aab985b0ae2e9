// The program on the page. Once the game has waited for a key, main's return value reaches
// nothing (the wait unwound the call that started it), so the run is ended here: the exit
// handlers run and the page hears of it (its onExit) and offers to start again.

#include <cstdlib>

#include "shell/title_menu.h"

int main() {
    std::exit(run_game());
}
