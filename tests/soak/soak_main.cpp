// The soak: the whole game driven by random keys, lines and draws under the sanitizers, with the
// game's invariants checked at every read. See README.md in this folder.
//
//   soak [--seeds FIRST-LAST] [--keys TOTAL] [--jobs N]   many seeds, TOTAL keys shared out
//   soak --seed S --keys K                                 replays one seed's run exactly
//   soak --seed S --keys K --plant-fault 1                 must fail: the checks fire
//
// SARNWICK_SOAK_KEYS and SARNWICK_SOAK_JOBS give TOTAL and N when the options are not given.
// Every seed runs in a process of its own, from program-start state, in a new empty folder (its
// save files go there), so a seed's run is the same however the seeds are shared out.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "soak_run.h"
#include "support/temp_folder.h"

namespace {

// With the defaults, seeds 1 to 8 get 5000 keys each (40000 / 8) and run one at a time. Both ends
// of the seed range are included.
struct Options {
    std::uint64_t first_seed = 1;
    std::uint64_t last_seed = 8;
    long total_keys = 40000;
    int jobs = 1;
    bool plant_fault = false;
};

// Accepts only a whole decimal number of zero or more. Empty text, trailing characters ("12x") and
// a minus sign all end the program with status 2, so callers need no error path.
long number_from(const char* text, const char* what) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0) {
        std::fprintf(stderr, "soak: %s must be a number, not '%s'\n", what, text);
        std::exit(2);
    }
    return value;
}

// The environment is read first and the options after it, so an option given on the command line
// replaces the variable's value. Options come in pairs of name and value, and a later pair
// overrides an earlier one.
Options parse_options(int argc, char** argv) {
    Options o;
    if (const char* keys = std::getenv("SARNWICK_SOAK_KEYS")) {
        o.total_keys = number_from(keys, "SARNWICK_SOAK_KEYS");
    }
    if (const char* jobs = std::getenv("SARNWICK_SOAK_JOBS")) {
        o.jobs = static_cast<int>(number_from(jobs, "SARNWICK_SOAK_JOBS"));
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const char* value = argv[i + 1];
        if (option == "--keys") {
            o.total_keys = number_from(value, "--keys");
        } else if (option == "--jobs") {
            o.jobs = static_cast<int>(number_from(value, "--jobs"));
        } else if (option == "--plant-fault") {
            o.plant_fault = number_from(value, "--plant-fault") != 0;
        } else if (option == "--seed") {
            // A single seed is a range of one, so that seed receives the whole of --keys.
            o.first_seed = o.last_seed = static_cast<std::uint64_t>(number_from(value, "--seed"));
        } else if (option == "--seeds") {
            const std::string range = value;
            // "3-7" splits at index 1 into "3" and "7". Without a dash, substr(0, npos) takes the
            // whole text and the range holds that one seed.
            const auto dash = range.find('-');
            o.first_seed =
                static_cast<std::uint64_t>(number_from(range.substr(0, dash).c_str(), "--seeds"));
            o.last_seed = dash == std::string::npos
                              ? o.first_seed
                              : static_cast<std::uint64_t>(
                                    number_from(range.substr(dash + 1).c_str(), "--seeds"));
        } else {
            std::fprintf(stderr, "soak: unknown option %s\n", option.c_str());
            std::exit(2);
        }
    }
    // argv[0] counts too, so complete pairs make argc odd. "soak --jobs" gives argc 2: the loop
    // above stops short of the lone option, and it is reported here.
    if (argc % 2 == 0) {
        std::fprintf(stderr, "soak: option %s has no value\n", argv[argc - 1]);
        std::exit(2);
    }
    // At least one job is needed because main waits for a child after its start loop; with zero
    // jobs none would ever be started. A non-empty range also keeps the division by the number of
    // seeds from being by zero.
    if (o.last_seed < o.first_seed || o.jobs < 1) {
        std::fprintf(stderr, "soak: empty seed range or no jobs\n");
        std::exit(2);
    }
    return o;
}

// Runs one seed in this (child) process, in a new folder, and sends its tally up the pipe.
[[noreturn]] void run_seed(std::uint64_t seed, long keys, bool plant_fault, int pipe_out) {
    const std::filesystem::path home = std::filesystem::current_path();
    // An absolute path in the starting folder, because the run itself happens in a temporary
    // folder that is deleted afterwards.
    const std::string replay = (home / ("soak-seed-" + std::to_string(seed) + ".txt")).string();
    std::filesystem::path folder;
    try {
        folder = make_temp_folder("sarnwick-soak-");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soak: %s\n", e.what());
        std::_Exit(2);
    }
    std::filesystem::current_path(folder);
    SoakTally t;
    // Every fourth seed starts with foreign save files in the slots.
    const bool passed = soak_run({seed, keys, replay, plant_fault, seed % 4 == 0}, t);
    // Step out of the temporary folder before deleting it. A failed deletion is ignored, so it
    // does not change the seed's result.
    std::filesystem::current_path(home);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    // The positions are the contract with main, which adds up and prints by index: 0 is keys, 4
    // level-ups, 5 defeats, 15 the area bits. A new counter means changing this list, both arrays
    // of 16 in main, its summing loop and its printf together.
    const long values[] = {t.keys,
                           t.lines,
                           t.battles,
                           t.victories,
                           t.level_ups,
                           t.defeats,
                           t.store_visits,
                           t.trades,
                           t.inventory_visits,
                           t.saves,
                           t.loads,
                           t.refused_loads,
                           t.new_games,
                           t.funerals,
                           t.farewells,
                           static_cast<long>(t.areas)};
    // A failed or short write is not handled here: the parent then reads fewer bytes than it
    // expects and counts the seed as failed.
    [[maybe_unused]] const auto sent = ::write(pipe_out, values, sizeof values);
    ::close(pipe_out);
    std::fflush(nullptr);
    std::exit(passed ? 0 : 1);
}

