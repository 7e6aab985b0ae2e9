#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>

#include "platform/posix/beyond_posix.h"
#include "platform/posix/save_folder.h"

// A save goes to a temporary file of a fresh name beside the slot (created exclusively, never
// through a symbolic link, closed on exec), takes the permission bits of the file it replaces, is
// flushed to disk, and only then is renamed over the old file; the folder is synced last. Two
// saves at once each write their own temporary file. A slot without its owner's write bit is
// read-only, whoever runs the game. Each save removes the temporary files of the slot's own that
// saves killed part-way left (plain files of its temporary names, untouched for ten minutes).

namespace {

// Permission bits for a slot that had no file before (the user's umask applies).
constexpr mode_t NEW_FILE_MODE = 0644;
// A fresh temporary name colliding with names already there is a matter of chance, or of someone
// filling the folder with guesses; either way, this many tries end it.
constexpr int TEMPORARY_NAME_TRIES = 64;
// A temporary name is the slot's name, a dot, this many of the letters below and ".tmp".
constexpr std::size_t TEMPORARY_LETTER_COUNT = 9;
constexpr std::string_view TEMPORARY_LETTERS =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_";
constexpr std::string_view TEMPORARY_END = ".tmp";
// A temporary file last written longer ago than this belongs to no save still running: a save
// writes its file in well under a second, and one killed part-way leaves it behind.
constexpr time_t STALE_TEMPORARY_SECONDS = 10 * 60;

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
    unsigned char random[TEMPORARY_LETTER_COUNT];
    if (!system_random_bytes(random, sizeof random)) {
        return false;
    }
    static_assert(TEMPORARY_LETTERS.size() == 64);
    name = path + ".";
    for (const unsigned char r : random) {
        name += TEMPORARY_LETTERS[r % 64];
    }
    name += TEMPORARY_END;
    return true;
}

// Whether a name in the save folder is one that fresh_temporary_name gives for the slot.
bool is_temporary_name_of(std::string_view name, std::string_view slot) {
    if (name.size() != slot.size() + 1 + TEMPORARY_LETTER_COUNT + TEMPORARY_END.size() ||
        !name.starts_with(slot) || name[slot.size()] != '.' || !name.ends_with(TEMPORARY_END)) {
        return false;
    }
    const std::string_view letters = name.substr(slot.size() + 1, TEMPORARY_LETTER_COUNT);
    return letters.find_first_not_of(TEMPORARY_LETTERS) == std::string_view::npos;
}

// Removes the temporary files that saves of this slot killed part-way left behind: plain files
// of the slot's own temporary names, last written more than STALE_TEMPORARY_SECONDS before `now`.
// `now` is the file system's time of a file just written, so a folder served by a machine whose
// clock differs is judged by that machine's clock. A link, a folder or any other kind of entry
// at such a name, and every other name, is left as it is; nothing is followed.
void remove_stale_temporaries(const std::string& path, time_t now) {
    const auto slash = path.rfind('/');
    const std::string slot = slash == std::string::npos ? path : path.substr(slash + 1);
    const int folder = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        return;
    }
    DIR* entries = ::fdopendir(folder);
    if (entries == nullptr) {
        ::close(folder);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        struct stat status {};
        if (is_temporary_name_of(entry->d_name, slot) &&
            ::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode) && now - status.st_mtime > STALE_TEMPORARY_SECONDS) {
            ::unlinkat(folder, entry->d_name, 0);
        }
    }
    ::closedir(entries);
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
// symbolic link there is replaced, not followed). A file without its owner's write bit is one the
// player protected: the bits say so whoever runs the game, root included.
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
    if (mode >= 0 && (mode & S_IWUSR) == 0) {
        return false;
    }
    std::string temporary;
    const int fd = create_temporary(path, temporary);
    if (fd < 0) {
        return false;
    }
    struct stat fresh {};
    if (::fstat(fd, &fresh) == 0) {
        remove_stale_temporaries(path, fresh.st_mtime);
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
