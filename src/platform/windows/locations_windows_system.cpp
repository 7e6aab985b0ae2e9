// The real Windows facts behind platform_locations().

#include <shlobj.h>
#include <windows.h>

#include <cwchar>
#include <string>

#include "platform/windows/locations_windows.h"

namespace {

std::string utf8(const wchar_t* text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) {
        return "";
    }
    std::string converted(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, converted.data(), length, nullptr, nullptr);
    converted.resize(static_cast<size_t>(length - 1));
    return converted;
}

std::wstring wide(const std::string& text) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (length <= 1) {
        return L"";
    }
    std::wstring converted(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, converted.data(), length);
    converted.resize(static_cast<size_t>(length - 1));
    return converted;
}

std::string program_path() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return "";
        }
        if (length < path.size()) {
            path.resize(length);
            return utf8(path.c_str());
        }
        path.resize(path.size() * 2);
    }
}

std::string roaming_app_data() {
    PWSTR folder = nullptr;
    std::string path;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder) == S_OK) {
        path = utf8(folder);
    }
    CoTaskMemFree(folder);
    return path;
}

WindowsSystem real_system() {
    WindowsSystem system;
    system.environment = [](const char* name) {
        const wchar_t* value = _wgetenv(wide(name).c_str());
        return value == nullptr ? std::string() : utf8(value);
    };
    system.executable = program_path();
    system.roaming_app_data = roaming_app_data();
    system.is_folder = [](const std::string& path) {
        const DWORD attributes = GetFileAttributesW(wide(path).c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    };
    return system;
}

}  // namespace

const Locations& platform_locations() {
    static const Locations chosen = choose_locations(gather_windows_facts(real_system()));
    return chosen;
}
