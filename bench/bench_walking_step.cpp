// A walking step as a player meets it: the real program in a pseudo-terminal, keys sent one at a
// time, the next only once the program waits for it again. The figure is the CPU its main thread
// spends per step (the kernel's own count, /proc/<pid>/task/<pid>/schedstat), held against a bare
// loop in the same harness that only waits for a key (ppoll, read) and writes the very bytes the
// game wrote for that step. The two run in alternating rounds, so both see the machine alike;
// the summary gives the medians and their ratio.
//
//   bench_walking_step [rounds [steps per round [another build of the game ...]]]
//
// Other builds named (an older one, say) are walked in the same rounds and held against the same
// bare loop. The game runs without a sound device unless WALK_AUDIO names SDL's driver for one
// (dummy: a device that plays into nothing, footsteps and all); WALK_CPU=n keeps every program
// on CPU n.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "bench_walking_step: %s\n", what);
    std::exit(1);
}

// The bare loop: for each key, the next of the frames given, written whole. Its terminal is
// given the game's own modes by the harness.
int bare_loop(int frames, char** frame) {
    sigset_t none;
    sigemptyset(&none);
    for (int next = 0;; next = (next + 1) % frames) {
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        if (ppoll(&fd, 1, nullptr, &none) < 0) {
            continue;
        }
        char key[256];
        if (read(STDIN_FILENO, key, sizeof key) <= 0) {
            return 0;
        }
        const std::size_t size = std::strlen(frame[next]);
        if (write(STDOUT_FILENO, frame[next], size) != static_cast<ssize_t>(size)) {
            return 1;
        }
    }
}

// Files of the program's main thread under /proc, kept open and read again from the start.
struct ThreadFiles {
    int stat = -1;
    int schedstat = -1;
};

ThreadFiles open_thread_files(pid_t pid) {
    char path[64];
    ThreadFiles files;
    std::snprintf(path, sizeof path, "/proc/%d/task/%d/stat", pid, pid);
    files.stat = open(path, O_RDONLY);
    std::snprintf(path, sizeof path, "/proc/%d/task/%d/schedstat", pid, pid);
    files.schedstat = open(path, O_RDONLY);
    if (files.stat < 0 || files.schedstat < 0) {
        fail("the program's /proc files cannot be read");
    }
    return files;
}

std::string read_whole(int fd) {
    char text[256];
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    return n > 0 ? std::string(text, static_cast<std::size_t>(n)) : std::string();
}

// Whether the main thread sleeps: after a step's frame it sleeps only waiting for the next key.
// (Its state, not its system call: /proc's syscall file waits for a running thread to stop.)
bool waiting_for_input(const ThreadFiles& files) {
    const std::string stat = read_whole(files.stat);
    const std::size_t name_end = stat.rfind(')');
    return name_end != std::string::npos && name_end + 2 < stat.size() && stat[name_end + 2] == 'S';
}

// The main thread's time on a CPU so far, in nanoseconds.
double cpu_ns(const ThreadFiles& files) {
    return std::strtod(read_whole(files.schedstat).c_str(), nullptr);
}

// A program in a pseudo-terminal of 80x25.
struct Running {
    pid_t pid = -1;
    int master = -1;
    ThreadFiles files;
};

