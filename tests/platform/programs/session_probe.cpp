// The terminal session with a signal landing at the worst moment, for the pseudo-terminal tests.
// The session's waits and copies go through the wrappers below (the program is linked with
// --wrap for them), which let the signal land just before the wait or halfway through the copy.
//   "sleep": a resize lands just before a 10 s sleep begins to wait; writes "left=N by=CALL", the
//            milliseconds the sleep still had when it ended and the call that waited (ppoll or
//            pselect).
//   "title": with the window named "Old", a stop lands halfway through the copy of a new name,
//            "New title"; writes "named" once the window has it, waits a moment and writes
//            "continued".
//   "interrupt": Ctrl-C lands just as the session's switch to key mode has been made, before
//            the call that made it has returned.

#include <poll.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <ctime>
#include <string>

#include "platform/posix/terminal_session.h"

namespace {

bool resize_before_wait = false;
const char* waited_by = "nothing";
bool interrupt_after_key_mode = false;
const void* stop_in_copy_of = nullptr;

void land_resize(const char* call) {
    if (resize_before_wait) {
        resize_before_wait = false;
        waited_by = call;
        kill(getpid(), SIGWINCH);
    }
}

// Copies `size` bytes with `copy`, a stop raised halfway when they are the watched ones.
template <typename Copy>
void* copy_with_stop(void* to, const void* from, std::size_t size, Copy copy) {
    if (from != stop_in_copy_of || size < 2) {
        return copy(to, from, size);
    }
    stop_in_copy_of = nullptr;
    const std::size_t half = size / 2;
    copy(to, from, half);
    raise(SIGTSTP);
    copy(static_cast<char*>(to) + half, static_cast<const char*>(from) + half, size - half);
    return to;
}

}  // namespace

extern "C" {

int __real_ppoll(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t* mask);
int __real_pselect(int count, fd_set* read, fd_set* write, fd_set* error, const timespec* timeout,
                   const sigset_t* mask);
int __real_tcsetattr(int fd, int when, const termios* modes);
int __real_nanosleep(const timespec* request, timespec* left);
void* __real_memcpy(void* to, const void* from, std::size_t size);

int __wrap_ppoll(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t* mask) {
    if (count == 0) {
        land_resize("ppoll");
    }
    return __real_ppoll(fds, count, timeout, mask);
}

int __wrap_pselect(int count, fd_set* read, fd_set* write, fd_set* error, const timespec* timeout,
                   const sigset_t* mask) {
    if (count == 0) {
        land_resize("pselect");
    }
    return __real_pselect(count, read, write, error, timeout, mask);
}

int __wrap_nanosleep(const timespec* request, timespec* left) {
    land_resize("nanosleep");
    return __real_nanosleep(request, left);
}

int __wrap_tcsetattr(int fd, int when, const termios* modes) {
    const int result = __real_tcsetattr(fd, when, modes);
    if (interrupt_after_key_mode && (modes->c_lflag & ECHO) == 0) {
        interrupt_after_key_mode = false;
        raise(SIGINT);
    }
    return result;
}

void* __wrap_memcpy(void* to, const void* from, std::size_t size) {
    return copy_with_stop(to, from, size, __real_memcpy);
}

// clang's AddressSanitizer turns the copies of instrumented code into calls of its own copy.
#if defined(SARNWICK_WRAP_ASAN_MEMCPY)
void* __real___asan_memcpy(void* to, const void* from, std::size_t size);

void* __wrap___asan_memcpy(void* to, const void* from, std::size_t size) {
    return copy_with_stop(to, from, size, __real___asan_memcpy);
}
#endif
}

int main(int argc, char** argv) {
    const std::string moment = argc > 1 ? argv[1] : "";
    interrupt_after_key_mode = moment == "interrupt";
    session_start();
    if (moment == "sleep") {
        resize_before_wait = true;
        const int left = session_sleep(10000);
        session_write("left=" + std::to_string(left) + " by=" + waited_by + "\n");
    } else if (moment == "title") {
        session_set_title("Old");
        const std::string title = "New title";
        stop_in_copy_of = title.data();
        session_set_title(title);
        session_write("named\n");
        session_sleep(10);
        session_write("continued\n");
    }
    return 0;
}
