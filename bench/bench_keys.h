#pragma once
// Keys for the benchmarks that drive the real terminal backend.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

// Standard input becomes a file holding these keys; the backend reads it as a player's keys.
inline void keys_from(std::string_view keys) {
    const int fd = memfd_create("keys", 0);
    if (write(fd, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()) ||
        lseek(fd, 0, SEEK_SET) != 0 || dup2(fd, STDIN_FILENO) < 0) {
        std::abort();
    }
    close(fd);
}
