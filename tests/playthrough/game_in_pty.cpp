#include "game_in_pty.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "support/temp_folder.h"

namespace fs = std::filesystem;

PlayDirectory::PlayDirectory() {
    root_ = make_temp_folder("sarnwick-play-").string();
    run_ = root_ + "/run";
    fs::create_directory(run_);
    fs::create_directory_symlink(fs::path(SARNWICK_SOURCE_DIR) / "lib", fs::path(root_) / "lib");
}

PlayDirectory::~PlayDirectory() {
    if (!root_.empty() && !keep_) {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
}

namespace {

// The job-control part of a shell, in the terminal's session: starts the program as a job in
// the foreground, sends its process id up `job_out`, waits for it and ends as a shell sees it
// end.
[[noreturn]] void run_as_job(const std::string& program, char** argv, int job_out) {
    const pid_t job = fork();
    if (job == 0) {
        signal(SIGTTOU, SIG_IGN);
        setpgid(0, 0);
        tcsetpgrp(STDIN_FILENO, getpid());
        signal(SIGTTOU, SIG_DFL);
        execv(program.c_str(), argv);
        _exit(127);
    }
    if (write(job_out, &job, sizeof job) != sizeof job) {
        _exit(126);
    }
    int status = 0;
    while (waitpid(job, &status, 0) != job) {
    }
    // What the shell would read next, the terminal its own again: keys the program left in the
    // terminal (125).
    signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(STDIN_FILENO, getpgrp());
    char left = 0;
    if (fcntl(STDIN_FILENO, F_SETFL, O_NONBLOCK) == 0 && read(STDIN_FILENO, &left, 1) == 1) {
        _exit(125);
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

}  // namespace

GameInPty::GameInPty(const std::string& working_directory, const GameStart& start)
    : screen_(start.rows, start.columns) {
    const std::string program = start.program.empty() ? SARNWICK_BINARY : start.program;
    winsize size{};
    size.ws_row = static_cast<unsigned short>(start.rows);
    size.ws_col = static_cast<unsigned short>(start.columns);
    int job_pipe[2] = {-1, -1};
    if (start.as_job && pipe(job_pipe) != 0) {
        return;
    }
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ != 0) {
        job_ = pid_;
        if (start.as_job) {
            close(job_pipe[1]);
            if (pid_ < 0 || read(job_pipe[0], &job_, sizeof job_) != sizeof job_) {
                job_ = -1;
            }
            close(job_pipe[0]);
        }
        return;
    }
    if (chdir(working_directory.c_str()) != 0) {
        _exit(126);
    }
    setenv("TERM", start.term.c_str(), 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("NO_COLOR");
    // No sound device: the game runs as it does on a machine without one.
    setenv("SDL_AUDIODRIVER", "none", 1);
    if (start.sleeps_cut_short) {
        // A copy elsewhere for a run as a user who cannot reach the build folder.
        const char* fast_sleep = std::getenv("SARNWICK_FAST_SLEEP_LIBRARY");
        setenv("LD_PRELOAD", fast_sleep != nullptr ? fast_sleep : FAST_SLEEP_LIBRARY, 1);
        // The sanitizer runtime need not come first when a library is preloaded; its reports go
        // to files beside the working directory, where the test looks for them after the
        // terminal has gone.
        setenv("ASAN_OPTIONS", "verify_asan_link_order=0:log_path=../sanitizer", 1);
        setenv("UBSAN_OPTIONS", "print_stacktrace=1:log_path=../sanitizer", 1);
    }
    for (const auto& [name, value] : start.environment) {
        setenv(name.c_str(), value.c_str(), 1);
    }
    for (const std::string& name : start.unset) {
        unsetenv(name.c_str());
    }
    if (start.input_ended) {
        dup2(open("/dev/null", O_RDONLY), STDIN_FILENO);
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : start.arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    if (start.as_job) {
        close(job_pipe[0]);
        run_as_job(program, argv.data(), job_pipe[1]);
    }
    execv(program.c_str(), argv.data());
    _exit(127);
}

GameInPty::~GameInPty() {
    if (master_ >= 0) {
        close(master_);
    }
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool GameInPty::read_some(int timeout_ms) {
    pollfd fd{master_, POLLIN, 0};
    if (master_ < 0 || poll(&fd, 1, timeout_ms) <= 0) {
        return false;
    }
    char chunk[8192];
    const ssize_t n = read(master_, chunk, sizeof chunk);
    if (n <= 0) {
        return false;  // EIO: the game's side is closed
    }
    bytes_.append(chunk, static_cast<std::size_t>(n));
    screen_.feed(std::string_view(chunk, static_cast<std::size_t>(n)));
    return true;
}

int GameInPty::wait_for_any(std::initializer_list<std::string_view> texts,
                            std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // A text on a row some output changed since the last match: the first in the log wins.
        const std::string& log = screen_.log();
        int best = -1;
        std::size_t best_at = std::string::npos;
        std::size_t best_end = 0;
        int index = 0;
        for (const std::string_view text : texts) {
            const std::size_t at = log.find(text, mark_);
            if (at < best_at) {
                best = index;
                best_at = at;
                best_end = at + text.size();
            }
            ++index;
        }
        if (best >= 0) {
            mark_ = best_end;
            fed_at_mark_ = bytes_.size();
            return best;
        }
        // A frame that changed nothing on the prompt's row (a step on the map) still means the
        // game has answered: it waits with the cursor just after the prompt.
        if (bytes_.size() > fed_at_mark_) {
            index = 0;
            for (const std::string_view text : texts) {
                if (screen_.just_before_cursor(text)) {
                    mark_ = log.size();
                    fed_at_mark_ = bytes_.size();
                    return index;
                }
                ++index;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !read_some(static_cast<int>(left.count()))) {
            return -1;
        }
    }
}

bool GameInPty::wait_until_shown(std::string_view text, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!screen_.find(text).found()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !read_some(static_cast<int>(left.count()))) {
            return false;
        }
    }
    return true;
}

bool GameInPty::wait_until(const std::function<bool()>& shows, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!shows()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !read_some(static_cast<int>(left.count()))) {
            return false;
        }
    }
    return true;
}

bool GameInPty::wait_for_bytes(std::string_view bytes, std::size_t from) {
    return wait_until([&] { return bytes_.find(bytes, from) != std::string::npos; });
}

bool GameInPty::resize(int rows, int columns) {
    const winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0,
                       0};
    screen_.resize(rows, columns);
    return ioctl(master_, TIOCSWINSZ, &size) == 0;
}

