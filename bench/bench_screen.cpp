// What the screen model costs and saves: the real terminal backend drawing into memory. Bytes of
// a walking step per area against the least that step needs; CPU of a main-loop pass through
// the screen model against the same pass through the plain whole-screen stream; a full redraw
// (after a resize) against the least the screen needs. Timings are medians of repetitions run
// side by side in one process; a summary holds the figures against their targets.

#include <benchmark/benchmark.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bench_keys.h"
#include "bench_setup.h"
#include "platform/console.h"
#include "platform/posix/terminal_output.h"
#include "player/character_creation.h"
#include "screen_cost.h"

namespace {

using Clock = std::chrono::steady_clock;

int sink = -1;

// The backend draws into a file in memory, rewound before every frame.
void output_to_memory(TerminalOutputKind kind) {
    if (sink < 0) {
        sink = memfd_create("screen", 0);
    }
    terminal_output_to(sink, {}, kind);
}

void rewind_sink() {
    if (ftruncate(sink, 0) != 0 || lseek(sink, 0, SEEK_SET) != 0) {
        std::abort();
    }
}

void make_warrior() {
    static bool made = false;
    if (!made) {
        made = true;
        output_to_memory(TerminalOutputKind::SCREEN);
        keys_from("Bob\n1");
        create_character(player);
        after_the_farewell();
    }
}

// Two road cells next to each other in each area the step is priced in.
struct Walk {
    const char* area_name;
    double area;
    int x1, y1, x2, y2;
};

constexpr Walk WALKS[] = {
    {"South Mirth", AREA_SOUTH_MIRTH, 3, 3, 3, 2},
    {"Mirth Forest", AREA_FOREST, 4, 14, 3, 14},
    {"Mirth City", AREA_MIRTH_CITY, 2, 2, 3, 2},
    {"Valentia", AREA_VALENTIA, 14, 3, 14, 4},
};

void stand_at(const Walk& walk, bool second) {
    AreaId = walk.area;
    map_cursor.x = second ? walk.x2 : walk.x1;
    map_cursor.y = second ? walk.y2 : walk.y1;
}

// The main-loop pass as the game runs it: clear, area update, map view, command bar, and the
// frame the command's key read sends (or, `drawn_only`, no frame: the game's own share).
bool drawn_only = false;

void pass() {
    draw_main_screen();
    if (!drawn_only) {
        terminal_output_flush();
    }
}

struct StepFigures {
    double bytes = 0;
    double least = 0;
    double writes = 0;
};

std::map<std::string, StepFigures> steps;
std::vector<double> screen_pass_us;
std::vector<double> stream_pass_us;
std::vector<double> drawing_us;
double redraw_bytes = 0;
double redraw_least = 0;
double redraw_writes = 0;

void BM_WalkingStep(benchmark::State& state) {
    make_warrior();
    output_to_memory(TerminalOutputKind::SCREEN);
    const Walk& walk = WALKS[state.range(0)];
    stand_at(walk, false);
    pass();
    StepFigures figures;
    bool second = true;
    for (auto _ : state) {
        const ScreenModel before = *terminal_screen_model();
        stand_at(walk, second);
        rewind_sink();
        reset_terminal_output_counters();
        pass();
        const TerminalOutputCounters c = terminal_output_counters();
        figures.bytes = static_cast<double>(c.bytes);
        figures.writes = static_cast<double>(c.write_calls);
        figures.least = static_cast<double>(least_change_bytes(before, *terminal_screen_model()));
        second = !second;
    }
    steps[walk.area_name] = figures;
    state.SetLabel(walk.area_name);
    state.counters["bytes"] = figures.bytes;
    state.counters["least_bytes"] = figures.least;
    state.counters["writes"] = figures.writes;
}
BENCHMARK(BM_WalkingStep)->DenseRange(0, 3)->Iterations(50);

// One main-loop pass with a step in it, through the screen model or the plain stream.
void timed_passes(benchmark::State& state, TerminalOutputKind kind, std::vector<double>& into) {
    make_warrior();
    output_to_memory(kind);
    const Walk& walk = WALKS[1];
    bool second = false;
    const auto start = Clock::now();
    for (auto _ : state) {
        stand_at(walk, second);
        lseek(sink, 0, SEEK_SET);
        pass();
        second = !second;
    }
    const auto elapsed = std::chrono::duration<double, std::micro>(Clock::now() - start);
    into.push_back(elapsed.count() / static_cast<double>(state.iterations()));
}

void BM_MainLoopPassThroughScreen(benchmark::State& state) {
    timed_passes(state, TerminalOutputKind::SCREEN, screen_pass_us);
}

void BM_MainLoopPassThroughStream(benchmark::State& state) {
    timed_passes(state, TerminalOutputKind::STREAM, stream_pass_us);
}

void BM_MainLoopPassDrawingOnly(benchmark::State& state) {
    drawn_only = true;
    timed_passes(state, TerminalOutputKind::SCREEN, drawing_us);
    drawn_only = false;
}

// The three alternate, so all see the machine's load alike.
void register_pass_pairs() {
    for (int i = 0; i < 9; ++i) {
        benchmark::RegisterBenchmark("BM_MainLoopPassThroughScreen", BM_MainLoopPassThroughScreen)
            ->MinTime(0.2);
        benchmark::RegisterBenchmark("BM_MainLoopPassThroughStream", BM_MainLoopPassThroughStream)
            ->MinTime(0.2);
        benchmark::RegisterBenchmark("BM_MainLoopPassDrawingOnly", BM_MainLoopPassDrawingOnly)
            ->MinTime(0.2);
    }
}

// After a resize: the whole screen in one frame.
void BM_FullRedraw(benchmark::State& state) {
    make_warrior();
    output_to_memory(TerminalOutputKind::SCREEN);
    stand_at(WALKS[1], false);
    pass();
    for (auto _ : state) {
        terminal_output_redraw();
        rewind_sink();
        reset_terminal_output_counters();
        terminal_output_flush();
        const TerminalOutputCounters c = terminal_output_counters();
        redraw_bytes = static_cast<double>(c.bytes);
        redraw_writes = static_cast<double>(c.write_calls);
    }
    redraw_least = static_cast<double>(least_screen_bytes(*terminal_screen_model()));
    state.counters["bytes"] = redraw_bytes;
    state.counters["least_bytes"] = redraw_least;
    state.counters["writes"] = redraw_writes;
}
BENCHMARK(BM_FullRedraw);

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void line(const std::string& what, double value, const char* unit, const char* target, bool met) {
    const char* verdict = *target == '\0' ? "" : met ? "met" : "MISSED";
    std::printf("%-52s %10.2f %-4s %-16s %s\n", what.c_str(), value, unit, target, verdict);
}

}  // namespace

