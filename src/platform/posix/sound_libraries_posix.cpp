#include "platform/sound/sound_libraries.h"

#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <utility>

namespace {

// The signals a terminal or its shell sends the game (typed, or on a resize, a hang-up or a job
// control command).
constexpr int TERMINAL_SIGNALS[] = {SIGTSTP, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGWINCH, SIGCONT};

using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);

void discard_alsa_message(const char*, int, const char*, int, const char*, ...) {}

SoundLibrary* load(const char* soname) {
    return static_cast<SoundLibrary*>(dlopen(soname, RTLD_NOW | RTLD_LOCAL));
}

// The libraries by the names each system gives them. On macOS they are Homebrew's: in /usr/local
// on Intel Macs, which the loader searches itself, and in /opt/homebrew on Apple silicon, which it
// does not.
#if defined(__APPLE__)
constexpr const char* SDL_NAMES[] = {"libSDL2-2.0.0.dylib",
                                     "/opt/homebrew/lib/libSDL2-2.0.0.dylib"};
constexpr const char* MIXER_NAMES[] = {"libSDL2_mixer-2.0.0.dylib",
                                       "/opt/homebrew/lib/libSDL2_mixer-2.0.0.dylib"};
#else
constexpr const char* SDL_NAMES[] = {"libSDL2-2.0.so.0"};
constexpr const char* MIXER_NAMES[] = {"libSDL2_mixer-2.0.so.0"};
#endif

template <std::size_t COUNT>
SoundLibrary* load_first(const char* const (&names)[COUNT]) {
    for (const char* name : names) {
        if (SoundLibrary* library = load(name)) {
            return library;
        }
    }
    return nullptr;
}

}  // namespace

SoundLibrary* load_sdl_library() {
    return load_first(SDL_NAMES);
}

SoundLibrary* load_mixer_library() {
    return load_first(MIXER_NAMES);
}

LibraryFunction find_library_function(SoundLibrary* library, const char* name) {
    if (library == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<LibraryFunction>(dlsym(library, name));
}

std::thread start_library_thread(std::function<void()> work) {
    sigset_t terminal;
    sigemptyset(&terminal);
    for (const int signal_number : TERMINAL_SIGNALS) {
        sigaddset(&terminal, signal_number);
    }
    // A new thread starts with its creator's mask: blocked here while it is created, and only then.
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &terminal, &previous);
    struct Restore {
        const sigset_t& mask;
        ~Restore() { pthread_sigmask(SIG_SETMASK, &mask, nullptr); }
    } restore{previous};
    return std::thread(std::move(work));
}

void quiet_library_messages() {
    // ALSA tells of a missing card or device on standard error unless it has a handler; loading
    // it here gives SDL, which loads it by the same name, the same library and so the handler.
    static const bool quieted = [] {
        SoundLibrary* alsa = load("libasound.so.2");
        using SetHandler = int (*)(AlsaErrorHandler);
        const auto set_handler =
            reinterpret_cast<SetHandler>(find_library_function(alsa, "snd_lib_error_set_handler"));
        return set_handler != nullptr && set_handler(discard_alsa_message) == 0;
    }();
    (void)quieted;
}

bool sound_file_readable(const char* path) {
    return access(path, R_OK) == 0;
}
