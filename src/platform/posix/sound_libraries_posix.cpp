#include "platform/sound/sound_libraries.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace {

SoundLibrary* load(const char* soname) {
    return static_cast<SoundLibrary*>(dlopen(soname, RTLD_NOW | RTLD_LOCAL));
}

}  // namespace

SoundLibrary* load_sdl_library() {
    return load("libSDL2-2.0.so.0");
}

SoundLibrary* load_mixer_library() {
    return load("libSDL2_mixer-2.0.so.0");
}

LibraryFunction find_library_function(SoundLibrary* library, const char* name) {
    if (library == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<LibraryFunction>(dlsym(library, name));
}

QuietStderr::QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null_fd >= 0) {
        dup2(null_fd, STDERR_FILENO);
    }
    if (null_fd >= 0) {
        close(null_fd);
    }
}

QuietStderr::~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
}

bool sound_file_readable(const char* path) {
    return access(path, R_OK) == 0;
}
