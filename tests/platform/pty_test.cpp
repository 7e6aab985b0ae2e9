// The real backend and the real program in pseudo-terminals: keys, glyphs, typed lines, the
// screen after a resize, a stop or a terminal too small, and the terminal given back on every way
// out. What the terminal shows is read through a terminal emulator fed the program's output.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "playthrough/game_in_pty.h"

namespace {

constexpr int TIMEOUT_MS = 10000;
constexpr std::string_view GIVE_BACK = "\x1b[?1049l\x1b[23;0t\x1b[?25h\x1b[0m";
constexpr std::string_view TAKE_OVER = "\x1b[22;0t\x1b[?1049h";
constexpr std::string_view TITLE_MENU = "Esc)Quit -";

// The programs run in the build folder, sleeping as a player's do.
class PtyRun : public ::testing::Test {
  protected:
    GameInPty& start(const char* program, GameStart how = {}) {
        how.program = program;
        how.sleeps_cut_short = false;
        how.environment.insert(how.environment.begin(), environment_.begin(), environment_.end());
        game_.reset();
        game_ = std::make_unique<GameInPty>(".", how);
        return *game_;
    }

    // The program started as a shell starts a job (GameStart::as_job); returns its process id.
    pid_t start_as_job(const char* program, const char* argument = nullptr) {
        GameStart how;
        how.as_job = true;
        if (argument != nullptr) {
            how.arguments = {argument};
        }
        return start(program, how).job();
    }

    bool screen_shows(std::string_view text) {
        return game_->wait_until([&] { return screen().find(text).found(); });
    }

    // The screen's text ends with these lines (the program writes one line per key).
    bool screen_ends_with(std::string_view lines) {
        return game_->wait_until([&] { return screen().text().ends_with(lines); });
    }

    void send(std::string_view bytes) { game_->send_at_once(bytes); }
    const std::string& output() const { return game_->bytes(); }
    const TerminalScreen& screen() const { return game_->screen(); }

    void expect_given_back() {
        const unsigned modes = game_->local_modes();
        EXPECT_NE(modes & ICANON, 0u) << "line editing not restored";
        EXPECT_NE(modes & ECHO, 0u) << "echo not restored";
        EXPECT_TRUE(output().ends_with(GIVE_BACK)) << "output ends: " << ending();
    }

    std::string ending() const {
        return output().substr(output().size() > 80 ? output().size() - 80 : 0);
    }

    std::unique_ptr<GameInPty> game_;
    // Set for every program the test starts, after the harness's own.
    std::vector<std::pair<std::string, std::string>> environment_;
};

// Each arrow key must arrive as one code (0x100 plus the console's scan code), never as Esc or
// as two reads; a lone Esc as 27.
TEST_F(PtyRun, ArrowKeysAndLoneEsc) {
    start(CONSOLE_KEY_ECHO);
    ASSERT_TRUE(screen_shows("ready"));
    const unsigned modes = game_->local_modes();
    EXPECT_EQ(modes & (ICANON | ECHO), 0u) << "keys must be read raw and unechoed";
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
    const int status = game_->finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    expect_given_back();
}

// Glyph bytes show as their Unicode characters; a tab moves to the next multiple of 8.
TEST_F(PtyRun, GlyphsShowAsUnicode) {
    start(CONSOLE_KEY_ECHO);
    ASSERT_TRUE(screen_shows("ready"));
    send("g");
    EXPECT_TRUE(screen_shows("g=\u2551\u2591\u00A1\u2302\u2191\u25B2        |"));
    EXPECT_NE(output().find("\u2551\u2591\u00A1\u2302\u2191\u25B2"), std::string::npos);
    send("q");
    game_->finish();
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
    EXPECT_EQ(game_->local_modes() & (ICANON | ECHO), 0u)
        << "a typed line must be read in key mode";
    send(" brave\r");
    EXPECT_TRUE(screen_ends_with("  Bob the brave\nw=Bob"));
    send("n0.5\r");
    EXPECT_TRUE(screen_ends_with("n=0.500000"));
    send("sx");
    EXPECT_TRUE(screen_ends_with("k=115\nk=120"));
    send("q");
    game_->finish();
}

// Esc at the title menu ends the game with status 0 and the terminal as it was.
TEST_F(PtyRun, GameGivesTerminalBackAfterEsc) {
    start(SARNWICK_BINARY);
    ASSERT_TRUE(screen_shows(TITLE_MENU));
    EXPECT_TRUE(output().starts_with(TAKE_OVER)) << "title saved, alternate screen";
    EXPECT_EQ(screen().title(), "Sarnwick, by Brannoch I.");
    send("\x1b");
    const int status = game_->finish();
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
        start(SARNWICK_BINARY);
        ASSERT_TRUE(game_->wait_for_bytes(TITLE_MENU));
        if (c.typed) {
            send("\x03");
        } else {
            kill(game_->pid(), c.signal_number);
        }
        const int status = game_->finish();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal_number) << status;
        expect_given_back();
    }
}

