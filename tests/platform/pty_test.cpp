// The real backend and the real program in pseudo-terminals: keys, glyphs, typed lines, the
// screen after a resize, a stop or a terminal too small, and the terminal given back on every way
// out. What the terminal shows is read through a terminal emulator fed the program's output.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "terminal_screen.h"

namespace {

constexpr int TIMEOUT_MS = 10000;
constexpr std::string_view GIVE_BACK = "\x1b[?1049l\x1b[23;0t\x1b[?25h\x1b[0m";
constexpr std::string_view TAKE_OVER = "\x1b[22;0t\x1b[?1049h";
constexpr std::string_view TITLE_MENU = "Esc)Quit -";

enum class Input { TERMINAL, DEV_NULL };

class PtyRun : public ::testing::Test {
  protected:
    void start(const char* program, Input input = Input::TERMINAL, const char* term = "xterm") {
        winsize size{rows_, columns_, 0, 0};
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        ASSERT_GE(pid_, 0);
        if (pid_ == 0) {
            setenv("TERM", term, 1);
            setenv("LC_ALL", "C.UTF-8", 1);
            unsetenv("NO_COLOR");
            if (input == Input::DEV_NULL) {
                const int null_fd = open("/dev/null", O_RDONLY);
                dup2(null_fd, STDIN_FILENO);
            }
            execl(program, program, static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    // Starts the program as a shell starts a job: in a process group of its own in the
    // terminal's foreground, its parent in the terminal's session (so that a stop stops it). The
    // parent ends as a shell sees the job end: its status, or 128 and the signal; 125 if the
    // program left keys in the terminal. Returns the program's own process id.
    pid_t start_as_job(const char* program, const char* argument = nullptr) {
        int pipe_fds[2];
        EXPECT_EQ(pipe(pipe_fds), 0);
        winsize size{25, 80, 0, 0};
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            setenv("TERM", "xterm", 1);
            setenv("LC_ALL", "C.UTF-8", 1);
            unsetenv("NO_COLOR");
            const pid_t job = fork();
            if (job == 0) {
                signal(SIGTTOU, SIG_IGN);
                setpgid(0, 0);
                tcsetpgrp(STDIN_FILENO, getpid());
                signal(SIGTTOU, SIG_DFL);
                execl(program, program, argument, static_cast<char*>(nullptr));
                _exit(127);
            }
            if (write(pipe_fds[1], &job, sizeof job) != sizeof job) {
                _exit(126);
            }
            int status = 0;
            while (waitpid(job, &status, 0) != job) {
            }
            // What the shell would read next, the terminal its own again: keys the program left
            // in the terminal (125).
            signal(SIGTTOU, SIG_IGN);
            tcsetpgrp(STDIN_FILENO, getpgrp());
            char left = 0;
            if (fcntl(STDIN_FILENO, F_SETFL, O_NONBLOCK) == 0 &&
                read(STDIN_FILENO, &left, 1) == 1) {
                _exit(125);
            }
            _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        }
        close(pipe_fds[1]);
        pid_t job = -1;
        EXPECT_EQ(read(pipe_fds[0], &job, sizeof job), static_cast<ssize_t>(sizeof job));
        close(pipe_fds[0]);
        return job;
    }

    // Reads output until `needle` appears after `from`; false on timeout or end of output.
    bool wait_for(std::string_view needle, std::size_t from = 0) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(TIMEOUT_MS);
        while (output_.find(needle, from) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !read_some(static_cast<int>(left.count()))) {
                return false;
            }
        }
        return true;
    }

