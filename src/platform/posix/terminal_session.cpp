#include "platform/posix/terminal_session.h"

#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/input/terminal_keys.h"
#include "platform/posix/beyond_posix.h"
#include "platform/screen/console_front.h"

namespace {

// Entered at start and after a continue: save the title on the terminal's title stack, switch
// to the alternate screen.
constexpr char TAKE_OVER[] = "\x1b[22;0t\x1b[?1049h";
// Left at the end and before a stop: main screen back, title popped, cursor shown, colours reset.
constexpr char GIVE_BACK[] = "\x1b[?1049l\x1b[23;0t\x1b[?25h\x1b[0m";

constexpr int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGSEGV,
                                  SIGBUS, SIGFPE,  SIGILL, SIGABRT, SIGTRAP, SIGSYS};
constexpr int ENDING_COUNT = sizeof ENDING_SIGNALS / sizeof ENDING_SIGNALS[0];

constexpr std::size_t TITLE_CAPACITY = 512;
// Keys drained from the terminal before a stop, so that the shell does not read them meanwhile.
constexpr std::size_t STASH_CAPACITY = 4096;

struct Session {
    bool started = false;
    int output_fd = STDOUT_FILENO;
    bool screen = false;
    bool utf8 = false;
    bool colours = false;
    bool redirected = false;
    bool input_terminal = false;
    bool input_utf8 = false;
    bool input_ended = false;
    struct termios saved {};
    struct termios keys {};
    sigset_t waiting_mask{};  // the signal mask while waiting: resizes and continues let in
    struct sigaction previous[ENDING_COUNT] {};
    void (*show_pending)() = nullptr;
    char input[256]{};
    std::size_t input_next = 0;
    std::size_t input_end = 0;
};

Session session;

// Shared with the signal handlers.
volatile std::sig_atomic_t given_back = 0;
// Each set before the change it records is made: a signal that lands in between gives back
// what may have changed (giving back what had not is harmless).
volatile std::sig_atomic_t screen_taken = 0;   // TAKE_OVER is sent
volatile std::sig_atomic_t modes_changed = 0;  // key mode is applied
volatile std::sig_atomic_t redraw_due = 0;
// The terminal's size is asked again only after a resize or a stop (it may change meanwhile).
volatile std::sig_atomic_t size_stale = 1;
// The window title as last set, sent again after a continue. A new title is written into the
// copy the stop handler does not read, then published: the handler always sends a whole title.
struct TitleSequence {
    char bytes[TITLE_CAPACITY];
    std::size_t size;
};
TitleSequence titles[2];
volatile std::sig_atomic_t title_shown = 0;
char stash[STASH_CAPACITY];
volatile std::sig_atomic_t stash_end = 0;
std::size_t stash_next = 0;

