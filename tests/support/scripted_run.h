#pragma once
// Helpers for driving the game through the scripted console.

#include <string>
#include <vector>

#include "platform/scripted/console_scripted.h"
#include "platform/scripted/random_scripted.h"
#include "platform/scripted/sound_recording.h"

// Runs `fn` until it returns or the scripted input runs out. True when the input ran out.
template <typename F>
bool run_until_input_ends(F&& fn) {
    try {
        fn();
        return false;
    } catch (const ScriptExhausted&) {
        return true;
    }
}

// Compares `actual` with the file tests/<relative_path>; on a difference, the failure shows the
// first differing lines side by side. With SARNWICK_UPDATE_GOLDEN=1 in the environment the file
// is written instead.
void expect_matches_golden(const std::string& actual, const std::string& relative_path);

// The console's events of a kind since its log was last cleared (the console's own counters run
// for the whole process).
inline int events_of(ConsoleEvent::Kind kind) {
    int n = 0;
    for (const ConsoleEvent& e : console_events()) {
        n += e.kind == kind ? 1 : 0;
    }
    return n;
}

// The sleeps since the log was last cleared, in milliseconds, in order.
inline std::vector<int> sleeps() {
    std::vector<int> out;
    for (const ConsoleEvent& e : console_events()) {
        if (e.kind == ConsoleEvent::SLEEP) {
            out.push_back(e.milliseconds);
        }
    }
    return out;
}
