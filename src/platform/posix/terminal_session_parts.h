#pragma once
// What the parts of the terminal session share (terminal_session.cpp: the take-over and the
// give-back; terminal_signals.cpp: the handlers; terminal_input.cpp: the input and the sleeps):
// the session's record, and the flags and the stash that the signal handlers read and write.
// Only those three files include this.

#include <termios.h>

#include <csignal>
#include <cstddef>

namespace terminal_session_parts {

struct Session {
    bool started = false;
    int output_fd = 1;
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
    void (*show_pending)() = nullptr;
    char input[256]{};
    std::size_t input_next = 0;
    std::size_t input_end = 0;
};

extern Session session;

// Shared with the signal handlers.
extern volatile std::sig_atomic_t given_back;
// Each set before the change it records is made: a signal that lands in between gives back
// what may have changed (giving back what had not is harmless).
extern volatile std::sig_atomic_t screen_taken;   // the take-over sequence is sent
extern volatile std::sig_atomic_t modes_changed;  // key mode is applied
extern volatile std::sig_atomic_t redraw_due;
// The terminal's size is asked again only after a resize or a stop (it may change meanwhile).
extern volatile std::sig_atomic_t size_stale;

// Keys drained from the terminal before a stop, so that the shell does not read them meanwhile.
inline constexpr std::size_t STASH_CAPACITY = 4096;
extern char stash[STASH_CAPACITY];
extern volatile std::sig_atomic_t stash_end;

// Async-signal-safe. Returns the write calls made.
int write_all(int fd, const char* data, std::size_t size);
// Async-signal-safe: runs from the signal handlers as well as at exit.
void give_back_terminal();
// Async-signal-safe: the take-over again after a stop.
void take_terminal_again();
// Async-signal-safe: keys already typed stay ours across the stop.
void drain_input_into_stash();
// Catches the ending signals, the stop, the continue and the resize, and blocks the last three
// outside the waits.
void install_handlers();

}  // namespace terminal_session_parts
