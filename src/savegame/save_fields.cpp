/*
 * Copies the saved part of the game into a SaveRecord and back by walking SAVE_FIELDS, where
 * overloading picks the copy for each kind of field. Plain values are assigned through the table's
 * pointers; lists are reduced to catalogue numbers and rebuilt from the catalogue.
 */
#include "savegame/save_fields.h"

#include <cstddef>

namespace {

// A value of any type, to count how many initialisers SaveRecord takes: an aggregate takes one
// per member and no more.
struct AnyValue {
    template <class T>
    operator T() const;
};

template <class Record, class... Values>
consteval std::size_t member_count() {
    // Tries one more initialiser each round: with three members a fourth does not compile, so the
    // count is 3.
    if constexpr (requires { Record{Values{}..., AnyValue{}}; }) {
        return member_count<Record, Values..., AnyValue>();
    } else {
        return sizeof...(Values);
    }
}

static_assert(member_count<SaveRecord>() == std::tuple_size_v<decltype(SAVE_FIELDS)>,
              "every member of SaveRecord has its line in SAVE_FIELDS");

template <class Field>
void capture(const Field& field, SaveRecord& record) {
    record.*field.in_record = *field.in_game;
}

void capture(const SavedItems& field, SaveRecord& record) {
    for (const Item& item : *field.in_game) {
        (record.*field.in_record).push_back({item.id, item.equipped});
    }
}

void capture(const SavedStock& field, SaveRecord& record) {
    for (const Item& item : *field.in_game) {
        (record.*field.in_record).push_back(item.id);
    }
}

template <class Field>
void apply(const Field& field, const SaveRecord& record) {
    *field.in_game = record.*field.in_record;
}

void apply(const SavedItems& field, const SaveRecord& record) {
    std::vector<Item>& items = *field.in_game;
    // Without this, loading would add the saved items to those already held.
    items.clear();
    for (const SavedItem& saved : record.*field.in_record) {
        // The result is used unchecked, so each id must be in the catalogue; parse_save_file
        // accepts only 1 to CATALOGUE_SIZE.
        items.push_back(*catalogue_item(saved.id));
        items.back().equipped = saved.equipped;
    }
}

void apply(const SavedStock& field, const SaveRecord& record) {
    std::vector<Item>& items = *field.in_game;
    items.clear();
    for (const int id : record.*field.in_record) {
        items.push_back(*catalogue_item(id));
    }
}

}  // namespace

SaveRecord capture_saved_game() {
    SaveRecord record;
    for_each_save_field([&](const auto& field) { capture(field, record); });
    return record;
}

void apply_saved_game(const SaveRecord& record) {
    for_each_save_field([&](const auto& field) { apply(field, record); });
}
