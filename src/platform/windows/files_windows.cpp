#include <windows.h>

#include <string>

#include "platform/files.h"
#include "platform/locations/locations.h"
#include "platform/windows/wide_text.h"

// As on POSIX, a save goes to a temporary file beside the slot, flushed, then moved over the old
// file; a slot with the read-only attribute is refused, and the temporary files saves killed
// part-way left are removed.

namespace {

// Fresh temporary names tried before a save gives up.
constexpr int TEMPORARY_ATTEMPTS = 16;
// A temporary file last written longer ago than this belongs to no save still running: a save
// writes its file in well under a second, and one killed part-way leaves it behind. In the
// file times' units of 100 ns.
constexpr unsigned long long STALE_TEMPORARY_AGE = 10ull * 60 * 10'000'000;

// The slot's file in the save folder, in UTF-16; empty when there is no save folder or the path
// is not UTF-8.
std::wstring slot_file(const std::string& slot) {
    const std::string path = save_file_path(platform_locations(), slot);
    return path.empty() ? std::wstring() : wide_text(path);
}

bool is_folder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Creates the save folder and any folder missing above it (a folder that exists is left as it
// is); true when the folder is there afterwards. Under %APPDATA% it is the player's own.
bool make_save_folder() {
    const std::string& folder = platform_locations().save_dir;
    if (folder.empty()) {
        return false;
    }
    const std::wstring wide = wide_text(folder);
    if (wide.empty()) {
        return false;
    }
    // Each folder on the way down; the drive and the folders that exist refuse, and that is
    // all right.
    for (std::size_t end = 1; end <= wide.size(); ++end) {
        if (end == wide.size() || wide[end] == L'\\' || wide[end] == L'/') {
            CreateDirectoryW(wide.substr(0, end).c_str(), nullptr);
        }
    }
    return is_folder(wide);
}

// A plain file on a disk: not a folder, a device (CON, NUL, COM1), a pipe or a link's target.
bool is_regular_file(HANDLE file) {
    if (GetFileType(file) != FILE_TYPE_DISK) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    return GetFileInformationByHandle(file, &info) != 0 &&
           (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
}

bool write_all(HANDLE file, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const std::size_t left = text.size() - done;
        const auto chunk = static_cast<DWORD>(left > (1u << 30) ? (1u << 30) : left);
        DWORD written = 0;
        if (WriteFile(file, text.data() + done, chunk, &written, nullptr) == 0 || written == 0) {
            return false;
        }
        done += written;
    }
    return true;
}

// A name beside the slot that no one else has: process, time and a count, created exclusively.
HANDLE create_temporary(const std::wstring& slot, std::wstring& temporary) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < TEMPORARY_ATTEMPTS; ++attempt) {
        wchar_t suffix[64];
        swprintf(suffix, sizeof suffix / sizeof suffix[0], L".%lx%llx%x.tmp", GetCurrentProcessId(),
                 static_cast<unsigned long long>(GetTickCount64()), ++counter);
        temporary = slot + suffix;
        // CREATE_NEW never opens what is there (a file, a link, a folder); the handle is not
        // inherited by any program started later.
        const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            return file;
        }
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) {
            return INVALID_HANDLE_VALUE;
        }
    }
    return INVALID_HANDLE_VALUE;
}

// Whether a name in the save folder is one that create_temporary gives for the slot: the slot's
// name, a dot, lower-case hexadecimal digits and ".tmp".
bool is_temporary_name_of(const std::wstring& name, const std::wstring& slot) {
    const std::wstring end = L".tmp";
    if (name.size() < slot.size() + 2 + end.size() || name.compare(0, slot.size(), slot) != 0 ||
        name[slot.size()] != L'.' || name.compare(name.size() - end.size(), end.size(), end) != 0) {
        return false;
    }
    const std::wstring digits =
        name.substr(slot.size() + 1, name.size() - slot.size() - 1 - end.size());
    return digits.find_first_not_of(L"0123456789abcdef") == std::wstring::npos;
}

unsigned long long ticks_of(const FILETIME& time) {
    return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// Removes the temporary files that saves of this slot killed part-way left behind: plain files
// of the slot's own temporary names, last written more than STALE_TEMPORARY_AGE before `now`
// (the file system's time of a file just written). A folder, a link or a junction at such a name,
// and every other name, is left as it is; deleting a name never reaches what a link points to.
void remove_stale_temporaries(const std::wstring& slot_path, const FILETIME& now) {
    const auto separator = slot_path.find_last_of(L"\\/");
    const std::wstring folder =
        separator == std::wstring::npos ? L"" : slot_path.substr(0, separator + 1);
    const std::wstring slot =
        separator == std::wstring::npos ? slot_path : slot_path.substr(separator + 1);
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileExW((slot_path + L".*.tmp").c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const bool plain = (found.dwFileAttributes &
                            (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
        if (plain && is_temporary_name_of(found.cFileName, slot) &&
            ticks_of(now) > ticks_of(found.ftLastWriteTime) + STALE_TEMPORARY_AGE) {
            DeleteFileW((folder + found.cFileName).c_str());
        }
    } while (FindNextFileW(search, &found) != 0);
    FindClose(search);
}

}  // namespace

SaveFileRead read_save_file(const std::string& slot, std::string& text, std::size_t max_bytes) {
    const std::wstring wide = slot_file(slot);
    if (wide.empty()) {
        return SaveFileRead::MISSING;
    }
    // Opening never waits: a pipe's name opens at once or not at all; the type check refuses it.
    const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            return SaveFileRead::MISSING;
        }
        // A folder opens only for its own kind of access: refused here, it cannot be a save.
        return is_folder(wide) ? SaveFileRead::DAMAGED : SaveFileRead::UNREADABLE;
    }
    if (!is_regular_file(file)) {
        CloseHandle(file);
        return SaveFileRead::DAMAGED;
    }
    text.clear();
    char buffer[8192];
    for (;;) {
        DWORD got = 0;
        if (ReadFile(file, buffer, sizeof buffer, &got, nullptr) == 0) {
            CloseHandle(file);
            return SaveFileRead::UNREADABLE;
        }
        if (got == 0) {
            break;
        }
        if (text.size() + got > max_bytes) {
            CloseHandle(file);
            return SaveFileRead::DAMAGED;
        }
        text.append(buffer, got);
    }
    CloseHandle(file);
    return SaveFileRead::LOADED;
}

bool write_save_file(const std::string& slot_name, const std::string& text) {
    const std::wstring slot = slot_file(slot_name);
    if (slot.empty() || !make_save_folder()) {
        return false;
    }
    // A slot the player made read-only is one they protected.
    const DWORD old_attributes = GetFileAttributesW(slot.c_str());
    if (old_attributes != INVALID_FILE_ATTRIBUTES && (old_attributes & FILE_ATTRIBUTE_READONLY)) {
        return false;
    }
    std::wstring temporary;
    const HANDLE file = create_temporary(slot, temporary);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool written = write_all(file, text) && FlushFileBuffers(file) != 0;
    FILETIME now{};
    if (written && GetFileTime(file, nullptr, nullptr, &now) != 0) {
        remove_stale_temporaries(slot, now);
    }
    written = CloseHandle(file) != 0 && written;
    if (!written || MoveFileExW(temporary.c_str(), slot.c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}