bool locale_is_utf8() {
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr &&
           (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

bool terminal_understands_escapes() {
    const char* term = std::getenv("TERM");
    return term != nullptr && *term != '\0' && std::strcmp(term, "dumb") != 0;
}

// Async-signal-safe. Returns the write calls made.
int write_all(int fd, const char* data, std::size_t size) {
    int calls = 0;
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        ++calls;
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return calls;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return calls;
}

// Async-signal-safe: runs from the signal handlers as well as at exit.
void give_back_terminal() {
    if (given_back != 0) {
        return;
    }
    given_back = 1;
    if (modes_changed) {
        tcsetattr(STDIN_FILENO, TCSANOW, &session.saved);
    }
    if (screen_taken) {
        write_all(session.output_fd, GIVE_BACK, sizeof GIVE_BACK - 1);
    }
}

// Async-signal-safe: the take-over again after a stop.
void take_terminal_again() {
    if (modes_changed) {
        tcsetattr(STDIN_FILENO, TCSANOW, &session.keys);
    }
    if (given_back != 0 && screen_taken) {
        write_all(session.output_fd, TAKE_OVER, sizeof TAKE_OVER - 1);
        const TitleSequence& title = titles[title_shown];
        std::atomic_signal_fence(std::memory_order_acquire);
        write_all(session.output_fd, title.bytes, title.size);
    }
    given_back = 0;
    size_stale = 1;
    redraw_due = 1;
}

// Keys already typed stay ours across the stop.
void drain_input_into_stash() {
    if (!session.input_terminal) {
        return;
    }
    for (;;) {
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        const auto end = static_cast<std::size_t>(stash_end);
        if (end == STASH_CAPACITY || poll(&fd, 1, 0) != 1 || (fd.revents & POLLIN) == 0) {
            return;
        }
        const ssize_t n = ::read(STDIN_FILENO, stash + end, STASH_CAPACITY - end);
        if (n <= 0) {
            return;
        }
        stash_end = static_cast<std::sig_atomic_t>(end + static_cast<std::size_t>(n));
    }
}

void at_exit() {
    if (session.show_pending != nullptr) {
        session.show_pending();
    }
    give_back_terminal();
}

void on_ending_signal(int signal_number) {
    const int saved_errno = errno;
    // Keys typed ahead of an interrupt go with the game, as the terminal would have discarded
    // them, and are not left for the shell.
    if ((signal_number == SIGINT || signal_number == SIGQUIT) && modes_changed && given_back == 0) {
        tcflush(STDIN_FILENO, TCIFLUSH);
    }
    give_back_terminal();
    // The signal goes on as it would have without us: to the handler that was there before (a
    // sanitizer's, say) or to its default action, once this handler returns.
    for (int i = 0; i < ENDING_COUNT; ++i) {
        if (ENDING_SIGNALS[i] == signal_number) {
            sigaction(signal_number, &session.previous[i], nullptr);
        }
    }
    raise(signal_number);
    errno = saved_errno;
}

void on_stop(int) {
    const int saved_errno = errno;
    drain_input_into_stash();
    give_back_terminal();
    // Stop for real: the default action, let in now; execution carries on here at the continue.
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    struct sigaction ours {};
    sigaction(SIGTSTP, &stop, &ours);
    sigset_t only_stop;
    sigemptyset(&only_stop);
    sigaddset(&only_stop, SIGTSTP);
    raise(SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &only_stop, nullptr);
    sigaction(SIGTSTP, &ours, nullptr);
    take_terminal_again();
    errno = saved_errno;
}

void on_continue(int) {
    const int saved_errno = errno;
    take_terminal_again();
    errno = saved_errno;
}

void on_resize(int) {
    size_stale = 1;
    redraw_due = 1;
}

void handle(int signal_number, void (*handler)(int), struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, previous);
}

void install_handlers() {
    for (int i = 0; i < ENDING_COUNT; ++i) {
        struct sigaction previous {};
        sigaction(ENDING_SIGNALS[i], nullptr, &previous);
        if (previous.sa_handler == SIG_IGN) {
            continue;  // ignored by whoever started us: stays ignored
        }
        session.previous[i] = previous;
        handle(ENDING_SIGNALS[i], on_ending_signal, nullptr);
    }
    struct sigaction previous {};
    sigaction(SIGTSTP, nullptr, &previous);
    if (previous.sa_handler != SIG_IGN) {
        handle(SIGTSTP, on_stop, nullptr);
    }
    handle(SIGCONT, on_continue, nullptr);
    handle(SIGWINCH, on_resize, nullptr);
    // Stops, resizes and continues are let in only while waiting (wait_for_input), so none falls
    // between a look at the flag and the wait, and a stop never takes keys from under a read that
    // the wait has just promised them to (nor cuts a frame short).
    sigset_t blocked;
    sigemptyset(&blocked);
    for (const int signal_number : {SIGTSTP, SIGCONT, SIGWINCH}) {
        sigaddset(&blocked, signal_number);
    }
    sigprocmask(SIG_BLOCK, &blocked, &session.waiting_mask);
    for (const int signal_number : {SIGTSTP, SIGCONT, SIGWINCH}) {
        sigdelset(&session.waiting_mask, signal_number);
    }
}

void prepare_key_mode() {
    struct termios keys = session.saved;
    keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
    // NOFLSH: a stop keeps the keys typed ahead of it (the stop handler stashes them) and the
    // frame on its way to the screen; the terminal would otherwise discard both.
    keys.c_lflag |= ISIG | NOFLSH;
    keys.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;
    session.keys = keys;
}

long long now_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The stash fills only in the stop handler, which runs only during a wait.
int next_stashed_byte() {
    if (stash_next < static_cast<std::size_t>(stash_end)) {
        return static_cast<unsigned char>(stash[stash_next++]);
    }
    stash_next = 0;
    stash_end = 0;
    return -1;
}

// Until the handlers block the signals they wait for, waiting changes no signal's mask.
void keep_mask_while_waiting() {
    sigprocmask(SIG_BLOCK, nullptr, &session.waiting_mask);
}

}  // namespace

void session_start() {
    if (session.started) {
        return;
    }
    session.started = true;
    keep_mask_while_waiting();
    const bool utf8 = locale_is_utf8();
    const bool output_terminal = isatty(STDOUT_FILENO) == 1;
    session.screen = output_terminal && terminal_understands_escapes();
    session.utf8 = utf8;
    session.colours = session.screen && colours_wanted_by_environment();

    session.input_terminal =
        isatty(STDIN_FILENO) == 1 && tcgetattr(STDIN_FILENO, &session.saved) == 0;
    session.input_utf8 = session.input_terminal && utf8;
    if (session.input_terminal || session.screen) {
        install_handlers();
    }
    std::atexit(at_exit);
    if (session.screen) {
        screen_taken = 1;
        write_all(STDOUT_FILENO, TAKE_OVER, sizeof TAKE_OVER - 1);
    }
    if (session.input_terminal) {
        prepare_key_mode();
        std::atomic_signal_fence(std::memory_order_release);  // both modes are whole first
        modes_changed = 1;
        // TCSANOW keeps keys typed ahead; they answer the first read.
        tcsetattr(STDIN_FILENO, TCSANOW, &session.keys);
    }
}

