#pragma once
// Control of the in-memory save files, the file backend for runs that must not touch the disk
// (the fuzz targets, millions of loads): each path holds a text or nothing, and a save always
// succeeds. The tests of the real files link the POSIX backend instead.

#include <string>

// Puts `text` at `path`, as a whole file written there would.
void set_memory_file(const std::string& path, const std::string& text);
// Empties every path.
void remove_memory_files();
