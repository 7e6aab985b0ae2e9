/*
 * Does its sums in long long, where two int values cannot overflow, and brings the results back to
 * int through to_int. Just roll_range draws a random number; the others are plain arithmetic.
 */
#include "combat/rolls.h"

#include <algorithm>
#include <climits>

#include "platform/random.h"
#include "savegame/save_format.h"

namespace {

int to_int(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

int roll_range(int low, int high) {
    const long long outcomes = static_cast<long long>(high) - low + 1;
    const int n = outcomes < 1 ? 0 : to_int(outcomes);
    return to_int(static_cast<long long>(low) + random_below(n));
}

int add_capped(int value, int amount, int cap) {
    return to_int(std::min(static_cast<long long>(value) + amount, static_cast<long long>(cap)));
}

int minus_saturated(int value, int amount) {
    return to_int(static_cast<long long>(value) - amount);
}

int plus_within_save(int value, int amount) {
    const long long sum = static_cast<long long>(value) + amount;
    // A value above the limit becomes its own ceiling: it can still fall but not rise.
    return to_int(std::clamp<long long>(sum, std::min(value, -MAX_SAVED_NUMBER),
                                        std::max(value, MAX_SAVED_NUMBER)));
}
