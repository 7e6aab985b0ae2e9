// The session's input: bytes read a buffer at a time, the keys stashed over a stop first, and
// the sleeps; every wait lets in the stops, resizes and continues, and a resize or a continue
// ends it as a redraw.

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/posix/beyond_posix.h"
#include "platform/posix/terminal_session.h"
#include "platform/posix/terminal_session_parts.h"

using namespace terminal_session_parts;

namespace terminal_session_parts {

char stash[STASH_CAPACITY];
volatile std::sig_atomic_t stash_end = 0;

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

}  // namespace terminal_session_parts

namespace {

std::size_t stash_next = 0;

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

}  // namespace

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
