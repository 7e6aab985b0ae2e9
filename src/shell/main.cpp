#include "shell/title_menu.h"

int main() {
    return run_game();
}