Running start(const std::vector<std::string>& arguments, const std::string& folder) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    Running run;
    run.pid = forkpty(&run.master, nullptr, nullptr, &size);
    if (run.pid < 0) {
        fail("forkpty failed");
    }
    if (run.pid == 0) {
        if (const char* cpu = std::getenv("WALK_CPU"); cpu != nullptr) {
            cpu_set_t set;
            CPU_ZERO(&set);
            CPU_SET(std::atoi(cpu), &set);
            sched_setaffinity(0, sizeof set, &set);
        }
        if (chdir(folder.c_str()) != 0) {
            _exit(127);
        }
        setenv("TERM", "xterm-256color", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        setenv("SARNWICK_SAVE_DIR", folder.c_str(), 1);
        // No sound device unless asked for (WALK_AUDIO=dummy plays into nothing, as a device
        // would).
        const char* audio = std::getenv("WALK_AUDIO");
        setenv("SDL_AUDIODRIVER", audio != nullptr ? audio : "none", 1);
        unsetenv("NO_COLOR");
        std::vector<char*> argv;
        for (const std::string& a : arguments) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return run;
}

// Once the program runs: its main thread is the process itself.
void watch(Running& run) {
    run.files = open_thread_files(run.pid);
}

void stop(Running& run) {
    kill(run.pid, SIGKILL);
    waitpid(run.pid, nullptr, 0);
    close(run.master);
    close(run.files.stat);
    close(run.files.schedstat);
}

// Reads what is there within the time; empty when nothing came.
std::string read_some(int master, int timeout_ms) {
    pollfd fd{master, POLLIN, 0};
    if (poll(&fd, 1, timeout_ms) <= 0) {
        return {};
    }
    char chunk[4096];
    const ssize_t n = read(master, chunk, sizeof chunk);
    return n > 0 ? std::string(chunk, static_cast<std::size_t>(n)) : std::string();
}

// Reads until `text` has been written (or fails after five seconds of silence).
void read_until(int master, std::string_view text) {
    std::string seen;
    while (seen.find(text) == std::string::npos) {
        const std::string more = read_some(master, 5000);
        if (more.empty()) {
            std::fprintf(stderr, "waiting for \"%.*s\", seen: %s\n", static_cast<int>(text.size()),
                         text.data(), seen.c_str());
            fail("the program stopped writing before the expected text");
        }
        seen += more;
    }
}

// Sends one key and waits until its frame has come and the program waits again; returns the
// frame.
std::string step(const Running& run, char key) {
    if (write(run.master, &key, 1) != 1) {
        fail("the key could not be sent");
    }
    std::string frame = read_some(run.master, 5000);
    if (frame.empty()) {
        fail("a step drew nothing");
    }
    while (!waiting_for_input(run.files)) {
        frame += read_some(run.master, 0);
    }
    frame += read_some(run.master, 0);
    return frame;
}

// CPU per step, in microseconds, over `steps` steps north and south.
double steps_cost(const Running& run, int steps) {
    const double before = cpu_ns(run.files);
    for (int i = 0; i < steps; ++i) {
        step(run, i % 2 == 0 ? 'w' : 's');
    }
    return (cpu_ns(run.files) - before) / 1000.0 / steps;
}

// A saved Warrior standing on the road of South Mirth, two cells south of the exit; 'w' and 's'
// walk between two road cells with no encounter and no passage.
void write_save(const fs::path& folder, const fs::path& fixture) {
    std::ifstream in(fixture);
    std::ofstream out(folder / "sav1.sv");
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (number == 27) {
            line = "1";  // South Mirth
        } else if (number == 28 || number == 29) {
            line = "3";  // x, y
        }
        out << line << '\n';
    }
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Starts a build of the game, loads the saved Warrior and waits on the map.
Running walk_in(const std::string& program, const fs::path& folder) {
    Running game = start({program}, folder);
    watch(game);
    const std::pair<const char*, char> answers[] = {
        {"Esc)Quit", '2'}, {"Slot", '1'}, {"Press", 'x'}};
    for (const auto& [prompt, key] : answers) {
        read_until(game.master, prompt);
        if (write(game.master, &key, 1) != 1) {
            fail("no key");
        }
    }
    read_until(game.master, "5)Options");
    while (!waiting_for_input(game.files)) {
        read_some(game.master, 1);
    }
    return game;
}

void report(const char* what, const std::vector<double>& us, const std::vector<double>& bare_us) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < us.size(); ++i) {
        ratios.push_back(us[i] / bare_us[i]);
    }
    std::printf("%-40s %8.2f us  (min %.2f, max %.2f)  %5.2f x the bare loop\n", what, median(us),
                *std::min_element(us.begin(), us.end()), *std::max_element(us.begin(), us.end()),
                median(ratios));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string_view(argv[1]) == "--bare") {
        return bare_loop(argc - 2, argv + 2);
    }
    // Short rounds, many of them: neighbouring rounds see the same load.
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 41;
    const int steps = argc > 2 ? std::atoi(argv[2]) : 100;
    if (rounds < 1 || steps < 2) {
        fail("usage: bench_walking_step [rounds [steps per round [another build ...]]]");
    }
    std::vector<std::string> programs = {SARNWICK_BINARY};
    for (int i = 3; i < argc; ++i) {
        programs.emplace_back(argv[i]);
    }

    char name[] = "/tmp/sarnwick-walk-XXXXXX";
    if (mkdtemp(name) == nullptr) {
        fail("no temporary folder");
    }
    const fs::path folder = name;
    write_save(folder, fs::path(SARNWICK_SOURCE_DIR) / "tests/savegame/fixtures/known_warrior.txt");

    std::vector<Running> games;
    for (const std::string& program : programs) {
        games.push_back(walk_in(program, folder));
    }
    // The frames of the two steps, for the bare loop to write.
    const std::string north = step(games[0], 'w');
    const std::string south = step(games[0], 's');
    for (std::size_t g = 1; g < games.size(); ++g) {
        step(games[g], 'w');
        step(games[g], 's');
    }

    const std::string self = fs::canonical("/proc/self/exe").string();
    Running bare = start({self, "--bare", north, south}, folder);
    watch(bare);
    termios modes{};
    if (tcgetattr(games[0].master, &modes) != 0 || tcsetattr(bare.master, TCSANOW, &modes) != 0) {
        fail("the game's terminal modes cannot be copied");
    }

    std::vector<std::vector<double>> game_us(games.size());
    std::vector<double> bare_us;
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t g = 0; g < games.size(); ++g) {
            game_us[g].push_back(steps_cost(games[g], steps));
        }
        bare_us.push_back(steps_cost(bare, steps));
    }
    for (Running& game : games) {
        stop(game);
    }
    stop(bare);
    fs::remove_all(folder);

    std::printf(
        "A walking step in a pseudo-terminal, the main thread's CPU: %d rounds of %d steps "
        "side by side (medians)\n",
        rounds, steps);
    report("this build of the game", game_us[0], bare_us);
    for (std::size_t g = 1; g < games.size(); ++g) {
        report(programs[g].c_str(), game_us[g], bare_us);
    }
    report("the bare key loop", bare_us, bare_us);
    std::vector<double> ratios;
    for (int i = 0; i < rounds; ++i) {
        ratios.push_back(game_us[0][static_cast<std::size_t>(i)] /
                         bare_us[static_cast<std::size_t>(i)]);
    }
    const double ratio = median(ratios);
    std::printf("%-40s %8.2f x   target <= 1.3: %s\n", "step / bare loop", ratio,
                ratio <= 1.3 ? "met" : "MISSED");
    std::printf("%-40s %8zu B\n", "bytes of a step", north.size());
    std::printf(
        "(the bare loop runs in the game's terminal modes; WALK_CPU=n puts the programs "
        "on CPU n)\n");
    return 0;
}
