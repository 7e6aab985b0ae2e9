#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/posix/save_folder.h"

namespace {

// Permission bits for a slot that had no file before (the user's umask applies).
constexpr mode_t NEW_FILE_MODE = 0644;
// A fresh temporary name colliding with names already there is a matter of chance, or of someone
// filling the folder with guesses; either way, this many tries end it.
constexpr int TEMPORARY_NAME_TRIES = 64;

bool write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string folder_of(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// Makes the rename itself durable; a folder that cannot be synced still holds the new file.
void sync_folder_of(const std::string& path) {
    const int fd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A name no save has used: the slot's name, random letters and ".tmp".
bool fresh_temporary_name(const std::string& path, std::string& name) {
    unsigned char random[9];
    if (::getentropy(random, sizeof random) != 0) {
        return false;
    }
    static constexpr char letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_";
    name = path + ".";
    for (const unsigned char r : random) {
        name += letters[r % 64];
    }
    name += ".tmp";
    return true;
}

// Creates the temporary file: exclusively (so nothing already at the name is used or followed,
// not even a symbolic link) and closed on exec. -1 when no name could be had.
int create_temporary(const std::string& path, std::string& name) {
    for (int attempt = 0; attempt < TEMPORARY_NAME_TRIES; ++attempt) {
        if (!fresh_temporary_name(path, name)) {
            return -1;
        }
        const int fd =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                   NEW_FILE_MODE);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// The permission bits of the regular file at `path`, for the file that replaces it, with reading
// by its owner added (a save its owner cannot read back is no save); -1 when there is none (a
// symbolic link there is replaced, not followed).
int kept_mode(const std::string& path) {
    struct stat old {};
    if (::lstat(path.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) {
        return -1;
    }
    return static_cast<int>((old.st_mode & 0777) | S_IRUSR);
}

}  // namespace

SaveFileRead read_save_file(const std::string& slot, std::string& text, std::size_t max_bytes) {
    const std::string path = save_slot_file(slot);
    if (path.empty()) {
        return SaveFileRead::MISSING;
    }
    // Non-blocking, so that opening a FIFO with no writer returns at once instead of waiting.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT || errno == ENOTDIR ? SaveFileRead::MISSING
                                                   : SaveFileRead::UNREADABLE;
    }
    struct stat file {};
    if (::fstat(fd, &file) != 0) {
        ::close(fd);
        return SaveFileRead::UNREADABLE;
    }
    if (!S_ISREG(file.st_mode)) {
        ::close(fd);
        return SaveFileRead::DAMAGED;
    }
    text.clear();
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ::close(fd);
            return SaveFileRead::UNREADABLE;
        }
        if (n == 0) {
            break;
        }
        if (text.size() + static_cast<std::size_t>(n) > max_bytes) {
            ::close(fd);
            return SaveFileRead::DAMAGED;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return SaveFileRead::LOADED;
}

bool write_save_file(const std::string& slot, const std::string& text) {
    const std::string path = save_slot_file(slot);
    if (path.empty() || !make_save_folder()) {
        return false;
    }
    const int mode = kept_mode(path);
    std::string temporary;
    const int fd = create_temporary(path, temporary);
    if (fd < 0) {
        return false;
    }
    bool written = (mode < 0 || ::fchmod(fd, static_cast<mode_t>(mode)) == 0) &&
                   write_all(fd, text) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    sync_folder_of(path);
    return true;
}
