#pragma once
// The promises the game keeps between any two reads of input, checked by the soak.

#include <string>
#include <vector>

// What the soak knows about the run that the game state alone does not say.
struct RunFacts {
    bool in_play = false;  // a game has been created or loaded and has not ended in a defeat
};

// Every broken promise, one readable line each; empty when all hold.
std::vector<std::string> broken_invariants(const RunFacts& facts);
