// Preloaded into the real game by the play-through tests: every sleep of the process (a wait on
// nothing but the clock) is cut to a hundredth, so the story's pacing stays in order but the run
// takes seconds, not minutes. The game itself knows nothing of it.
#include <dlfcn.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <sys/select.h>
#include <time.h>

namespace {

constexpr long long FACTOR = 100;
constexpr long long NS_PER_S = 1000000000LL;

long long nanoseconds(const timespec& t) {
    return static_cast<long long>(t.tv_sec) * NS_PER_S + t.tv_nsec;
}

timespec from_nanoseconds(long long ns) {
    return timespec{static_cast<time_t>(ns / NS_PER_S), static_cast<long>(ns % NS_PER_S)};
}

// A request the C library would refuse goes to it unchanged, so the caller gets its EINVAL.
bool valid(const timespec* t) {
    return t != nullptr && t->tv_sec >= 0 && t->tv_nsec >= 0 && t->tv_nsec < NS_PER_S;
}

// Sleeps a hundredth of the request. When a signal cuts the sleep short, the time left is given
// back at full scale: a caller that sleeps again for "the rest" is shortened only once.
template <typename Sleep>
int shortened_sleep(const timespec* request, timespec* remaining, Sleep sleep) {
    const timespec shorter = from_nanoseconds(nanoseconds(*request) / FACTOR);
    timespec left{};
    const int result = sleep(&shorter, &left);
    if (remaining != nullptr && (result == EINTR || (result == -1 && errno == EINTR))) {
        *remaining = from_nanoseconds(nanoseconds(left) * FACTOR);
    }
    return result;
}

}  // namespace

extern "C" int nanosleep(const timespec* request, timespec* remaining) {
    using Real = int (*)(const timespec*, timespec*);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "nanosleep"));
    if (!valid(request)) {
        return real(request, remaining);
    }
    return shortened_sleep(request, remaining,
                           [](const timespec* t, timespec* left) { return real(t, left); });
}

// Returns an error number instead of setting errno, as the C library's does.
extern "C" int clock_nanosleep(clockid_t clock, int flags, const timespec* request,
                               timespec* remaining) {
    using Real = int (*)(clockid_t, int, const timespec*, timespec*);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "clock_nanosleep"));
    if ((flags & TIMER_ABSTIME) != 0 || !valid(request)) {
        return real(clock, flags, request, remaining);
    }
    return shortened_sleep(request, remaining, [clock, flags](const timespec* t, timespec* left) {
        return real(clock, flags, t, left);
    });
}

// A wait on no descriptors is a sleep; a wait on input (the Esc timeout among them) is left as is.
extern "C" int ppoll(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t* mask) {
    using Real = int (*)(pollfd*, nfds_t, const timespec*, const sigset_t*);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "ppoll"));
    if (count != 0 || !valid(timeout)) {
        return real(fds, count, timeout, mask);
    }
    const timespec shorter = from_nanoseconds(nanoseconds(*timeout) / FACTOR);
    return real(fds, count, &shorter, mask);
}

// The same for the wait the game makes where ppoll is missing.
extern "C" int pselect(int count, fd_set* read, fd_set* write, fd_set* error,
                       const timespec* timeout, const sigset_t* mask) {
    using Real = int (*)(int, fd_set*, fd_set*, fd_set*, const timespec*, const sigset_t*);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "pselect"));
    if (count != 0 || !valid(timeout)) {
        return real(count, read, write, error, timeout, mask);
    }
    const timespec shorter = from_nanoseconds(nanoseconds(*timeout) / FACTOR);
    return real(count, read, write, error, &shorter, mask);
}