    // Reads output until the terminal shows what `shows` looks for; false on timeout.
    bool wait_until(const std::function<bool()>& shows) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(TIMEOUT_MS);
        while (!shows()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !read_some(static_cast<int>(left.count()))) {
                return false;
            }
        }
        return true;
    }

    bool screen_shows(std::string_view text) {
        return wait_until([&] { return screen_.find(text).found(); });
    }

    // The screen's text ends with these lines (the program writes one line per key).
    bool screen_ends_with(std::string_view lines) {
        return wait_until([&] { return screen_.text().ends_with(lines); });
    }

    // The window changes size, as a player drags it: the terminal's and the program's.
    void resize(int rows, int columns) {
        const winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns),
                           0, 0};
        ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &size), 0);
        screen_.resize(rows, columns);
    }

    bool read_some(int timeout_ms) {
        pollfd fd{master_, POLLIN, 0};
        if (poll(&fd, 1, timeout_ms) <= 0) {
            return false;
        }
        char chunk[4096];
        const ssize_t n = read(master_, chunk, sizeof chunk);
        if (n <= 0) {
            return false;  // EIO: the program's side is closed
        }
        output_.append(chunk, static_cast<std::size_t>(n));
        screen_.feed(std::string_view(chunk, static_cast<std::size_t>(n)));
        return true;
    }

    void send(std::string_view bytes) {
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // Collects the rest of the output and the exit status; kills the program if it hangs.
    int finish() {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(TIMEOUT_MS);
        int status = 0;
        for (;;) {
            while (read_some(50)) {
            }
            const pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                while (read_some(50)) {
                }
                pid_ = -1;
                return status;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                pid_ = -1;
                ADD_FAILURE() << "program did not end; output:\n" << output_;
                return -1;
            }
        }
    }

    termios terminal_modes() {
        termios modes{};
        EXPECT_EQ(tcgetattr(master_, &modes), 0);
        return modes;
    }

    void expect_given_back() {
        const termios modes = terminal_modes();
        EXPECT_NE(modes.c_lflag & ICANON, 0u) << "line editing not restored";
        EXPECT_NE(modes.c_lflag & ECHO, 0u) << "echo not restored";
        EXPECT_TRUE(output_.ends_with(GIVE_BACK)) << "output ends: " << ending();
    }

    std::string ending() const {
        return output_.substr(output_.size() > 80 ? output_.size() - 80 : 0);
    }

    void TearDown() override {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) {
            close(master_);
        }
    }

    pid_t pid_ = -1;
    int master_ = -1;
    std::string output_;
    unsigned short rows_ = 25;  // the terminal's size at the start
    unsigned short columns_ = 80;
    TerminalScreen screen_{25, 80};
};

// Each arrow key must arrive as one code (0x100 plus the console's scan code), never as Esc or
// as two reads; a lone Esc as 27.
TEST_F(PtyRun, ArrowKeysAndLoneEsc) {
    start(CONSOLE_KEY_ECHO);
    ASSERT_TRUE(screen_shows("ready"));
    const termios modes = terminal_modes();
    EXPECT_EQ(modes.c_lflag & (ICANON | ECHO), 0u) << "keys must be read raw and unechoed";
    const struct {
        const char* bytes;
        const char* expected;
    } cases[] = {
        {"\x1b[A", "\nk=328"},      {"\x1bOB", "k=328\nk=336"}, {"\x1b[C", "k=336\nk=333"},
        {"\x1b[D", "k=333\nk=331"}, {"\x1b", "k=331\nk=27"},    {"\x1b[15~x", "k=27\nk=120"},
    };
    for (const auto& c : cases) {
        send(c.bytes);
        EXPECT_TRUE(screen_ends_with(c.expected)) << "sent " << c.bytes + 1;
    }
    send("q");
    const int status = finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    expect_given_back();
}

// Glyph bytes show as their Unicode characters; a tab moves to the next multiple of 8.
TEST_F(PtyRun, GlyphsShowAsUnicode) {
    start(CONSOLE_KEY_ECHO);
    ASSERT_TRUE(screen_shows("ready"));
    send("g");
    EXPECT_TRUE(screen_shows("g=\u2551\u2591\u00A1\u2302\u2191\u25B2        |"));
    EXPECT_NE(output_.find("\u2551\u2591\u00A1\u2302\u2191\u25B2"), std::string::npos);
    send("q");
    finish();
}

