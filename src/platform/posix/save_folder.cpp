/*
 * Maps slot names to files in this run's save folder and creates that folder when needed.
 */
#include "platform/posix/save_folder.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/locations/locations.h"

namespace {

bool is_folder(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

std::string save_slot_file(const std::string& slot_name) {
    return save_file_path(platform_locations(), slot_name);
}

bool make_save_folder() {
    const std::string& folder = platform_locations().save_dir;
    if (folder.empty()) {
        return false;
    }
    // Parents are made first: "/a/b" makes "/a", then "/a/b".
    for (std::size_t end = 1; end <= folder.size(); ++end) {
        if (end < folder.size() && folder[end] != '/') {
            continue;
        }
        const std::string part = folder.substr(0, end);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
    }
    // EEXIST also comes from a plain file at that name, so the result is checked.
    return is_folder(folder);
}
