/*
 * Makes randomly named folders and lets a test work inside one: the guard notes the old working
 * folder, moves in, and on destruction moves back and deletes.
 */
#include "support/temp_folder.h"

#include <random>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

fs::path make_temp_folder(std::string_view prefix) {
    static std::mt19937_64 names{std::random_device{}()};
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path folder = base / (std::string(prefix) + std::to_string(names()));
        std::error_code error;
        // False means the name was taken or creation failed; either way another random name is
        // tried, up to 100 times.
        if (fs::create_directory(folder, error)) {
            // Only its owner may look in or write to it, as with mkdtemp.
            fs::permissions(folder, fs::perms::owner_all);
            return folder;
        }
    }
    throw std::runtime_error("no temporary folder could be made under " + base.string());
}

WorkInTempFolder::WorkInTempFolder(std::string_view prefix)
    : home_(fs::current_path()), folder_(make_temp_folder(prefix)) {
    fs::current_path(folder_);
}

WorkInTempFolder::~WorkInTempFolder() {
    std::error_code ignored;
    // Leaving comes first, as some systems refuse to remove a current folder; errors are dropped
    // because a destructor must not throw.
    fs::current_path(home_, ignored);
    fs::permissions(folder_, fs::perms::owner_all, ignored);
    fs::remove_all(folder_, ignored);
}
