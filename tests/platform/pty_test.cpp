// The real backend and the real program in pseudo-terminals: keys, glyphs, and the terminal given
// back on every way out.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr int TIMEOUT_MS = 10000;
constexpr std::string_view GIVE_BACK = "\x1b[?1049l\x1b[23;0t\x1b[?25h\x1b[0m";

enum class Input { TERMINAL, DEV_NULL };

class PtyRun : public ::testing::Test {
  protected:
    void start(const char* program, Input input = Input::TERMINAL) {
        winsize size{25, 80, 0, 0};
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        ASSERT_GE(pid_, 0);
        if (pid_ == 0) {
            setenv("TERM", "xterm", 1);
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
};

// Each arrow key must arrive as one code (0x100 plus the console's scan code), never as Esc or
// as two reads; a lone Esc as 27.
TEST_F(PtyRun, ArrowKeysAndLoneEsc) {
    start(CONSOLE_KEY_ECHO);
    ASSERT_TRUE(wait_for("ready"));
    const termios modes = terminal_modes();
    EXPECT_EQ(modes.c_lflag & (ICANON | ECHO), 0u) << "keys must be read raw and unechoed";
    const struct {
        const char* bytes;
        const char* expected;
    } cases[] = {
        {"\x1b[A", "k=328\r\n"}, {"\x1bOB", "k=336\r\n"}, {"\x1b[C", "k=333\r\n"},
        {"\x1b[D", "k=331\r\n"}, {"\x1b", "k=27\r\n"},    {"\x1b[15~x", "k=120\r\n"},
    };
    for (const auto& c : cases) {
        const std::size_t from = output_.size();
        send(c.bytes);
        EXPECT_TRUE(wait_for(c.expected, from)) << "sent " << c.bytes + 1;
    }
    send("q");
    const int status = finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    expect_given_back();
}

// Glyph bytes reach the terminal as their Unicode characters; tabs stay tabs.
TEST_F(PtyRun, GlyphsShowAsUnicode) {
    start(CONSOLE_KEY_ECHO);
    ASSERT_TRUE(wait_for("ready"));
    send("g");
    EXPECT_TRUE(wait_for("g=\u2551\u2591\u00A1\u2302\u2191\u25B2\t|"));
    send("q");
    finish();
}

// Typed lines are echoed and edited by the terminal; only the first word counts; keys typed
// during a sleep answer the next read.
TEST_F(PtyRun, TypedLinesAndKeysDuringSleep) {
    start(CONSOLE_KEY_ECHO);
    ASSERT_TRUE(wait_for("ready"));
    send("w");
    ASSERT_TRUE(wait_for("k=119"));
    send("  Bobx\x7f the brave\n");
    EXPECT_TRUE(wait_for("w=Bob\r\n"));
    EXPECT_EQ(terminal_modes().c_lflag & ECHO, 0u) << "raw mode must come back after a line";
    send("n");
    ASSERT_TRUE(wait_for("k=110"));
    send("0.5\n");
    EXPECT_TRUE(wait_for("n=0.500000"));
    send("sx");
    EXPECT_TRUE(wait_for("k=115\r\nk=120\r\n"));
    send("q");
    finish();
}

// Esc at the title menu ends the game with status 0 and the terminal as it was.
TEST_F(PtyRun, GameGivesTerminalBackAfterEsc) {
    start(SARNWICK_BINARY);
    ASSERT_TRUE(wait_for("Esc)Quit - "));
    EXPECT_NE(output_.find("\x1b[22;0t\x1b[?1049h"), std::string::npos)
        << "title saved, alt screen";
    EXPECT_NE(output_.find("\x1b]0;Sarnwick, by Brannoch I.\x07"), std::string::npos);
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
        ASSERT_TRUE(wait_for("Esc)Quit - "));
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

// End of input ends the game with status 0 instead of spinning on failed reads.
TEST_F(PtyRun, EndOfInputEndsGame) {
    start(SARNWICK_BINARY, Input::DEV_NULL);
    const int status = finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(output_.find("Esc)Quit - "), std::string::npos);
    EXPECT_TRUE(output_.ends_with(GIVE_BACK)) << "output ends: " << ending();
}

}  // namespace
