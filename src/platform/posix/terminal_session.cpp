// The session's take-over and give-back of the terminal (modes, alternate screen, title), its
// answers about the terminal, and its output.

#include "platform/posix/terminal_session.h"

#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/posix/beyond_posix.h"
#include "platform/posix/terminal_session_parts.h"
#include "platform/screen/console_front.h"

using namespace terminal_session_parts;

namespace terminal_session_parts {

Session session;
volatile std::sig_atomic_t given_back = 0;
volatile std::sig_atomic_t screen_taken = 0;
volatile std::sig_atomic_t modes_changed = 0;
volatile std::sig_atomic_t redraw_due = 0;
volatile std::sig_atomic_t size_stale = 1;

}  // namespace terminal_session_parts

namespace {

// Entered at start and after a continue: save the title on the terminal's title stack, switch
// to the alternate screen.
constexpr char TAKE_OVER[] = "\x1b[22;0t\x1b[?1049h";
// Left at the end and before a stop: main screen back, title popped, cursor shown, colours reset.
constexpr char GIVE_BACK[] = "\x1b[?1049l\x1b[23;0t\x1b[?25h\x1b[0m";

constexpr std::size_t TITLE_CAPACITY = 512;

// The window title as last set, sent again after a continue. A new title is written into the
// copy the stop handler does not read, then published: the handler always sends a whole title.
struct TitleSequence {
    char bytes[TITLE_CAPACITY];
    std::size_t size;
};
TitleSequence titles[2];
volatile std::sig_atomic_t title_shown = 0;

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

void at_exit() {
    if (session.show_pending != nullptr) {
        session.show_pending();
    }
    give_back_terminal();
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

// Until the handlers block the signals they wait for, waiting changes no signal's mask.
void keep_mask_while_waiting() {
    sigprocmask(SIG_BLOCK, nullptr, &session.waiting_mask);
}

}  // namespace

namespace terminal_session_parts {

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

}  // namespace terminal_session_parts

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
