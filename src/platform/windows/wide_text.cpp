/*
 * Converts text between UTF-8 and UTF-16 and finds the running program's own path. Each conversion
 * calls Windows twice, first for the length and then to fill a string of that size.
 */
#include "platform/windows/wide_text.h"

#include <windows.h>

std::wstring wide_text(const std::string& utf8) {
    const int length =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.c_str(), -1, nullptr, 0);
    // The length counts the closing zero, so 1 means an empty text and 0 a failed conversion.
    if (length <= 1) {
        return L"";
    }
    std::wstring text(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.c_str(), -1, text.data(), length);
    // Drops the closing zero: "é" gives a length of 2 and a text of one unit.
    text.resize(static_cast<size_t>(length - 1));
    return text;
}

std::string utf8_text(const wchar_t* wide) {
    if (wide == nullptr) {
        return "";
    }
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) {
        return "";
    }
    std::string text(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), length, nullptr, nullptr);
    text.resize(static_cast<size_t>(length - 1));
    return text;
}

std::wstring program_path() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return L"";
        }
        // A path cut short fills the whole buffer: try again with more room.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        // A path of 300 characters fills the first 260, then fits in 520.
        path.resize(path.size() * 2);
    }
}
