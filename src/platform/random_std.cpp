/*
 * Draws rolls from the C library's single generator, seeded in whole seconds.
 */
#include <cstdlib>
#include <ctime>

#include "platform/random.h"

int random_below(int n) {
    if (n < 1) {
        return 0;
    }
    return std::rand() % n;
}

void seed_random_from_clock() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}