int main(int argc, char** argv) {
    register_pass_pairs();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n%-52s %10s %-4s %-16s %s\n", "figure", "value", "unit", "target", "");
    for (const Walk& walk : WALKS) {
        const StepFigures& f = steps[walk.area_name];
        const std::string area = std::string("walking step, ") + walk.area_name;
        line(area + ": bytes", f.bytes, "B", "", true);
        line(area + ": least bytes", f.least, "B", "", true);
        line(area + ": bytes / least", f.bytes / f.least, "x", "<= 2", f.bytes <= 2 * f.least);
        line(area + ": write calls", f.writes, "", "1", f.writes == 1);
    }
    const double screen_us = median(screen_pass_us);
    const double stream_us = median(stream_pass_us);
    line("main-loop pass through the screen (median of 9)", screen_us, "us", "<= 20 us",
         screen_us <= 20);
    line("main-loop pass through the stream (median of 9)", stream_us, "us", "", true);
    line("screen pass / stream pass", screen_us / stream_us, "x", "", true);
    line("the game's drawing into the model alone (median)", median(drawing_us), "us", "", true);
    line("full redraw: bytes", redraw_bytes, "B", "", true);
    line("full redraw: least bytes", redraw_least, "B", "", true);
    line("full redraw: bytes / least", redraw_bytes / redraw_least, "x", "<= 1.5",
         redraw_bytes <= 1.5 * redraw_least);
    line("full redraw: write calls", redraw_writes, "", "1", redraw_writes == 1);
    return 0;
}