int GameInPty::finish() {
    const int status = wait_for_exit(std::chrono::seconds(10));
    if (status == -1) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        ADD_FAILURE() << "the program did not end; it wrote:\n" << bytes_;
    }
    return status;
}

void GameInPty::read_for(std::chrono::milliseconds time) {
    const auto deadline = std::chrono::steady_clock::now() + time;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !read_some(static_cast<int>(left.count()))) {
            return;
        }
    }
}

int GameInPty::wait_for_exit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            while (read_some(0)) {
            }
            return status;
        }
        read_for(std::chrono::milliseconds(10));
    }
    return -1;
}

bool GameInPty::wait_for(std::string_view text, std::chrono::milliseconds timeout) {
    return wait_for_any({text}, timeout) == 0;
}

::testing::AssertionResult GameInPty::shows(std::string_view text) {
    if (wait_for(text)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "the game did not show \"" << text << "\"; it wrote since:\n"
           << unread() << "\n-- screen --\n"
           << screen_.text();
}

void GameInPty::send_at_once(std::string_view keys) {
    if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
        return;
    }
}

void GameInPty::send(std::string_view keys) {
    // Keys go one at a time, as typed: a key pressed while the game still draws waits in the
    // terminal, never merges with the next one into an escape sequence.
    for (const char key : keys) {
        if (write(master_, &key, 1) != 1) {
            return;
        }
    }
}

int GameInPty::hang_up() {
    while (read_some(0)) {
    }
    close(master_);
    master_ = -1;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return status;
        }
        usleep(10000);
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return -1;
}

unsigned GameInPty::local_modes() const {
    termios modes{};
    if (master_ < 0 || tcgetattr(master_, &modes) != 0) {
        return 0;
    }
    return static_cast<unsigned>(modes.c_lflag);
}

std::string GameInPty::unread() const {
    return screen_.log().substr(mark_);
}

std::string GameInPty::recent(std::size_t characters) const {
    const std::string& log = screen_.log();
    return log.substr(log.size() > characters ? log.size() - characters : 0);
}