// Keys typed ahead of a Ctrl-C go with the game: none is left for the shell to read.
TEST_F(PtyRun, KeysTypedAheadOfCtrlCAreNotLeftForTheShell) {
    start_as_job(SARNWICK_BINARY);
    ASSERT_TRUE(screen_shows(TITLE_MENU));
    send("xyz\x03");
    const int status = game_->finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGINT)
        << "the shell saw " << WEXITSTATUS(status) << " (125: keys left for it)";
    expect_given_back();
}

// End of input ends the game with status 0 instead of spinning on failed reads.
TEST_F(PtyRun, EndOfInputEndsGame) {
    start(SARNWICK_BINARY, {.input_ended = true});
    const int status = game_->finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(output().find(TITLE_MENU), std::string::npos) << "the last frame before the end";
    EXPECT_TRUE(output().ends_with(GIVE_BACK)) << "output ends: " << ending();
}

// A resize redraws the whole screen in one frame: a taller, wider terminal shows in its first 80
// columns what an 80-column one shows, and nothing beyond.
TEST_F(PtyRun, ResizeRedraws) {
    start(SARNWICK_BINARY);
    ASSERT_TRUE(screen_shows(TITLE_MENU));
    const std::string title_screen = screen().text();
    const std::size_t before = output().size();
    EXPECT_TRUE(game_->resize(40, 120));
    ASSERT_TRUE(game_->wait_until([&] {
        return output().find("\x1b[2J", before) != std::string::npos;
    })) << "no redraw after the resize";
    ASSERT_TRUE(screen_shows(TITLE_MENU));
    EXPECT_EQ(screen().text(), title_screen);
    EXPECT_TRUE(screen().just_before_cursor("Esc)Quit - ")) << "the cursor back at the prompt";
    send("\x1b");
    game_->finish();
    expect_given_back();
}

// Smaller than 80 by 24: a notice naming both sizes; a key pressed meanwhile is not acted on;
// once large enough, the game is back where it was.
TEST_F(PtyRun, SmallTerminalNoticeAppearsAndGoes) {
    start(SARNWICK_BINARY);
    ASSERT_TRUE(screen_shows(TITLE_MENU));
    const std::string title_screen = screen().text();
    EXPECT_TRUE(game_->resize(20, 60));
    ASSERT_TRUE(screen_shows("Sarnwick needs a terminal of at least 80 columns and 24"));
    EXPECT_TRUE(screen_shows("rows; this one is 60\u00D720. Please enlarge the window."));
    send("3");
    EXPECT_TRUE(game_->resize(25, 80));
    ASSERT_TRUE(game_->wait_until([&] { return screen().text() == title_screen; }))
        << "the title menu did not come back:\n"
        << screen().text();
    send("\x1b");
    const int status = game_->finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the key pressed under the notice was acted on";
    EXPECT_EQ(output().find("1)Sound Options"), std::string::npos);
}

