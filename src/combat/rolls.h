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
