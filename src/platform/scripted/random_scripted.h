#pragma once
// Control of the scripted random draws that tests link. Each call of random_below takes the next
// queued value; with the queue empty it asks the fallback source (0 unless set).

#include <functional>
#include <vector>

// Appends values for the next draws, in order. A value outside 0..n-1 is a fault of the test and
// is reduced modulo n.
void script_draws(const std::vector<int>& values);
// Used once the queue is empty: given n, returns a value from 0 to n - 1.
void set_draw_source(std::function<int(int)> source);
// The n of every draw made so far, in order.
const std::vector<int>& draw_requests();
// Forgets the draws made so far, for runs too long to keep them all.
void forget_draw_requests();
std::size_t draws_left();
int seed_calls();
// Back to the state at program start: no queue, no fallback source, no draws or seeds counted.
void reset_scripted_draws();