// Typed lines are echoed and edited by the console itself; the terminal never leaves key mode
// (so a key typed ahead of a prompt is never read by a line mode it was not typed in). Only the
// first word counts; keys typed during a sleep answer the next read.
TEST_F(PtyRun, TypedLinesAndKeysDuringSleep) {
    start(CONSOLE_KEY_ECHO);
    ASSERT_TRUE(screen_shows("ready"));
    send("w");
    ASSERT_TRUE(screen_ends_with("k=119"));
    send("  Bobx\x7f the");
    ASSERT_TRUE(screen_ends_with("k=119\n  Bob the"));
    EXPECT_EQ(terminal_modes().c_lflag & (ICANON | ECHO), 0u)
        << "a typed line must be read in key mode";
    send(" brave\r");
    EXPECT_TRUE(screen_ends_with("  Bob the brave\nw=Bob"));
    send("n0.5\r");
    EXPECT_TRUE(screen_ends_with("n=0.500000"));
    send("sx");
    EXPECT_TRUE(screen_ends_with("k=115\nk=120"));
    send("q");
    finish();
}

// Esc at the title menu ends the game with status 0 and the terminal as it was.
TEST_F(PtyRun, GameGivesTerminalBackAfterEsc) {
    start(SARNWICK_BINARY);
    ASSERT_TRUE(screen_shows(TITLE_MENU));
    EXPECT_TRUE(output_.starts_with(TAKE_OVER)) << "title saved, alternate screen";
    EXPECT_EQ(screen_.title(), "Sarnwick, by Brannoch I.");
    send("\x1b");
    const int status = finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    expect_given_back();
}

// Ctrl-C, SIGTERM, SIGHUP and a fatal signal while waiting for a key still give the terminal back,
// and the program still ends by that signal.
TEST_F(PtyRun, GameGivesTerminalBackAfterSignals) {
    const struct {
        int signal_number;
        bool typed;  // sent as a key through the terminal rather than by kill()
    } cases[] = {{SIGTERM, false}, {SIGINT, true}, {SIGHUP, false}, {SIGABRT, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(strsignal(c.signal_number));
        output_.clear();
        start(SARNWICK_BINARY);
        ASSERT_TRUE(wait_for(TITLE_MENU));
        if (c.typed) {
            send("\x03");
        } else {
            kill(pid_, c.signal_number);
        }
        const int status = finish();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal_number) << status;
        expect_given_back();
        close(master_);
        master_ = -1;
    }
}

// Keys typed ahead of a Ctrl-C go with the game: none is left for the shell to read.
TEST_F(PtyRun, KeysTypedAheadOfCtrlCAreNotLeftForTheShell) {
    start_as_job(SARNWICK_BINARY);
    ASSERT_TRUE(screen_shows(TITLE_MENU));
    send("xyz\x03");
    const int status = finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGINT)
        << "the shell saw " << WEXITSTATUS(status) << " (125: keys left for it)";
    expect_given_back();
}

// End of input ends the game with status 0 instead of spinning on failed reads.
TEST_F(PtyRun, EndOfInputEndsGame) {
    start(SARNWICK_BINARY, Input::DEV_NULL);
    const int status = finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(output_.find(TITLE_MENU), std::string::npos) << "the last frame before the end";
    EXPECT_TRUE(output_.ends_with(GIVE_BACK)) << "output ends: " << ending();
}

// A resize redraws the whole screen in one frame: a taller, wider terminal shows in its first 80
// columns what an 80-column one shows, and nothing beyond.
TEST_F(PtyRun, ResizeRedraws) {
    start(SARNWICK_BINARY);
    ASSERT_TRUE(screen_shows(TITLE_MENU));
    const std::string title_screen = screen_.text();
    const std::size_t before = output_.size();
    resize(40, 120);
    ASSERT_TRUE(wait_until([&] { return output_.find("\x1b[2J", before) != std::string::npos; }))
        << "no redraw after the resize";
    ASSERT_TRUE(screen_shows(TITLE_MENU));
    EXPECT_EQ(screen_.text(), title_screen);
    EXPECT_TRUE(screen_.just_before_cursor("Esc)Quit - ")) << "the cursor back at the prompt";
    send("\x1b");
    finish();
    expect_given_back();
}

