#pragma once
// What the sound device needs of the operating system: loading SDL2 and SDL2_mixer while the
// game runs, finding their functions, a thread for them, and keeping what they print off the
// screen. The POSIX and Windows backends each define these.

#include <functional>
#include <thread>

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

// Starts a thread for the libraries' work. On POSIX the terminal's signals (stop, interrupt, quit,
// end, hang-up, resize, continue) stay blocked in it and in every thread that it, or a library
// called on it, starts: they reach only the game's thread, whose handlers own the terminal.
std::thread start_library_thread(std::function<void()> work);

// Sends nowhere what the sound libraries would print of their own accord, through their own hooks
// (POSIX: ALSA's error handler); the process's standard error stays as it is. Called before the
// device is opened; SDL's own log is the device's to set.
void quiet_library_messages();

// Whether the file (a UTF-8 path) can be opened for reading.
bool sound_file_readable(const char* path);
