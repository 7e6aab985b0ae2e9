#pragma once
// What the tests need of the system to make file writes fail, where the system offers it.

#include <cstdint>

// From now on no file this process writes may grow past `bytes`, as on a full disk (the write
// fails, the process goes on). False where the system has no such limit (Windows).
bool limit_file_size(std::uint64_t bytes);
void lift_file_size_limit();

// A folder made read-only refuses new files: not for root, and not on Windows (where the
// read-only flag of a folder stops no writes into it).
bool read_only_folders_refuse_writes();
