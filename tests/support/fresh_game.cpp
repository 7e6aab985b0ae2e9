#include "support/fresh_game.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "audio/engines.h"
#include "combat/battle.h"
#include "combat/monster.h"
#include "combat/player_turn.h"
#include "items/item.h"
#include "items/store.h"
#include "platform/scripted/console_scripted.h"
#include "platform/scripted/random_scripted.h"
#include "platform/scripted/sound_recording.h"
#include "player/player.h"
#include "shell/about.h"
#include "shell/main_loop.h"
#include "story/story.h"
#include "world/area.h"
#include "world/church_walk_in.h"
#include "world/map_view.h"
#include "world/map_words.h"
#include "world/movement.h"
#include "world/passages.h"

namespace {

// Every global of the game that play changes, by subsystem folder as the headers declare them.
auto game_globals() {
    return std::tie(music_engine, world_sfx_engine, spare_engine, monster_sfx_engine,
                    player_sfx_engine, music_sound, music_effects, music_volume, volume_percent,
                    special_music,  // audio
                    battle_over, player_died, current_monster, monster_burning, stats_viewed,
                    turn_roll, spell_roll,                             // combat
                    Inventory, StoreStock, shop_gold,                  // items
                    player, gold,                                      // player
                    about_lines, intro_shown, speech_output,           // shell
                    funeral_done, equipment_received, mother_sent_in,  // story
                    AreaId, map_cursor, encounter_level, step_roll, blocked_once, scene_number,
                    scene_step, scene_last_step, coffin_farewell_shown, tile_north, tile_south,
                    tile_east, tile_west, spoken_status);  // world
}

using GameGlobals = decltype(std::apply(
    [](auto&... global) { return std::tuple<std::remove_reference_t<decltype(global)>...>(); },
    game_globals()));

struct GameStart {
    GameGlobals globals;
    std::array<std::array<unsigned char, 100>, 100> map;
};

std::optional<GameStart>& game_start() {
    static std::optional<GameStart> start;
    return start;
}

}  // namespace

void remember_game_start() {
    GameStart start{game_globals(), {}};
    for (std::size_t row = 0; row < start.map.size(); ++row) {
        std::copy(std::begin(map_buffer[row]), std::end(map_buffer[row]), start.map[row].begin());
    }
    game_start() = start;
}

void restore_game_start() {
    const GameStart& start = *game_start();
    game_globals() = start.globals;
    for (std::size_t row = 0; row < start.map.size(); ++row) {
        std::copy(start.map[row].begin(), start.map[row].end(), std::begin(map_buffer[row]));
    }
    reset_scripted_console();
    reset_scripted_draws();
    reset_sound_recording();
}
