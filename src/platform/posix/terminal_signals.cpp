// The session's signal handlers: an ending signal gives the terminal back and goes on as it
// would have; a stop gives it back, stops, and takes it over again; a continue or a resize asks
// for a redraw. Stops, resizes and continues are let in only while the session waits.

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include "platform/posix/terminal_session_parts.h"

namespace terminal_session_parts {

namespace {

constexpr int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGSEGV,
                                  SIGBUS, SIGFPE,  SIGILL, SIGABRT, SIGTRAP, SIGSYS};
constexpr int ENDING_COUNT = sizeof ENDING_SIGNALS / sizeof ENDING_SIGNALS[0];

struct sigaction previous_actions[ENDING_COUNT] {};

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
            sigaction(signal_number, &previous_actions[i], nullptr);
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

}  // namespace

void install_handlers() {
    for (int i = 0; i < ENDING_COUNT; ++i) {
        struct sigaction previous {};
        sigaction(ENDING_SIGNALS[i], nullptr, &previous);
        if (previous.sa_handler == SIG_IGN) {
            continue;  // ignored by whoever started us: stays ignored
        }
        previous_actions[i] = previous;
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

}  // namespace terminal_session_parts
