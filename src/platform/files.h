#pragma once
// The file seam: the save slots, the only file access of the game. The backend a program links
// defines these (backend.h): POSIX files, Windows files, or the page's browser storage; the tests
// use the real files of their platform, the fuzz targets a store in memory. The game names a slot
// by its file name ("sav1.sv"); the backend keeps it in the platform's save folder
// (platform/locations/locations.h). What a save may hold and how
// large it may be is the game's to decide; the backend only moves whole files safely, whatever
// else stands in the folder.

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

// Replaces the file of the slot with `text`, creating the save folder (0700) if need be, so that
// the old file survives any failure: the text goes to a temporary file of a fresh name beside it
// (created exclusively, never through a symbolic link, not inherited by programs started later),
// takes the permission bits of the file it replaces, is flushed to disk, and only then is renamed
// over the old file; the folder is synced last. Two saves to the same slot at once each write
// their own temporary file, so the slot ends up holding one of them whole. A slot the player made
// read-only (POSIX: no write bit for its owner, whoever runs the game; Windows: the read-only
// attribute) is refused and kept byte for byte. Each save removes the temporary files of the
// slot's own that saves killed part-way left (plain files of its temporary names, untouched for
// ten minutes); whatever else stands in the folder is left alone, links never followed. On any
// failure the temporary file is removed and false is returned; the old file is as it was.
bool write_save_file(const std::string& slot, const std::string& text);