void session_redirect(int fd, bool screen, bool utf8, bool colours) {
    if (!session.started) {
        std::atexit(at_exit);
    }
    session.started = true;
    keep_mask_while_waiting();
    session.redirected = true;
    session.output_fd = fd;
    session.screen = screen;
    session.utf8 = utf8;
    session.colours = colours;
}

bool session_output_is_screen() {
    return session.screen;
}

bool session_output_is_utf8() {
    return session.utf8;
}

bool session_colours() {
    return session.colours;
}

bool session_input_is_terminal() {
    return session.input_terminal;
}

bool session_input_is_utf8() {
    return session.input_utf8;
}

void session_on_exit(void (*show_pending)()) {
    session.show_pending = show_pending;
}

SessionSize session_size() {
    if (session.redirected) {
        return {25, 80};
    }
    static SessionSize known{24, 80};
    if (size_stale == 0) {
        return known;
    }
    // Marked fresh before asking: a resize that lands meanwhile marks it stale again.
    size_stale = 0;
    if (!terminal_window_size(session.output_fd, known.rows, known.columns)) {
        known = {24, 80};
    }
    return known;
}

int session_read_byte(int timeout_ms, bool redraw_ends_wait) {
    if (session.input_next < session.input_end) {
        return static_cast<unsigned char>(session.input[session.input_next++]);
    }
    if (const int stashed = next_stashed_byte(); stashed >= 0) {
        return stashed;
    }
    if (session.input_ended) {
        return BYTE_END;
    }
    const long long deadline = timeout_ms < 0 ? 0 : now_ms() + timeout_ms;
    for (;;) {
        if (redraw_ends_wait && redraw_due != 0) {
            return BYTE_REDRAW;
        }
        timespec wait{};
        timespec* wait_for = nullptr;
        if (timeout_ms >= 0) {
            const long long left = deadline - now_ms();
            wait = left > 0 ? timespec{static_cast<time_t>(left / 1000), (left % 1000) * 1000000L}
                            : timespec{0, 0};
            wait_for = &wait;
        }
        const int ready = wait_for_input(STDIN_FILENO, wait_for, session.waiting_mask);
        if (ready < 0 && errno == EINTR) {
            if (const int stashed = next_stashed_byte(); stashed >= 0) {
                return stashed;
            }
            continue;
        }
        if (ready == 0) {
            return BYTE_TIMEOUT;
        }
        const ssize_t n = ::read(STDIN_FILENO, session.input, sizeof session.input);
        if (n > 0) {
            session.input_next = 1;
            session.input_end = static_cast<std::size_t>(n);
            return static_cast<unsigned char>(session.input[0]);
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        session.input_ended = true;  // 0 at end of a pipe, EIO from a terminal that has gone
        return BYTE_END;
    }
}

bool session_take_redraw() {
    const bool due = redraw_due != 0;
    redraw_due = 0;
    return due;
}

int session_sleep(int milliseconds) {
    const long long deadline = now_ms() + milliseconds;
    for (;;) {
        const long long left = deadline - now_ms();
        if (redraw_due != 0) {
            if (left <= 0) {
                return 0;  // a redraw that fell due just now waits for the next read
            }
            redraw_due = 0;
            return static_cast<int>(left);
        }
        if (left <= 0) {
            return 0;
        }
        // The waiting mask is applied in the same call as the wait, so a resize that lands after
        // the look at the flag ends the wait instead of waiting for it.
        const timespec wait{static_cast<time_t>(left / 1000), (left % 1000) * 1000000L};
        if (wait_for_input(-1, &wait, session.waiting_mask) == 0) {
            return 0;
        }
    }
}

void session_set_title(std::string_view title) {
    const std::string_view kept = title.substr(0, TITLE_CAPACITY - 6);
    const int next = 1 - title_shown;
    TitleSequence& sequence = titles[next];
    std::memcpy(sequence.bytes, "\x1b]0;", 4);
    std::memcpy(sequence.bytes + 4, kept.data(), kept.size());
    sequence.bytes[4 + kept.size()] = '\x07';
    sequence.size = kept.size() + 5;
    std::atomic_signal_fence(std::memory_order_release);
    title_shown = next;
    if (session.screen) {
        write_all(session.output_fd, sequence.bytes, sequence.size);
    }
}

int session_write(std::string_view bytes) {
    return write_all(session.output_fd, bytes.data(), bytes.size());
}

void session_end_of_input() {
    std::exit(0);
}
