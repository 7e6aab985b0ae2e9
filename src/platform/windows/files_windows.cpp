#include <windows.h>

#include <string>

#include "platform/files.h"
#include "platform/locations/locations.h"
#include "platform/windows/wide_text.h"

namespace {

// Fresh temporary names tried before a save gives up.
constexpr int TEMPORARY_ATTEMPTS = 16;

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
    std::wstring temporary;
    const HANDLE file = create_temporary(slot, temporary);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool written = write_all(file, text) && FlushFileBuffers(file) != 0;
    written = CloseHandle(file) != 0 && written;
    // A read-only slot stays read-only; Windows replaces no read-only file, so its flag moves to
    // the new file just before the replacement (and back if the replacement fails).
    const DWORD old_attributes = GetFileAttributesW(slot.c_str());
    const bool read_only =
        old_attributes != INVALID_FILE_ATTRIBUTES && (old_attributes & FILE_ATTRIBUTE_READONLY);
    if (written && read_only) {
        SetFileAttributesW(slot.c_str(), old_attributes & ~FILE_ATTRIBUTE_READONLY);
    }
    if (!written || MoveFileExW(temporary.c_str(), slot.c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        if (written && read_only) {
            SetFileAttributesW(slot.c_str(), old_attributes);
        }
        DeleteFileW(temporary.c_str());
        return false;
    }
    if (read_only) {
        SetFileAttributesW(slot.c_str(), old_attributes);
    }
    return true;
}
