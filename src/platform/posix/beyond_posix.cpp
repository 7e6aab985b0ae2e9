/*
 * Four independent questions to the system, each with its variant picked by the preprocessor, so a
 * build holds one body per function. They share no state and report failure through the return
 * value alone: -1 with errno set, false, or an empty string. Temporary save names and the choice
 * of the game's folders rest on the answers.
 */
#include "platform/posix/beyond_posix.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#if defined(SARNWICK_HAVE_PPOLL)
#include <poll.h>
#else
#include <sys/select.h>
#endif

#if defined(__APPLE__)
#include <mach-o/dyld.h>

#include <cstdint>
#include <vector>
#elif defined(__FreeBSD__)
// sysctl.h wants types.h before it.
#include <sys/types.h>

#include <sys/sysctl.h>

#include <climits>
#endif

int wait_for_input(int fd, const timespec* timeout, const sigset_t& mask) {
#if defined(SARNWICK_HAVE_PPOLL)
    pollfd wanted{fd, POLLIN, 0};
    const int ready =
        fd < 0 ? ppoll(nullptr, 0, timeout, &mask) : ppoll(&wanted, 1, timeout, &mask);
    return ready > 0 ? 1 : ready;
#else
    // An fd_set has room for descriptors 0 to FD_SETSIZE - 1, and FD_SET past that would write
    // outside it. With a limit of 1024, descriptor 1023 passes and 1024 is refused.
    if (fd >= FD_SETSIZE) {
        errno = EINVAL;
        return -1;
    }
    fd_set readable;
    FD_ZERO(&readable);
    if (fd >= 0) {
        FD_SET(fd, &readable);
    }
    // select reports a descriptor at its end or in error as readable, as poll does with POLLIN.
    const int ready = pselect(fd < 0 ? 0 : fd + 1, fd < 0 ? nullptr : &readable, nullptr, nullptr,
                              timeout, &mask);
    return ready > 0 ? 1 : ready;
#endif
}

bool system_random_bytes(void* buffer, std::size_t size) {
#if defined(SARNWICK_HAVE_GETENTROPY)
    return ::getentropy(buffer, size) == 0;
#else
    const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return false;
    }
    auto* next = static_cast<unsigned char*>(buffer);
    std::size_t left = size;
    // A read may give fewer bytes than asked, so each round continues where the last stopped: of 9
    // wanted, 4 read leave `next` 4 further on and `left` at 5.
    while (left > 0) {
        const ssize_t n = ::read(fd, next, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        next += n;
        left -= static_cast<std::size_t>(n);
    }
    ::close(fd);
    return left == 0;
#endif
}

bool terminal_window_size(int fd, int& rows, int& columns) {
#if defined(TIOCGWINSZ)
    winsize size{};
    // On failure `rows` and `columns` keep the caller's values.
    if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
        return false;
    }
    rows = size.ws_row;
    columns = size.ws_col;
    return true;
#else
    (void)fd;
    (void)rows;
    (void)columns;
    return false;
#endif
}

std::string own_program_path() {
    std::error_code error;
#if defined(__APPLE__)
    std::uint32_t size = 0;
    // With no buffer this call only stores the needed length in `size`, which the second call then
    // fills.
    _NSGetExecutablePath(nullptr, &size);
    std::vector<char> path(size + 1, '\0');
    if (_NSGetExecutablePath(path.data(), &size) != 0) {
        return "";
    }
    // The path the program was started by, which may go through links and "..".
    const std::filesystem::path program = std::filesystem::canonical(path.data(), error);
#elif defined(__FreeBSD__)
    int request[] = {CTL_KERN, KERN_PROC, KERN_PROC_PATHNAME, -1};
    char path[PATH_MAX]{};
    std::size_t size = sizeof path;
    if (::sysctl(request, 4, path, &size, nullptr, 0) != 0) {
        return "";
    }
    const std::filesystem::path program = std::filesystem::canonical(path, error);
#else
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
#endif
    // The filesystem calls above report failure in `error` instead of throwing, so an unresolvable
    // path ends as an empty string.
    return error ? "" : program.string();
}
