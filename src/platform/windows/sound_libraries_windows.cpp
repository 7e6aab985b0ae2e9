#include "platform/sound/sound_libraries.h"

#include <io.h>
#include <windows.h>

#include <string>
#include <utility>

#include "platform/windows/wide_text.h"

namespace {

// The folder of the running program, with a trailing separator; empty if it cannot be told.
std::wstring program_folder() {
    const std::wstring path = program_path();
    const auto separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? L"" : path.substr(0, separator + 1);
}

// Only the program's own folder is searched, never the working directory or PATH: a DLL of the
// same name elsewhere must not be run in the game's place. The DLL's own imports are looked for
// beside it first, so the mixer binds to the SDL2.dll of the same folder.
SoundLibrary* load(const wchar_t* file) {
    const std::wstring folder = program_folder();
    if (folder.empty()) {
        return nullptr;
    }
    DWORD old_mode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &old_mode);
    HMODULE module =
        LoadLibraryExW((folder + file).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    SetThreadErrorMode(old_mode, nullptr);
    return reinterpret_cast<SoundLibrary*>(module);
}

}  // namespace

SoundLibrary* load_sdl_library() {
    return load(L"SDL2.dll");
}

SoundLibrary* load_mixer_library() {
    return load(L"SDL2_mixer.dll");
}

LibraryFunction find_library_function(SoundLibrary* library, const char* name) {
    if (library == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<LibraryFunction>(
        GetProcAddress(reinterpret_cast<HMODULE>(library), name));
}

// Windows has no signals to keep off the thread.
std::thread start_library_thread(std::function<void()> work) {
    return std::thread(std::move(work));
}

// SDL2 and SDL2_mixer print on Windows only through SDL's log.
void quiet_library_messages() {}

bool sound_file_readable(const char* path) {
    const std::wstring file = wide_text(path);
    return !file.empty() && _waccess(file.c_str(), 4) == 0;
}
