#include "platform/posix/terminal_session.h"

#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/posix/terminal_output.h"
#include "platform/posix/terminal_writer.h"

namespace {

// Entered at start: save the title on the terminal's title stack, switch to the alternate screen.
constexpr std::string_view TAKE_OVER = "\x1b[22;0t\x1b[?1049h";
// Left at the end: main screen back, title popped, cursor shown, colours reset.
constexpr char GIVE_BACK[] = "\x1b[?1049l\x1b[23;0t\x1b[?25h\x1b[0m";

constexpr int HANDLED_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGSEGV,
                                   SIGBUS, SIGFPE,  SIGILL, SIGABRT, SIGTRAP, SIGSYS};
constexpr int SIGNAL_COUNT = sizeof HANDLED_SIGNALS / sizeof HANDLED_SIGNALS[0];

enum class Mode { UNCHANGED, KEYS, LINES };

struct Session {
    bool started = false;
    bool redirected = false;  // output sent elsewhere by terminal_output_to
    bool input_terminal = false;
    bool input_utf8 = false;
    bool screen_taken = false;  // TAKE_OVER was sent
    struct termios saved {};
    struct termios keys {};
    struct termios lines {};
    Mode mode = Mode::UNCHANGED;
    struct sigaction previous[SIGNAL_COUNT] {};
};

Session session;
volatile std::sig_atomic_t restored = 0;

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

bool colours_wanted() {
    const char* no_color = std::getenv("NO_COLOR");
    return no_color == nullptr || *no_color == '\0';
}

void write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// Async-signal-safe: runs from the signal handlers as well as at exit.
void give_back_terminal() {
    if (restored != 0) {
        return;
    }
    restored = 1;
    if (session.mode != Mode::UNCHANGED) {
        tcsetattr(STDIN_FILENO, TCSANOW, &session.saved);
    }
    if (session.screen_taken) {
        write_all(STDOUT_FILENO, GIVE_BACK, sizeof GIVE_BACK - 1);
    }
}

void at_exit() {
    writer_flush();
    give_back_terminal();
}

void on_signal(int signal_number) {
    const int saved_errno = errno;
    give_back_terminal();
    // The signal goes on as it would have without us: to the handler that was there before (a
    // sanitizer's, say) or to its default action, once this handler returns.
    for (int i = 0; i < SIGNAL_COUNT; ++i) {
        if (HANDLED_SIGNALS[i] == signal_number) {
            sigaction(signal_number, &session.previous[i], nullptr);
        }
    }
    raise(signal_number);
    errno = saved_errno;
}

void install_handlers() {
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < SIGNAL_COUNT; ++i) {
        struct sigaction previous {};
        sigaction(HANDLED_SIGNALS[i], nullptr, &previous);
        if (previous.sa_handler == SIG_IGN) {
            continue;  // ignored by whoever started us: stays ignored
        }
        session.previous[i] = previous;
        sigaction(HANDLED_SIGNALS[i], &action, nullptr);
    }
}

void prepare_modes() {
    struct termios keys = session.saved;
    keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
    keys.c_lflag |= ISIG;
    keys.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;
    keys.c_cc[VSUSP] = _POSIX_VDISABLE;  // the console has no suspend: Ctrl-Z is a key
    session.keys = keys;

    struct termios lines = session.saved;
    lines.c_lflag |= ICANON | ECHO | ECHOE | ECHOK | ISIG;
    lines.c_iflag |= ICRNL;
    lines.c_iflag &= ~static_cast<tcflag_t>(INLCR | IGNCR);
    lines.c_cc[VSUSP] = _POSIX_VDISABLE;
    session.lines = lines;
}

void switch_mode(Mode mode) {
    if (!session.input_terminal || session.mode == mode) {
        return;
    }
    // TCSANOW keeps keys typed ahead; they answer the next read.
    tcsetattr(STDIN_FILENO, TCSANOW, mode == Mode::KEYS ? &session.keys : &session.lines);
    session.mode = mode;
}

}  // namespace

void terminal_output_to(int fd, TerminalEncoding encoding) {
    session.started = true;
    session.redirected = true;
    session.input_terminal = false;
    writer_configure(fd, encoding);
    std::atexit(writer_flush);
}

void session_start() {
    if (session.started) {
        return;
    }
    session.started = true;
    const bool utf8 = locale_is_utf8();
    const bool output_terminal = isatty(STDOUT_FILENO) == 1;
    const bool escapes = output_terminal && terminal_understands_escapes();
    writer_configure(STDOUT_FILENO, {escapes, escapes && colours_wanted(), utf8});

    session.input_terminal =
        isatty(STDIN_FILENO) == 1 && tcgetattr(STDIN_FILENO, &session.saved) == 0;
    session.input_utf8 = session.input_terminal && utf8;
    if (session.input_terminal) {
        prepare_modes();
    }
    if (session.input_terminal || escapes) {
        install_handlers();
        std::atexit(at_exit);
    } else {
        std::atexit(writer_flush);
    }
    if (escapes) {
        session.screen_taken = true;
        write_all(STDOUT_FILENO, TAKE_OVER.data(), TAKE_OVER.size());
    }
    switch_mode(Mode::KEYS);
}

bool session_input_is_terminal() {
    return session.input_terminal;
}

bool session_input_is_utf8() {
    return session.input_utf8;
}

void session_key_mode() {
    switch_mode(Mode::KEYS);
}

void session_line_mode() {
    switch_mode(Mode::LINES);
}

void session_end_of_input() {
    std::exit(0);
}
