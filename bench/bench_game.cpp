// Costs of the game's own logic on the scripted platform: a battle fought to its end with
// scripted keys and draws, a save and a load, and the least bytes of the main screen and of the
// class generator, priced from what the game asked the console to show (bench_terminal holds
// the real backend's output against the same screens).

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench_setup.h"
#include "combat/battle.h"
#include "combat/monster.h"
#include "platform/screen/cp437.h"
#include "platform/scripted/console_scripted.h"
#include "platform/scripted/random_scripted.h"
#include "platform/scripted/sound_recording.h"
#include "player/character_creation.h"
#include "savegame/save_game.h"
#include "screen_cost.h"

namespace {

void make_warrior_in_the_forest() {
    static bool made = false;
    if (made) {
        return;
    }
    made = true;
    script_lines({"Bob"});
    script_keys("1");
    create_character(player);
    after_the_farewell();
    clear_console_events();
}

// The least bytes of what the console was asked to show from event `from` on; the events
// before it set the terminal's colours.
std::uint64_t least_of_events(std::size_t from) {
    LeastScreen least(15);
    std::uint64_t before = 0;
    const auto& events = console_events();
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (i == from) {
            before = least.bytes();
        }
        const ConsoleEvent& e = events[i];
        if (e.kind == ConsoleEvent::CLEAR) {
            least.clear(e.colour);
        } else if (e.kind == ConsoleEvent::TEXT) {
            for (const char c : e.text) {
                const auto b = static_cast<unsigned char>(c);
                if (b == '\n' || b == '\t' || b == '\r') {
                    least.control();
                } else {
                    least.glyph(cp437_utf8(b).size(), b == ' ' || b == 0, e.colour);
                }
            }
        }
    }
    return least.bytes() - before;
}

std::size_t last_clear() {
    const auto& events = console_events();
    for (std::size_t i = events.size(); i-- > 0;) {
        if (events[i].kind == ConsoleEvent::CLEAR) {
            return i;
        }
    }
    return 0;
}

// Not timed: the screens' least bytes, as counters.
void BM_LeastBytes(benchmark::State& state) {
    make_warrior_in_the_forest();
    for (auto _ : state) {
        clear_console_events();
        draw_main_screen();
        draw_main_screen();
        state.counters["main_screen"] = static_cast<double>(least_of_events(last_clear()));
        clear_console_events();
        const Player kept = player;
        script_lines({"Bob"});
        script_keys("x1");
        create_character(player);
        player = kept;
        state.counters["class_generator"] = static_cast<double>(least_of_events(last_clear()));
    }
}
BENCHMARK(BM_LeastBytes)->Iterations(1);

// A Goblin fought to its end: a hit, an exchange of misses and hits, the killing blow, the
// victory with its gold.
void BM_BattlePass(benchmark::State& state) {
    make_warrior_in_the_forest();
    const Player kept = player;
    const int kept_gold = gold;
    for (auto _ : state) {
        player = kept;
        gold = kept_gold;
        clear_console_events();
        clear_sound_calls();
        current_monster = make_monster_for_roll(11);
        script_keys("111 ");
        script_draws({0, 0, 2, 0, 4, 0, 20, 20, 0, 0, 8, 20, 1, 4});
        battle_over = false;
        run_battle();
        if (!battle_over || current_monster->hitpoints >= 1 || keys_left() != 0 ||
            draws_left() != 0) {
            state.SkipWithError("the scripted battle did not end as scripted");
            break;
        }
    }
    player = kept;
    gold = kept_gold;
}
BENCHMARK(BM_BattlePass);

// Saves and loads in a directory of their own.
struct SaveDirectory {
    SaveDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sarnwick-bench-XXXXXX");
        path = mkdtemp(pattern.data());
        old = std::filesystem::current_path();
        std::filesystem::current_path(path);
    }
    ~SaveDirectory() {
        std::filesystem::current_path(old);
        std::filesystem::remove_all(path);
    }
    std::filesystem::path path;
    std::filesystem::path old;
};

void BM_SaveGame(benchmark::State& state) {
    make_warrior_in_the_forest();
    SaveDirectory directory;
    for (auto _ : state) {
        clear_console_events();
        script_keys("2 ");
        save_game();
    }
    if (!std::filesystem::exists("sav2.sv")) {
        state.SkipWithError("nothing saved");
    }
}
BENCHMARK(BM_SaveGame);

void BM_LoadGame(benchmark::State& state) {
    make_warrior_in_the_forest();
    SaveDirectory directory;
    script_keys("2 ");
    save_game();
    for (auto _ : state) {
        clear_console_events();
        clear_sound_calls();
        script_keys("2 ");
        if (!load_game()) {
            state.SkipWithError("not loaded");
            break;
        }
    }
}
BENCHMARK(BM_LoadGame);

}  // namespace
