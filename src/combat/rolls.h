#pragma once
// Damage rolls and hit-point arithmetic of the battles. The values may come from an edited save
// file, so nothing here may divide by zero or overflow.

// low + a uniform draw 0..(high - low): one random_below call. An empty or reversed range
// (high below low) still makes its draw, as random_below(0), and gives low.
int roll_range(int low, int high);

// value + amount, but never above cap (nor beyond the range of int).
int add_capped(int value, int amount, int cap);

// hit points - amount, stopping at the lowest int instead of wrapping.
int minus_saturated(int value, int amount);

// value + amount for what play grows without end (experience, gold, the gains of a level): a
// sum past the largest saved number either way stops there, as a loaded value would, so every
// later sum stays in range and the game can still be saved. A value already past it (an item's
// bonus on top) is not pulled back.
int plus_within_save(int value, int amount);
