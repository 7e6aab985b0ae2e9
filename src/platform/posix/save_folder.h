#pragma once
// The save folder of this run on a POSIX system, for the file seam's backend.

#include <string>

// The file a slot name of the game ("sav1.sv") stands for; empty when there is no save folder.
std::string save_slot_file(const std::string& slot_name);

// Creates the save folder, and any folder missing above it, with 0700 (a folder that exists is
// left as it is); true when the folder is there afterwards.
bool make_save_folder();
