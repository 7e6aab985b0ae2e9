#pragma once
// The file seam: the save slots, the game's only file access. A slot is named by its file name
// ("sav1.sv") and kept in the platform's save folder (locations/locations.h). What a save holds
// is the game's to decide; the backend only moves whole files safely.

#include <cstddef>
#include <string>

enum class SaveFileRead {
    LOADED,      // the whole file is in the text
    MISSING,     // nothing stands at the path
    DAMAGED,     // what stands there cannot be a save: not a regular file (a folder, a FIFO, a
                 // device), or larger than the limit
    UNREADABLE,  // a file is there but may not be opened or could not be read whole (no
                 // permission, an I/O error); it was left as it was
};

// Reads the whole file of the slot into `text`, refusing one larger than `max_bytes`; MISSING
// when there is no save folder. Never waits: a FIFO or a device at the slot is not read but
// reported DAMAGED. A symbolic link at the slot is followed.
SaveFileRead read_save_file(const std::string& slot, std::string& text, std::size_t max_bytes);

// Replaces the file of the slot with `text` whole, creating the save folder (0700) if need be.
// False on any failure, and then the old file is as it was; a slot the player made read-only is
// refused. Two saves at once leave one of them whole. Nothing else in the folder is touched.
bool write_save_file(const std::string& slot, const std::string& text);