// Smaller than 80 by 24: a notice naming both sizes; a key pressed meanwhile is not acted on;
// once large enough, the game is back where it was.
TEST_F(PtyRun, SmallTerminalNoticeAppearsAndGoes) {
    start(SARNWICK_BINARY);
    ASSERT_TRUE(screen_shows(TITLE_MENU));
    const std::string title_screen = screen_.text();
    resize(20, 60);
    ASSERT_TRUE(screen_shows("Sarnwick needs a terminal of at least 80 columns and 24"));
    EXPECT_TRUE(screen_shows("rows; this one is 60\u00D720. Please enlarge the window."));
    send("3");
    resize(25, 80);
    ASSERT_TRUE(wait_until([&] { return screen_.text() == title_screen; }))
        << "the title menu did not come back:\n"
        << screen_.text();
    send("\x1b");
    const int status = finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the key pressed under the notice was acted on";
    EXPECT_EQ(output_.find("1)Sound Options"), std::string::npos);
}

// Input that ends while the notice shows ends the game; the last frame must not wait there for a
// size that never comes.
TEST_F(PtyRun, EndOfInputUnderTheNoticeEndsTheGame) {
    rows_ = 20;
    columns_ = 60;
    screen_.resize(20, 60);
    start(SARNWICK_BINARY, Input::DEV_NULL);
    const int status = finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(output_.ends_with(GIVE_BACK)) << "output ends: " << ending();
}

char process_state(pid_t pid) {
    std::FILE* stat = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
    if (stat == nullptr) {
        return '?';
    }
    char line[512] = {};
    const std::size_t n = std::fread(line, 1, sizeof line - 1, stat);
    std::fclose(stat);
    const char* after_name = std::strrchr(line, ')');
    return n > 0 && after_name != nullptr ? after_name[2] : '?';
}

