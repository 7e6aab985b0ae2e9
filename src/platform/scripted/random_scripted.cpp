/*
 * Answers draws from a process-wide queue, then from the fallback source, and logs every request,
 * including those with n below 1.
 */
#include "platform/scripted/random_scripted.h"

#include <deque>

#include "platform/random.h"

namespace {

struct ScriptedDraws {
    std::deque<int> queue;
    std::function<int(int)> source;
    std::vector<int> requests;
    int seeds = 0;
};

ScriptedDraws& draws() {
    static ScriptedDraws d;
    return d;
}

}  // namespace

int random_below(int n) {
    auto& d = draws();
    d.requests.push_back(n);
    // Such a draw still uses up a queued value, so the values after it stay matched to their
    // draws. Returning here also keeps the modulo below from dividing by zero.
    if (n < 1) {
        if (!d.queue.empty()) {
            d.queue.pop_front();
        }
        return 0;
    }
    int value = 0;
    if (!d.queue.empty()) {
        value = d.queue.front();
        d.queue.pop_front();
    } else if (d.source) {
        value = d.source(n);
    }
    // Brings queued and source values alike into 0..n-1. With n = 6, 7 becomes 1; -1 stays -1
    // after the remainder, which keeps the sign, and then becomes 5.
    value %= n;
    return value < 0 ? value + n : value;
}

void seed_random_from_clock() {
    ++draws().seeds;
}

void script_draws(const std::vector<int>& values) {
    for (const int v : values) {
        draws().queue.push_back(v);
    }
}

void set_draw_source(std::function<int(int)> source) {
    draws().source = std::move(source);
}

const std::vector<int>& draw_requests() {
    return draws().requests;
}
void forget_draw_requests() {
    draws().requests.clear();
}
std::size_t draws_left() {
    return draws().queue.size();
}
int seed_calls() {
    return draws().seeds;
}
void reset_scripted_draws() {
    draws() = ScriptedDraws{};
}
