#pragma once
// The file seam: the save slots on disk, the only file access of the game. One backend defines
// these (POSIX files here). The game names a slot by its file name ("sav1.sv"); the backend keeps
// it in the platform's save folder (platform/locations/locations.h).

#include <string>

enum class SaveFileRead {
    LOADED,      // the whole file is in the text
    MISSING,     // the file could not be opened
    UNREADABLE,  // it was opened but could not be read whole (or is too large to be a save)
};

// Reads the whole file of the slot into `text`; MISSING when there is no save folder.
SaveFileRead read_save_file(const std::string& slot, std::string& text);

// Replaces the file of the slot with `text`, creating the save folder (0700) if need be, so that
// the old file survives any failure: the text goes to the file's name + ".tmp" beside it, is
// flushed to disk, and only then renamed over the old file. On any failure the temporary file is
// removed and false is returned; the old file is as it was.
bool write_save_file(const std::string& slot, const std::string& text);
