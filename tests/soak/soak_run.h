#pragma once
// One seeded run of the whole game through the scripted console: random keys and typed lines,
// biased by the screen the game shows, and draws from the same seed.

#include <cstdint>
#include <string>

struct SoakTally {
    long keys = 0;
    long lines = 0;
    long battles = 0;
    long victories = 0;
    long level_ups = 0;
    long defeats = 0;
    long store_visits = 0;
    long trades = 0;  // purchases and sales
    long inventory_visits = 0;
    long saves = 0;
    long loads = 0;
    long refused_loads = 0;
    long new_games = 0;
    long funerals = 0;   // games that reached the end of the funeral
    long farewells = 0;  // games that received the father's equipment
    unsigned areas = 0;  // one bit per area entered, in the order of the area list
};

struct SoakSettings {
    std::uint64_t seed = 1;
    long keys = 0;            // keys to press (fewer when the player quits at the title)
    std::string replay_file;  // where a failure writes every key and line of the run
    // Breaks carried_weight once half the keys are pressed, to show that the checks fire.
    bool plant_fault = false;
    // Starts both slots with valid files from tests/savegame/corpus that the game did not write.
    bool foreign_saves = false;
};

// Runs the game from program-start state, checking the invariants at every read. On a broken
// invariant, a runaway loop or a hang it prints the seed, the reason and the last keys (all of
// them to the replay file), and returns false.
bool soak_run(const SoakSettings& settings, SoakTally& tally);