// Input that ends while the notice shows ends the game; the last frame must not wait there for a
// size that never comes.
TEST_F(PtyRun, EndOfInputUnderTheNoticeEndsTheGame) {
    start(SARNWICK_BINARY, {.input_ended = true, .rows = 20, .columns = 60});
    const int status = game_->finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(output().ends_with(GIVE_BACK)) << "output ends: " << ending();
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
    const std::size_t before_stop = output().size();
    kill(game, SIGTSTP);
    ASSERT_TRUE(game_->wait_until([&] {
        return output().find(GIVE_BACK, before_stop) != std::string::npos;
    })) << "the terminal was not given back before the stop";
    ASSERT_TRUE(stops(game)) << "the game did not stop";
    const unsigned stopped = game_->local_modes();
    EXPECT_NE(stopped & ICANON, 0u) << "line editing not restored for the shell";
    EXPECT_NE(stopped & ECHO, 0u) << "echo not restored for the shell";
    EXPECT_FALSE(screen().alternate_screen());

    send("3");
    const std::size_t before_continue = output().size();
    kill(game, SIGCONT);
    ASSERT_TRUE(game_->wait_until([&] {
        return output().find(std::string(TAKE_OVER) + "\x1b]0;Sarnwick, by Brannoch I.\x07",
                             before_continue) != std::string::npos;
    })) << "no take-over and title after the continue";
    EXPECT_TRUE(screen_shows("1)Sound Options")) << "the key typed during the stop was lost";
    EXPECT_TRUE(screen().alternate_screen());
    EXPECT_EQ(game_->local_modes() & (ICANON | ECHO), 0u) << "key mode not applied again";
    EXPECT_TRUE(screen_shows("Options:")) << "the screen was not redrawn";
    kill(game, SIGTERM);
    game_->finish();
    expect_given_back();
}

// A resize that lands after the sleep has looked for one and before it waits still ends the sleep
// at once, with the time it had left, for the redraw; the wait is the one the build chose
// (pselect where ppoll is missing or SARNWICK_WAIT_WITH_PSELECT is on).
TEST_F(PtyRun, ResizeJustBeforeASleepWaitsEndsIt) {
    start_as_job(SESSION_PROBE, "sleep");
    const int status = game_->finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::size_t at = output().find("left=");
    ASSERT_NE(at, std::string::npos) << output();
    EXPECT_GT(std::stoi(output().substr(at + 5)), 0) << "the sleep waited to its end";
    EXPECT_NE(output().find(std::string(" by=") + SARNWICK_WAIT_CALL, at), std::string::npos)
        << output().substr(at);
}

// A stop that lands while a new window title is being copied waits for the change to be done
// and shown; the continue names the window with the whole new title.
TEST_F(PtyRun, StopInTheMiddleOfATitleChange) {
    const pid_t probe = start_as_job(SESSION_PROBE, "title");
    ASSERT_TRUE(stops(probe));
    ASSERT_TRUE(game_->wait_for_bytes(GIVE_BACK));
    const std::size_t stop = output().find(GIVE_BACK);
    EXPECT_LT(output().find("\x1b]0;New title\x07named"), stop) << output();
    kill(probe, SIGCONT);
    ASSERT_TRUE(game_->wait_for_bytes("continued", stop));
    EXPECT_NE(output().find(std::string(TAKE_OVER) + "\x1b]0;New title\x07", stop),
              std::string::npos)
        << output().substr(stop);
    game_->finish();
}

