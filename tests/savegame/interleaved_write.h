#pragma once
// A second game writing at the same moment, made deterministic: the test binary is linked with
// its write() calls wrapped (-Wl,--wrap=write), and the next write() the game makes first runs
// the given step to its end, as if another process had been scheduled right then.

#include <functional>

// Arms `step` for the next write() call of the game's own code; it runs once.
void run_before_next_write(std::function<void()> step);
