/*
 * Chooses the data and save folders from gathered facts, then turns the game's file names into
 * paths inside them. The result of choose_locations is what data_file_path and save_file_path
 * take, and both join names through path_in. Nothing here looks at the file system, so a chosen
 * folder may not exist.
 */
#include "platform/locations/locations.h"

#include <vector>

namespace {

// The build tree: the sounds in the repository's lib/ beside build/, the saves where the game
// runs.
constexpr const char* BUILD_TREE_DATA_DIR = "../lib";
constexpr const char* WORKING_DIRECTORY = ".";

bool is_absolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

std::vector<std::string> components_of(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (const char c : path) {
        if (c == '/') {
            // Empty parts are dropped, so "..//lib//FILE" splits into the same three parts as
            // "../lib/FILE".
            if (!part.empty()) {
                parts.push_back(part);
            }
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) {
        parts.push_back(part);
    }
    return parts;
}

}  // namespace

Locations choose_locations(const LocationFacts& facts) {
    Locations chosen;
    if (!facts.data_dir_override.empty()) {
        chosen.data_dir = facts.data_dir_override;
    } else if (!facts.installed_data_dir.empty()) {
        chosen.data_dir = facts.installed_data_dir;
    } else {
        chosen.data_dir = BUILD_TREE_DATA_DIR;
    }
    if (!facts.save_dir_override.empty()) {
        chosen.save_dir = facts.save_dir_override;
    } else if (facts.build_tree) {
        chosen.save_dir = WORKING_DIRECTORY;
    } else {
        // This may be empty; save_file_path then answers with an empty path.
        chosen.save_dir = facts.user_save_dir;
    }
    return chosen;
}

std::string xdg_save_dir(const char* xdg_data_home, const char* home) {
    if (is_absolute(xdg_data_home)) {
        return path_in(xdg_data_home, "sarnwick");
    }
    if (is_absolute(home)) {
        return path_in(home, ".local/share/sarnwick");
    }
    return "";
}

std::string path_in(const std::string& folder, const std::string& name) {
    if (folder == WORKING_DIRECTORY) {
        return name;
    }
    // A separator already there is not doubled. An empty folder falls through to the last return
    // and would put the name in the root, which is why save_file_path tests for it first.
    if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) {
        return folder + name;
    }
    return folder + "/" + name;
}

std::string data_file_path(const Locations& locations, const std::string& sound_name) {
    const std::vector<std::string> parts = components_of(sound_name);
    // The prefix test keeps out "/../lib/FILE", whose leading slash is lost in the split; the
    // count keeps out names in deeper folders.
    if (sound_name.rfind("..", 0) != 0 || parts.size() != 3 || parts[0] != ".." ||
        parts[1] != "lib") {
        return sound_name;
    }
    return path_in(locations.data_dir, parts[2]);
}

std::string save_file_path(const Locations& locations, const std::string& slot_name) {
    if (locations.save_dir.empty()) {
        return "";
    }
    return path_in(locations.save_dir, slot_name);
}
