// Costs of the real terminal backend and of the real program: a main-loop pass drawn through the
// backend into memory, the backend's clear against starting an external `clear`, and the whole
// program's start-up to the title menu in a pseudo-terminal. A summary holds the figures against
// their targets.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bench_keys.h"
#include "bench_setup.h"
#include "platform/console.h"
#include "platform/posix/terminal_output.h"
#include "player/character_creation.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The backend's output goes to a file in memory, rewound before every screen.
int sink = -1;

void output_to_memory() {
    if (sink < 0) {
        sink = memfd_create("screen", 0);
        terminal_output_to(sink);
    }
}

void make_warrior_in_the_forest() {
    static bool made = false;
    if (made) {
        return;
    }
    made = true;
    output_to_memory();
    keys_from("Bob\n1");
    create_character(player);
    after_the_farewell();
}

struct Figures {
    double pass_us = 0;
    double pass_bytes = 0;
    double clear_us = 0;
    double shell_clear_us = 0;
    double start_up_ms = 0;
    double start_up_worst_ms = 0;
};

Figures figures;

// Clear, area update, map view and command bar, then the flush that the command's key read does:
// the screen drawn again as it was, so no frame goes out (bench_screen prices the frames).
void BM_MainLoopPass(benchmark::State& state) {
    make_warrior_in_the_forest();
    draw_main_screen();
    terminal_output_flush();
    reset_terminal_output_counters();
    const auto start = Clock::now();
    for (auto _ : state) {
        lseek(sink, 0, SEEK_SET);
        draw_main_screen();
        terminal_output_flush();
    }
    const auto elapsed = std::chrono::duration<double, std::micro>(Clock::now() - start);
    const auto n = static_cast<double>(state.iterations());
    figures.pass_us = elapsed.count() / n;
    figures.pass_bytes = static_cast<double>(terminal_output_counters().bytes) / n;
}
BENCHMARK(BM_MainLoopPass);

void BM_ClearScreen(benchmark::State& state) {
    output_to_memory();
    const auto start = Clock::now();
    for (auto _ : state) {
        lseek(sink, 0, SEEK_SET);
        clear_screen();
        terminal_output_flush();
    }
    figures.clear_us = std::chrono::duration<double, std::micro>(Clock::now() - start).count() /
                       static_cast<double>(state.iterations());
}
BENCHMARK(BM_ClearScreen);

// What a shell-command clear costs: start /usr/bin/clear and wait for it. Only this benchmark
// does so; the game never runs a command.
void BM_ClearByExternalCommand(benchmark::State& state) {
    output_to_memory();
    setenv("TERM", "xterm-256color", 0);
    char program[] = "/usr/bin/clear";
    char* argv[] = {program, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, sink, STDOUT_FILENO);
    const auto start = Clock::now();
    for (auto _ : state) {
        lseek(sink, 0, SEEK_SET);
        pid_t pid = 0;
        if (posix_spawn(&pid, program, &actions, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start /usr/bin/clear");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
    }
    figures.shell_clear_us =
        std::chrono::duration<double, std::micro>(Clock::now() - start).count() /
        static_cast<double>(state.iterations());
    posix_spawn_file_actions_destroy(&actions);
    state.counters["times_the_backend_clear"] = figures.shell_clear_us / figures.clear_us;
}
BENCHMARK(BM_ClearByExternalCommand)->Iterations(200);

// The release program from its start in a terminal to its title menu's prompt; the terminal is
// then closed. The machine's sound set-up stays as it is (none, on a machine without a device).
void BM_StartUpToTitleMenu(benchmark::State& state) {
    double worst = 0;
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        int master = -1;
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
        if (pid == 0) {
            setenv("TERM", "xterm-256color", 1);
            execl(SARNWICK_BINARY, SARNWICK_BINARY, static_cast<char*>(nullptr));
            _exit(127);
        }
        std::string out;
        bool shown = false;
        while (!shown) {
            pollfd fd{master, POLLIN, 0};
            char chunk[4096];
            if (poll(&fd, 1, 5000) <= 0) {
                break;
            }
            const ssize_t n = read(master, chunk, sizeof chunk);
            if (n <= 0) {
                break;
            }
            out.append(chunk, static_cast<std::size_t>(n));
            shown = out.find("Esc)Quit") != std::string::npos;
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        close(master);
        waitpid(pid, nullptr, 0);
        if (!shown) {
            state.SkipWithError("no title menu");
            break;
        }
        state.SetIterationTime(ms / 1000);
        total += ms;
        worst = ms > worst ? ms : worst;
    }
    figures.start_up_ms = total / static_cast<double>(state.iterations());
    figures.start_up_worst_ms = worst;
    state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_StartUpToTitleMenu)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

void line(const char* what, double value, const char* unit, const char* target, bool met) {
    const char* verdict = *target == '\0' ? "" : met ? "met" : "MISSED";
    std::printf("%-44s %12.2f %-6s %-22s %s\n", what, value, unit, target, verdict);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const Figures& f = figures;
    std::printf("\n%-44s %12s %-6s %-22s %s\n", "figure", "value", "unit", "target", "");
    line("start-up to the title menu (mean)", f.start_up_ms, "ms", "< 20 ms", f.start_up_ms < 20);
    line("start-up to the title menu (worst)", f.start_up_worst_ms, "ms", "", true);
    line("main-loop pass", f.pass_us, "us", "< 50 us", f.pass_us < 50);
    line("main-loop pass, screen unchanged: bytes sent", f.pass_bytes, "B", "0", f.pass_bytes == 0);
    line("clear by the backend", f.clear_us, "us", "", true);
    line("clear by starting /usr/bin/clear", f.shell_clear_us, "us", "", true);
    line("external clear / backend clear", f.shell_clear_us / f.clear_us, "x", "", true);
    return 0;
}
