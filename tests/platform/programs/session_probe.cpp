// The terminal session with a signal landing at the worst moment, for the pseudo-terminal tests.
// The session's waits and copies go through the wrappers below (the program is linked with
// --wrap for them), which let the signal land just before the wait or halfway through the copy.
//   "sleep": a resize lands just before a 10 s sleep begins to wait; writes "left=N", the
//            milliseconds the sleep still had when it ended.
//   "title": with the window named "Old", a stop lands halfway through the copy of a new name,
//            "New title"; writes "named" once the window has it, waits a moment and writes
//            "continued".
//   "interrupt": Ctrl-C lands just as the session's switch to key mode has been made, before
//            the call that made it has returned.

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <ctime>
#include <string>

#include "platform/posix/terminal_session.h"

namespace {

bool resize_before_wait = false;
bool interrupt_after_key_mode = false;
const void* stop_in_copy_of = nullptr;

void land_resize() {
    if (resize_before_wait) {
        resize_before_wait = false;
        kill(getpid(), SIGWINCH);
    }
}

}  // namespace

extern "C" {

int __real_ppoll(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t* mask);
int __real_tcsetattr(int fd, int when, const termios* modes);
int __real_nanosleep(const timespec* request, timespec* left);
void* __real_memcpy(void* to, const void* from, std::size_t size);

int __wrap_ppoll(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t* mask) {
    if (count == 0) {
        land_resize();
    }
    return __real_ppoll(fds, count, timeout, mask);
}

int __wrap_nanosleep(const timespec* request, timespec* left) {
    land_resize();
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
    if (from != stop_in_copy_of || size < 2) {
        return __real_memcpy(to, from, size);
    }
    stop_in_copy_of = nullptr;
    const std::size_t half = size / 2;
    __real_memcpy(to, from, half);
    raise(SIGTSTP);
    __real_memcpy(static_cast<char*>(to) + half, static_cast<const char*>(from) + half,
                  size - half);
    return to;
}
}

int main(int argc, char** argv) {
    const std::string moment = argc > 1 ? argv[1] : "";
    interrupt_after_key_mode = moment == "interrupt";
    session_start();
    if (moment == "sleep") {
        resize_before_wait = true;
        const int left = session_sleep(10000);
        session_write("left=" + std::to_string(left) + "\n");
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
