#pragma once
// The promises the game keeps between any two reads of input, checked by the soak.

#include <string>
#include <vector>

// What the soak knows about the run that the game state alone does not say.
struct RunFacts {
    bool in_play = false;  // a game has been created or loaded and has not ended in a defeat
    // The slots started with save files the game did not write (valid but extreme ones from the
    // corpus), so a loaded game may hold any values: only the promises that loads themselves
    // keep are checked.
    bool foreign_saves = false;
};

// Every broken promise, one readable line each; empty when all hold.
std::vector<std::string> broken_invariants(const RunFacts& facts);