// What the parent keeps for a running seed, found by process id when the child ends. The parent
// owns pipe_in and closes it after reading the tally.
struct Child {
    std::uint64_t seed;
    int pipe_in;
};

}  // namespace

int main(int argc, char** argv) {
    const Options o = parse_options(argc, argv);
    const std::uint64_t seeds = o.last_seed - o.first_seed + 1;
    // The share is rounded down: 40000 keys over 7 seeds is 5714 each, 39998 in all. It is never
    // below 1, even with more seeds than keys. To replay one seed of a larger run, pass this share
    // as --keys, not the total.
    const long keys_per_seed = std::max(1L, o.total_keys / static_cast<long>(seeds));

    std::map<pid_t, Child> running;
    std::vector<std::uint64_t> failed;
    long totals[16] = {};
    std::uint64_t next = o.first_seed;
    // Each pass fills the free job slots, then waits for one child to end, so at most o.jobs
    // children run at once and the loop ends when the last one is collected.
    while (next <= o.last_seed || !running.empty()) {
        while (next <= o.last_seed && static_cast<int>(running.size()) < o.jobs) {
            int fds[2];
            if (::pipe(fds) != 0) {
                std::perror("soak: pipe");
                return 2;
            }
            // Flush before forking, or text still in the buffers would be copied into the child
            // and printed twice.
            std::fflush(nullptr);
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                // run_seed never returns, so the child cannot fall through and start seeds itself.
                run_seed(next, keys_per_seed, o.plant_fault, fds[1]);
            }
            ::close(fds[1]);
            // The parent's write end is already closed here, so a child that dies without
            // reporting gives end of file at the read rather than a hang.
            running[pid] = {next, fds[0]};
            ++next;
        }
        int status = 0;
        // Children end in any order, hence the lookup by process id. Waiting before reading cannot
        // block the child, since its 16 longs fit in the pipe's buffer.
        const pid_t done = ::wait(&status);
        if (done < 0) {
            std::perror("soak: wait");
            return 2;
        }
        const Child child = running.at(done);
        running.erase(done);
        long values[16] = {};
        const bool reported = ::read(child.pipe_in, values, sizeof values) == sizeof values;
        ::close(child.pipe_in);
        // A seed passes only if it exited normally, with status 0, and delivered a full tally.
        // This catches a crash by signal as well as a broken invariant.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !reported) {
            failed.push_back(child.seed);
            std::fprintf(stderr, "soak: seed %llu FAILED (%s %d)\n",
                         static_cast<unsigned long long>(child.seed),
                         WIFEXITED(status) ? "exit status" : "signal",
                         WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
        }
        // Failed seeds count as well if they reported; otherwise their values are still zero.
        for (int i = 0; i < 15; ++i) {
            totals[i] += values[i];
        }
        // Area bits are merged, not added: 3 and 1 give 3 (two areas entered), where a sum would
        // give 4, a different area.
        totals[15] |= values[15];
    }

    // The arguments follow the wording, not the index order: defeats (5) come before level-ups
    // (4).
    std::printf(
        "soak: seeds %llu-%llu, %ld keys and %ld typed lines in all\n"
        "soak: %ld battles (%ld won, %ld lost), %ld level-ups, %ld new games, %ld funerals, "
        "%ld farewells\n"
        "soak: %ld store visits, %ld trades, %ld inventory visits, %ld saves, %ld loads, "
        "%ld refused loads, areas entered (bits by area): %lx of 1ff\n",
        static_cast<unsigned long long>(o.first_seed), static_cast<unsigned long long>(o.last_seed),
        totals[0], totals[1], totals[2], totals[3], totals[5], totals[4], totals[12], totals[13],
        totals[14], totals[6], totals[7], totals[8], totals[9], totals[10], totals[11], totals[15]);
    // Status 1 means that seeds failed, while 2 is kept for bad options and failed system calls.
    if (!failed.empty()) {
        std::printf("soak: %zu seeds failed:", failed.size());
        for (const auto seed : failed) {
            std::printf(" %llu", static_cast<unsigned long long>(seed));
        }
        std::printf("\n");
        return 1;
    }
    return 0;
}
