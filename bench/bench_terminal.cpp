// Costs of the real terminal backend and of the real program: a main-loop pass and the class
// generator drawn through the backend into memory (time, bytes against the least the screen
// needs, write calls), the backend's clear against starting an external `clear`, and the whole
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
#include <optional>
#include <string>
#include <string_view>

#include "bench_keys.h"
#include "bench_setup.h"
#include "platform/console.h"
#include "platform/posix/terminal_output.h"
#include "player/character_creation.h"
#include "screen_cost.h"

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

void empty_sink() {
    if (ftruncate(sink, 0) != 0 || lseek(sink, 0, SEEK_SET) != 0) {
        std::abort();
    }
}

std::string sink_contents() {
    const off_t size = lseek(sink, 0, SEEK_CUR);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (pread(sink, bytes.data(), bytes.size(), 0) != size) {
        std::abort();
    }
    return bytes;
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

int console_bits(int ansi) {
    return ((ansi & 1) << 2) | (ansi & 2) | ((ansi & 4) >> 2);
}

// The console attribute a colour sequence's parameters leave.
int attribute_after(std::string_view params, int attribute) {
    int fg = attribute & 15;
    int bg = attribute >> 4 & 15;
    std::size_t p = 0;
    while (p < params.size()) {
        const int n = std::atoi(std::string(params.substr(p)).c_str());
        if (n >= 30 && n <= 37) {
            fg = console_bits(n - 30);
        } else if (n >= 90 && n <= 97) {
            fg = console_bits(n - 90) | 8;
        } else if (n >= 40 && n <= 47) {
            bg = console_bits(n - 40);
        } else if (n >= 100 && n <= 107) {
            bg = console_bits(n - 100) | 8;
        } else if (n == 0) {
            fg = 7;
            bg = 0;
        }
        const std::size_t semicolon = params.find(';', p);
        p = semicolon == std::string_view::npos ? params.size() : semicolon + 1;
    }
    return fg | bg << 4;
}

// What the terminal shows, read back from the backend's output, priced at the least; only what
// follows `count_from` is counted (what comes before sets the terminal's colours).
std::uint64_t least_of_output(std::string_view bytes, std::size_t count_from) {
    LeastScreen least(15);
    std::optional<std::uint64_t> before;
    int attribute = 15;
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (!before && i >= count_from) {
            before = least.bytes();
        }
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == 0x1B && i + 1 < bytes.size() && bytes[i + 1] == '[') {
            std::size_t end = i + 2;
            while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7E)) {
                ++end;
            }
            const std::string_view params = bytes.substr(i + 2, end - i - 2);
            const char final_byte = end < bytes.size() ? bytes[end] : '\0';
            if (final_byte == 'm') {
                attribute = attribute_after(params, attribute);
            } else if (final_byte == 'J') {
                least.clear(attribute);
            }
            // The cursor's move home belongs to the clear; nothing else is sent in a screen.
            i = end + 1;
            continue;
        }
        if (b < 0x20) {
            least.control();
            ++i;
            continue;
        }
        const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        least.glyph(length, b == ' ', attribute);
        i += length;
    }
    return least.bytes() - before.value_or(least.bytes());
}

struct Figures {
    double pass_us = 0;
    double pass_bytes = 0;
    double pass_least = 0;
    double pass_writes = 0;
    double generator_bytes = 0;
    double generator_least = 0;
    double generator_writes = 0;
    double clear_us = 0;
    double shell_clear_us = 0;
    double start_up_ms = 0;
    double start_up_worst_ms = 0;
};

Figures figures;

// Clear, area update, map view and command bar, then the flush that the command's key read does.
void BM_MainLoopPass(benchmark::State& state) {
    make_warrior_in_the_forest();
    draw_main_screen();
    terminal_output_flush();
    empty_sink();
    draw_main_screen();
    terminal_output_flush();
    const std::size_t first = sink_contents().size();
    draw_main_screen();
    terminal_output_flush();
    const std::string two = sink_contents();
    figures.pass_least = static_cast<double>(least_of_output(two, first));

    reset_terminal_output_counters();
    const auto start = Clock::now();
    for (auto _ : state) {
        lseek(sink, 0, SEEK_SET);
        draw_main_screen();
        terminal_output_flush();
    }
    const auto elapsed = std::chrono::duration<double, std::micro>(Clock::now() - start);
    const TerminalOutputCounters c = terminal_output_counters();
    const auto n = static_cast<double>(state.iterations());
    figures.pass_us = elapsed.count() / n;
    figures.pass_bytes = static_cast<double>(c.bytes) / n;
    figures.pass_writes = static_cast<double>(c.write_calls) / n;
    state.counters["bytes"] = figures.pass_bytes;
    state.counters["least_bytes"] = figures.pass_least;
    state.counters["bytes_per_least"] = figures.pass_bytes / figures.pass_least;
    state.counters["writes"] = figures.pass_writes;
}
BENCHMARK(BM_MainLoopPass);

// The class generator redrawn after a key it does not know: bytes and write calls per screen.
void BM_ClassGeneratorScreen(benchmark::State& state) {
    make_warrior_in_the_forest();
    const Player kept = player;
    constexpr int REDRAWS = 200;
    for (auto _ : state) {
        state.PauseTiming();
        keys_from("Bob\n1");
        empty_sink();
        reset_terminal_output_counters();
        state.ResumeTiming();
        create_character(player);
        state.PauseTiming();
        const TerminalOutputCounters once = terminal_output_counters();
        keys_from("Bob\n" + std::string(REDRAWS, 'x') + "1");
        empty_sink();
        reset_terminal_output_counters();
        state.ResumeTiming();
        create_character(player);
        state.PauseTiming();
        const TerminalOutputCounters many = terminal_output_counters();
        figures.generator_bytes = static_cast<double>(many.bytes - once.bytes) / REDRAWS;
        figures.generator_writes =
            static_cast<double>(many.write_calls - once.write_calls) / REDRAWS;
        const std::string out = sink_contents();
        const std::size_t last_clear = out.rfind("\x1b[2J");
        figures.generator_least = static_cast<double>(least_of_output(out, last_clear));
        state.ResumeTiming();
    }
    player = kept;
    state.counters["bytes"] = figures.generator_bytes;
    state.counters["least_bytes"] = figures.generator_least;
    state.counters["writes"] = figures.generator_writes;
}
BENCHMARK(BM_ClassGeneratorScreen)->Iterations(5);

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
            shown = out.find("Esc)Quit - ") != std::string::npos;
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
    // The screen sends one frame for a changed screen and nothing for an unchanged one.
    line("main-loop pass: write calls", f.pass_writes, "", "<= 1", f.pass_writes <= 1);
    line("main-loop pass: bytes", f.pass_bytes, "B", "", true);
    line("main-loop pass: least bytes", f.pass_least, "B", "", true);
    line("main-loop pass: bytes / least", f.pass_bytes / f.pass_least, "x", "<= 1.5",
         f.pass_bytes <= 1.5 * f.pass_least);
    line("class generator: write calls per screen", f.generator_writes, "", "<= 1",
         f.generator_writes <= 1);
    line("class generator: bytes per screen", f.generator_bytes, "B", "", true);
    line("class generator: least bytes", f.generator_least, "B", "", true);
    line("clear by the backend", f.clear_us, "us", "", true);
    line("clear by starting /usr/bin/clear", f.shell_clear_us, "us", "", true);
    line("external clear / backend clear", f.shell_clear_us / f.clear_us, "x", "", true);
    return 0;
}
