/*
 * Holds one armed step, which the wrapped write() runs before passing its unchanged arguments to
 * the real one.
 */
#include "interleaved_write.h"

#include <sys/types.h>

#include <cstddef>
#include <utility>

extern "C" ssize_t __real_write(int fd, const void* data, std::size_t size);
extern "C" ssize_t __wrap_write(int fd, const void* data, std::size_t size);

namespace {

std::function<void()> pending_step;

}  // namespace

void run_before_next_write(std::function<void()> step) {
    pending_step = std::move(step);
}

extern "C" ssize_t __wrap_write(int fd, const void* data, std::size_t size) {
    if (pending_step) {
        const std::function<void()> step = std::move(pending_step);
        // A moved-from function may still hold a target; clearing it first lets writes inside the
        // step go straight through.
        pending_step = nullptr;
        step();
    }
    return __real_write(fd, data, size);
}
