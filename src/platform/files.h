#pragma once
// The file seam: the save slots on disk, the only file access of the game. One backend defines
// these (POSIX files here).

#include <string>

enum class SaveFileRead {
    LOADED,      // the whole file is in the text
    MISSING,     // the file could not be opened
    UNREADABLE,  // it was opened but could not be read whole (or is too large to be a save)
};

// Reads the whole file into `text`.
SaveFileRead read_save_file(const std::string& path, std::string& text);

// Replaces the file with `text` so that the old file survives any failure: the text goes to
// `path` + ".tmp" beside it, is flushed to disk, and only then renamed over the old file. On any
// failure the temporary file is removed and false is returned; the old file is as it was.
bool write_save_file(const std::string& path, const std::string& text);
