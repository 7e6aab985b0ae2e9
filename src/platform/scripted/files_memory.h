#pragma once
// Control of the in-memory save files, the file backend for runs that must not touch the disk
// (the fuzz targets, millions of loads): each slot holds a text or nothing, and a save always
// succeeds. The tests of the real files link the POSIX backend instead.

#include <string>

// Puts `text` in the slot, as a whole file written there would.
void set_memory_file(const std::string& slot, const std::string& text);
// Empties every slot.
void remove_memory_files();
