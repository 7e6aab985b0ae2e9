#pragma once
// Everything the POSIX backend asks of the system beyond POSIX.1-2008, each behind one function
// here with the fallback taken where the system lacks it. The build looks for ppoll and
// getentropy itself (cmake/beyond_posix.cmake); the others go by the system's own macros. The
// rest of the backend keeps to POSIX.1-2008.
//
//   call                         where                           fallback
//   ppoll                        Linux, the BSDs (not macOS)     pselect, the same signal mask
//   getentropy                   Linux, macOS, the BSDs          reading /dev/urandom
//   ioctl TIOCGWINSZ             every Unix terminal             the size unknown
//   the program's own path:
//     /proc/self/exe             Linux
//     _NSGetExecutablePath       macOS
//     sysctl KERN_PROC_PATHNAME  FreeBSD                         unknown elsewhere
//
// Beyond these the backend relies on SIGWINCH (a resize; every Unix has it), the terminal
// database of X/Open Curses (setupterm, tigetflag: ncurses) and dlopen, whose sound library
// names differ per system (sound_libraries_posix.cpp).

#include <csignal>
#include <cstddef>
#include <ctime>
#include <string>

// Waits until `fd` has something to read, at its end or in error too (a negative `fd`: for
// nothing, a sleep), until `timeout` has passed (null: for as long as it takes) or until a
// signal is taken, with `mask` as the signal mask for the wait alone, set and restored in the
// same call as the wait, so that a signal let in by it and raised just before cannot be missed.
// Returns 1 when `fd` is ready, 0 at the time-out, -1 with errno (EINTR: a signal was taken).
int wait_for_input(int fd, const timespec* timeout, const sigset_t& mask);

// Fills `buffer` with `size` (at most 256) random bytes from the system; false when it has none.
bool system_random_bytes(void* buffer, std::size_t size);

// The size in cells of the terminal at `fd`; false when it cannot tell (no terminal, or a size of
// nothing).
bool terminal_window_size(int fd, int& rows, int& columns);

// The absolute path of the running program, symbolic links resolved; empty when the system
// cannot tell.
std::string own_program_path();
