#pragma once
// What the sound device needs of the operating system: loading SDL2 and SDL2_mixer while the
// game runs, finding their functions, and keeping what the libraries print off the screen. The
// POSIX and Windows backends each define these.

// A library loaded for the rest of the run.
struct SoundLibrary;

// Any function of a library, to be cast to its real type by the caller.
using LibraryFunction = void (*)();

// Loads SDL2 (POSIX: the dynamic loader finds it; Windows: SDL2.dll in the program's own
// folder). Null when it cannot be loaded. Loading it again gives the same library.
SoundLibrary* load_sdl_library();
// Loads SDL2_mixer, the same way; load SDL2 first, so that the mixer uses that SDL2.
SoundLibrary* load_mixer_library();

// The named function of that library; null when it has none. SDL's own functions are looked up
// in SDL2's library: on Windows the mixer's knows only its own.
LibraryFunction find_library_function(SoundLibrary* library, const char* name);

// While one exists, whatever the process writes to its standard error goes nowhere.
class QuietStderr {
  public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

// Whether the file (a UTF-8 path) can be opened for reading.
bool sound_file_readable(const char* path);
