#pragma once
// The one random-draw seam. Every roll of the game is written random_below(n) (+ c), the
// rand() % n of the design; one backend defines it (the C library's generator, or scripted
// draws in tests).

// Returns a number from 0 to n - 1; returns 0 when n < 1.
int random_below(int n);

// Seeds the generator with the current time; called whenever play starts.
void seed_random_from_clock();