// Waits for the process to stop, whether or not it writes anything meanwhile.
bool stops(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TIMEOUT_MS);
    while (process_state(pid) != 'T') {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A stop gives the terminal back (line mode, echo, main screen) before the process stops; the
// continue takes it over again (key mode, alternate screen, title, a full redraw), and a key
// typed while the game was stopped is not lost.
TEST_F(PtyRun, StopAndContinue) {
    const pid_t game = start_as_job(SARNWICK_BINARY);
    ASSERT_GT(game, 0);
    ASSERT_TRUE(screen_shows(TITLE_MENU));
    const std::size_t before_stop = output_.size();
    kill(game, SIGTSTP);
    ASSERT_TRUE(wait_until([&] {
        return output_.find(GIVE_BACK, before_stop) != std::string::npos;
    })) << "the terminal was not given back before the stop";
    ASSERT_TRUE(stops(game)) << "the game did not stop";
    const termios stopped = terminal_modes();
    EXPECT_NE(stopped.c_lflag & ICANON, 0u) << "line editing not restored for the shell";
    EXPECT_NE(stopped.c_lflag & ECHO, 0u) << "echo not restored for the shell";
    EXPECT_FALSE(screen_.alternate_screen());

    send("3");
    const std::size_t before_continue = output_.size();
    kill(game, SIGCONT);
    ASSERT_TRUE(wait_until([&] {
        return output_.find(std::string(TAKE_OVER) + "\x1b]0;Sarnwick, by Brannoch I.\x07",
                            before_continue) != std::string::npos;
    })) << "no take-over and title after the continue";
    EXPECT_TRUE(screen_shows("1)Sound Options")) << "the key typed during the stop was lost";
    EXPECT_TRUE(screen_.alternate_screen());
    EXPECT_EQ(terminal_modes().c_lflag & (ICANON | ECHO), 0u) << "key mode not applied again";
    EXPECT_TRUE(screen_shows("Options:")) << "the screen was not redrawn";
    kill(game, SIGTERM);
    finish();
    expect_given_back();
}

// A resize that lands after the sleep has looked for one and before it waits still ends the sleep
// at once, with the time it had left, for the redraw; the wait is the one the build chose
// (pselect where ppoll is missing or SARNWICK_WAIT_WITH_PSELECT is on).
TEST_F(PtyRun, ResizeJustBeforeASleepWaitsEndsIt) {
    start_as_job(SESSION_PROBE, "sleep");
    const int status = finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::size_t at = output_.find("left=");
    ASSERT_NE(at, std::string::npos) << output_;
    EXPECT_GT(std::stoi(output_.substr(at + 5)), 0) << "the sleep waited to its end";
    EXPECT_NE(output_.find(std::string(" by=") + SARNWICK_WAIT_CALL, at), std::string::npos)
        << output_.substr(at);
}

// A stop that lands while a new window title is being copied waits for the change to be done
// and shown; the continue names the window with the whole new title.
TEST_F(PtyRun, StopInTheMiddleOfATitleChange) {
    const pid_t probe = start_as_job(SESSION_PROBE, "title");
    ASSERT_TRUE(stops(probe));
    ASSERT_TRUE(wait_for(GIVE_BACK));
    const std::size_t stop = output_.find(GIVE_BACK);
    EXPECT_LT(output_.find("\x1b]0;New title\x07named"), stop) << output_;
    kill(probe, SIGCONT);
    ASSERT_TRUE(wait_for("continued", stop));
    EXPECT_NE(output_.find(std::string(TAKE_OVER) + "\x1b]0;New title\x07", stop),
              std::string::npos)
        << output_.substr(stop);
    finish();
}

// The signals a player's terminal and shell send: the game's own thread must take every one of
// them, for its handlers read the keys and write the give-back and take-over sequences.
constexpr int TERMINAL_SIGNALS[] = {SIGTSTP, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGWINCH, SIGCONT};

// The threads of a process other than its first, each with the mask of signals it blocks.
std::vector<std::pair<pid_t, unsigned long long>> other_threads_blocking(pid_t pid) {
    std::vector<std::pair<pid_t, unsigned long long>> threads;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& entry : std::filesystem::directory_iterator(tasks)) {
        const pid_t thread = std::stoi(entry.path().filename().string());
        std::ifstream status(entry.path() / "status");
        std::string line;
        while (thread != pid && std::getline(status, line)) {
            if (line.starts_with("SigBlk:")) {
                threads.emplace_back(thread, std::stoull(line.substr(7), nullptr, 16));
            }
        }
    }
    return threads;
}

class PtyRunWithMusic : public PtyRun {
  protected:
    // The real sound device, played into SDL's disk driver in real time.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    }

    // A random moment within the next `most_ms`, from a fixed seed so a failure can be replayed.
    void wait_a_moment(int most_ms) {
        std::this_thread::sleep_for(std::chrono::microseconds(
            std::uniform_int_distribution<int>(0, most_ms * 1000)(random_)));
    }

    std::size_t count(std::string_view sequence) const {
        std::size_t found = 0;
        for (auto at = output_.find(sequence); at != std::string::npos;
             at = output_.find(sequence, at + 1)) {
            ++found;
        }
        return found;
    }

    std::mt19937 random_{20261218};
};

