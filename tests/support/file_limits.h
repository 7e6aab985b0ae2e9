#pragma once
// What the tests need of the system to make file writes fail, where the system offers it.

#include <cstdint>
#include <fstream>
#include <string>

// From now on no file this process writes may grow past `bytes`, as on a full disk (the write
// fails, the process goes on). False where the system has no such limit (Windows).
bool limit_file_size(std::uint64_t bytes);
void lift_file_size_limit();

// A folder made read-only refuses new files: not for root, and not on Windows (where the
// read-only flag of a folder stops no writes into it).
bool read_only_folders_refuse_writes();

// While it lives, a save to `slot` fails before the slot is replaced, in the way this system
// allows: a folder where the temporary file goes (POSIX), the slot held open by another program
// (Windows, where an open file cannot be replaced).
class SaveBlocked {
  public:
    explicit SaveBlocked(const std::string& slot);

  private:
    std::ifstream held_;
};