// Ctrl-C that lands as the session takes the terminal into key mode, before it has noted the
// change, still gives the terminal back echoing and editing lines, and ends the program by it.
TEST_F(PtyRun, InterruptAsKeyModeIsSetGivesTheTerminalBack) {
    start_as_job(SESSION_PROBE, "interrupt");
    const int status = game_->finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGINT) << status;
    expect_given_back();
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
        environment_ = {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "/dev/null"}};
    }

    // A random moment within the next `most_ms`, from a fixed seed so a failure can be replayed.
    void wait_a_moment(int most_ms) {
        std::this_thread::sleep_for(std::chrono::microseconds(
            std::uniform_int_distribution<int>(0, most_ms * 1000)(random_)));
    }

    std::size_t count(std::string_view sequence) const {
        std::size_t found = 0;
        for (auto at = output().find(sequence); at != std::string::npos;
             at = output().find(sequence, at + 1)) {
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
    ASSERT_TRUE(game_->wait_until([&] { return !other_threads_blocking(game).empty(); }))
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
        const std::size_t before = output().size();
        send("\x1a");
        ASSERT_TRUE(game_->wait_until(
            [&] { return output().find(GIVE_BACK, before) != std::string::npos; }));
        ASSERT_TRUE(stops(game));
        EXPECT_NE(game_->local_modes() & ICANON, 0u);
        kill(game, SIGCONT);
        ASSERT_TRUE(game_->wait_until(
            [&] { return output().find(TAKE_OVER, before) != std::string::npos; }));
    }
    EXPECT_TRUE(screen_shows("Enter your name: " + letters.substr(0, ROUNDS))) << screen().text();
    EXPECT_EQ(game_->local_modes() & (ICANON | ECHO), 0u);
    EXPECT_EQ(count(GIVE_BACK), static_cast<std::size_t>(ROUNDS));
    EXPECT_EQ(count(TAKE_OVER), static_cast<std::size_t>(ROUNDS + 1));

    send(std::string(ROUNDS, '\x7f'));
    ASSERT_TRUE(screen_ends_with("Enter your name:"));
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("resize " + std::to_string(round));
        send(letters.substr(round, 1));
        wait_a_moment(20);
        const std::size_t before = output().size();
        if (round % 2 == 0) {
            EXPECT_TRUE(game_->resize(30, 100));
        } else {
            EXPECT_TRUE(game_->resize(25, 80));
        }
        ASSERT_TRUE(game_->wait_until([&] {
            return output().find("\x1b[2J", before) != std::string::npos;
        })) << "no redraw after the resize";
    }
    EXPECT_TRUE(screen_shows("Enter your name: " + letters.substr(0, ROUNDS)));
    kill(game, SIGTERM);
    game_->finish();
    expect_given_back();
}

// Ctrl-C at 50 random moments of the first half second, while the sound device opens and the
// music starts: each time the game ends by the interrupt, the terminal given back.
TEST_F(PtyRunWithMusic, CtrlCWhileTheMusicStarts) {
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        start(SARNWICK_BINARY);
        ASSERT_TRUE(game_->wait_for_bytes(TAKE_OVER));
        wait_a_moment(500);
        send("\x03");
        const int status = game_->finish();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
        expect_given_back();
    }
}

// TERM=dumb: the plain stream of old, no control sequence at all, and the game still plays.
TEST_F(PtyRun, DumbTerminalGetsThePlainStream) {
    start(SARNWICK_BINARY, {.term = "dumb"});
    ASSERT_TRUE(game_->wait_for_bytes(TITLE_MENU));
    send("\x1b");
    const int status = game_->finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(output().find('\x1b'), std::string::npos) << "an escape sent to a dumb terminal";
}

// A terminal without control sequences still edits a typed name on the screen: the stream
// takes a glyph back with back, blank, back, never by drawing the Backspace's own glyph.
TEST_F(PtyRun, DumbTerminalEchoesTheEditedName) {
    start(SARNWICK_BINARY, {.term = "dumb"});
    ASSERT_TRUE(game_->wait_for_bytes(TITLE_MENU));
    send("1");
    ASSERT_TRUE(game_->wait_for_bytes("Enter your name:"));
    const std::size_t typed_from = output().size();
    send(
        "Box\x7f"
        "b\r");
    ASSERT_TRUE(game_->wait_for_bytes("2)Wizard", typed_from)) << ending();
    const std::string echo = output().substr(typed_from);
    EXPECT_NE(echo.find("Box\b \bb"), std::string::npos) << echo.substr(0, 40);
    EXPECT_EQ(echo.find("\u25D8"), std::string::npos) << "Backspace drawn as a glyph";
    kill(game_->pid(), SIGTERM);
    game_->finish();
}

}  // namespace
