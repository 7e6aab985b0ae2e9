#pragma once
// Where the game's files live: the data folder that holds its sounds and the folder that keeps
// its save slots. The choice is the same on every platform; each backend only gathers the facts
// it rests on (its environment, the program's own path, the player's data folder) and defines
// platform_locations().

#include <string>

// What a backend knows about where it runs. Empty means unset or unknown.
struct LocationFacts {
    std::string data_dir_override;   // SARNWICK_DATA_DIR
    std::string save_dir_override;   // SARNWICK_SAVE_DIR
    std::string installed_data_dir;  // the data folder of an installed game, found from the
                                     // program's own path; empty in the build tree
    bool build_tree = false;         // the program runs from the folder it was built in
    std::string user_save_dir;       // the player's own folder for this game's saves (POSIX:
                                     // $XDG_DATA_HOME/sarnwick; Windows: %APPDATA%\Sarnwick);
                                     // empty when the platform knows of none
};

struct Locations {
    std::string data_dir;  // never empty; a folder that is missing means a silent game
    std::string save_dir;  // empty when no folder can be found: saving fails, loading finds none
};

// The sounds: SARNWICK_DATA_DIR, else the installed data folder, else ../lib from the working
// directory (the build tree). The saves: SARNWICK_SAVE_DIR, else the working directory for a run
// from the build tree (`make play` keeps its saves in build/), else the player's own folder. The
// saves never follow the sounds: a game whose sounds are missing keeps saving where it did.
Locations choose_locations(const LocationFacts& facts);

// The POSIX player's save folder by the XDG base directories: $XDG_DATA_HOME/sarnwick when that
// is an absolute path, else $HOME/.local/share/sarnwick when HOME is an absolute path, else
// empty. Null or empty arguments count as unset.
std::string xdg_save_dir(const char* xdg_data_home, const char* home);

// `name` inside `folder`; `name` alone when the folder is the working directory (".").
std::string path_in(const std::string& folder, const std::string& name);

// The file a sound name of the game stands for. The game names its sounds as "../lib/FILE" or
// "..//lib//FILE"; those become FILE in the data folder. Any other name is returned unchanged.
std::string data_file_path(const Locations& locations, const std::string& sound_name);

// The file of a save slot the game names ("sav1.sv"): that name in the save folder; empty when
// there is no save folder.
std::string save_file_path(const Locations& locations, const std::string& slot_name);

// The locations of this run, gathered and chosen once, on first use. Each backend defines it.
const Locations& platform_locations();
