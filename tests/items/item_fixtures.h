#pragma once
// Helpers shared by the item tests: lists built from catalogue ids, and counts of the console
// events captured since the last clear_console_events (the console's own counters run for the
// whole process).

#include <algorithm>
#include <string>
#include <vector>

#include "items/item.h"
#include "platform/scripted/console_scripted.h"
#include "support/scripted_run.h"

struct Held {
    int id;
    bool equipped = false;
};

inline std::vector<Item> items_from(const std::vector<Held>& held) {
    std::vector<Item> items;
    for (const auto& h : held) {
        items.push_back(*catalogue_item(h.id));
        items.back().equipped = h.equipped;
    }
    return items;
}

// "1 16* 16" style: ids in order, equipped ones starred; readable in failure messages.
inline std::string describe(const std::vector<Item>& items) {
    std::string out;
    for (const auto& item : items) {
        out += std::to_string(item.id) + (item.equipped ? "* " : " ");
    }
    return out;
}

inline std::string describe(const std::vector<Held>& held) {
    return describe(items_from(held));
}

inline int pauses() {
    return events_of(ConsoleEvent::PAUSE);
}
inline int clears() {
    return events_of(ConsoleEvent::CLEAR);
}