// With the title music playing, 50 stops and continues and then 50 resizes at random moments
// among the keys of a typed name: the sound threads leave every terminal signal to the game's
// thread, each stop gives the terminal back and each continue takes it again, once, and the keys
// come in the order typed (those typed just before a stop first after it).
TEST_F(PtyRunWithMusic, StopsAndResizesAmongTypedKeys) {
    const pid_t game = start_as_job(SARNWICK_BINARY);
    ASSERT_GT(game, 0);
    ASSERT_TRUE(screen_shows(TITLE_MENU));
    ASSERT_TRUE(wait_until([&] { return !other_threads_blocking(game).empty(); }))
        << "the sound device did not start its thread";
    for (const auto& [thread, blocked] : other_threads_blocking(game)) {
        for (const int signal_number : TERMINAL_SIGNALS) {
            EXPECT_NE(blocked & (1ULL << (signal_number - 1)), 0u)
                << "thread " << thread << " may take " << strsignal(signal_number);
        }
    }
    send("1");
    ASSERT_TRUE(screen_shows("Enter your name:"));

    constexpr int ROUNDS = 50;
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("stop " + std::to_string(round));
        send(letters.substr(round, 1));
        wait_a_moment(20);
        const std::size_t before = output_.size();
        send("\x1a");
        ASSERT_TRUE(
            wait_until([&] { return output_.find(GIVE_BACK, before) != std::string::npos; }));
        ASSERT_TRUE(stops(game));
        EXPECT_NE(terminal_modes().c_lflag & ICANON, 0u);
        kill(game, SIGCONT);
        ASSERT_TRUE(
            wait_until([&] { return output_.find(TAKE_OVER, before) != std::string::npos; }));
    }
    EXPECT_TRUE(screen_shows("Enter your name: " + letters.substr(0, ROUNDS))) << screen_.text();
    EXPECT_EQ(terminal_modes().c_lflag & (ICANON | ECHO), 0u);
    EXPECT_EQ(count(GIVE_BACK), static_cast<std::size_t>(ROUNDS));
    EXPECT_EQ(count(TAKE_OVER), static_cast<std::size_t>(ROUNDS + 1));

    send(std::string(ROUNDS, '\x7f'));
    ASSERT_TRUE(screen_ends_with("Enter your name:"));
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("resize " + std::to_string(round));
        send(letters.substr(round, 1));
        wait_a_moment(20);
        const std::size_t before = output_.size();
        if (round % 2 == 0) {
            resize(30, 100);
        } else {
            resize(25, 80);
        }
        ASSERT_TRUE(wait_until([&] {
            return output_.find("\x1b[2J", before) != std::string::npos;
        })) << "no redraw after the resize";
    }
    EXPECT_TRUE(screen_shows("Enter your name: " + letters.substr(0, ROUNDS)));
    kill(game, SIGTERM);
    finish();
    expect_given_back();
}

// Ctrl-C at 50 random moments of the first half second, while the sound device opens and the
// music starts: each time the game ends by the interrupt, the terminal given back.
TEST_F(PtyRunWithMusic, CtrlCWhileTheMusicStarts) {
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        output_.clear();
        start(SARNWICK_BINARY);
        ASSERT_TRUE(wait_for(TAKE_OVER));
        wait_a_moment(500);
        send("\x03");
        const int status = finish();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
        expect_given_back();
        close(master_);
        master_ = -1;
    }
}

// TERM=dumb: the plain stream of old, no control sequence at all, and the game still plays.
TEST_F(PtyRun, DumbTerminalGetsThePlainStream) {
    start(SARNWICK_BINARY, Input::TERMINAL, "dumb");
    ASSERT_TRUE(wait_for(TITLE_MENU));
    send("\x1b");
    const int status = finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(output_.find('\x1b'), std::string::npos) << "an escape sent to a dumb terminal";
}

// A terminal without control sequences still edits a typed name on the screen: the stream
// takes a glyph back with back, blank, back, never by drawing the Backspace's own glyph.
TEST_F(PtyRun, DumbTerminalEchoesTheEditedName) {
    start(SARNWICK_BINARY, Input::TERMINAL, "dumb");
    ASSERT_TRUE(wait_for(TITLE_MENU));
    send("1");
    ASSERT_TRUE(wait_for("Enter your name:"));
    const std::size_t typed_from = output_.size();
    send(
        "Box\x7f"
        "b\r");
    ASSERT_TRUE(wait_for("2)Wizard", typed_from)) << ending();
    const std::string echo = output_.substr(typed_from);
    EXPECT_NE(echo.find("Box\b \bb"), std::string::npos) << echo.substr(0, 40);
    EXPECT_EQ(echo.find("\u25D8"), std::string::npos) << "Backspace drawn as a glyph";
    kill(pid_, SIGTERM);
    finish();
}

}  // namespace
