/*
 * Builds the spoken form of the map from what the last drawing left behind: map_buffer and the
 * four neighbour tiles, read together with AreaId and the cursor. These must describe the same
 * moment, so a cursor or area changed since the drawing gives wrong words. The status part is a
 * difference against spoken_status, which each sentence then overwrites.
 */
#include "world/map_words.h"

#include <string_view>

#include "player/player.h"
#include "world/map_view.h"
#include "world/passages.h"
#include "world/tiles.h"

SpokenStatus spoken_status;

void reset_map_words_globals() {
    spoken_status = {};
}

namespace {

// The cell one step away: its tile's words, or where the passage there leads. A cell off the
// grid is void.
std::string neighbour_words(unsigned char tile, long long x, long long y) {
    const Tile& known = tile_in(tile, AreaId);
    // The ground is tested first, so a passage cell covered by a person or a wall is named by its
    // tile, not its destination.
    if (can_step_onto(known.ground)) {
        if (const auto to = passage_to(AreaId, static_cast<int>(x), static_cast<int>(y))) {
            return "the way to " + std::string(area_name(*to));
        }
    }
    return known.words;
}

void add(std::string& sentence, std::string_view label, const std::string& words) {
    sentence += ' ';
    sentence += label;
    sentence += ": ";
    sentence += words;
    sentence += '.';
}

void add_changed_status(std::string& sentence) {
    SpokenStatus& said = spoken_status;
    // Read before the assignment below sets the flag; it makes the first sentence report all three
    // values.
    const bool all = !said.said;
    if (all || said.gold != gold) {
        sentence += " Gold " + std::to_string(gold) + '.';
    }
    // A new maximum alone is enough: 20 of 20 becoming 20 of 25 is spoken.
    if (all || said.hitpoints != player.hitpoints || said.max_hitpoints != player.max_hitpoints) {
        sentence += " Health " + std::to_string(player.hitpoints) + " of " +
                    std::to_string(player.max_hitpoints) + '.';
    }
    if (all || said.ether != player.ether || said.max_ether != player.max_ether) {
        sentence += " Ether " + std::to_string(player.ether) + " of " +
                    std::to_string(player.max_ether) + '.';
    }
    said = {true, gold, player.hitpoints, player.max_hitpoints, player.ether, player.max_ether};
}

}  // namespace

std::string map_sentence(const MapCursor& cursor) {
    // Widened so that one step past the largest int cannot overflow.
    const long long x = cursor.x;
    const long long y = cursor.y;
    std::string sentence;
    sentence.reserve(192);
    sentence += area_name(AreaId);
    sentence += '.';
    add(sentence, "Here", tile_in(map_buffer_cell(x, y), AreaId).words);
    add(sentence, "North", neighbour_words(tile_north, x, y - 1));
    add(sentence, "South", neighbour_words(tile_south, x, y + 1));
    add(sentence, "East", neighbour_words(tile_east, x + 1, y));
    add(sentence, "West", neighbour_words(tile_west, x - 1, y));
    add_changed_status(sentence);
    return sentence;
}
