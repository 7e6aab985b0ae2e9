/*
 * Turns the environment, the program's own path and the build folder into the facts from which
 * choose_locations picks the data and save folders. real_system asks the machine, while
 * gather_posix_facts sees only the PosixSystem it is given, so the same rules run on a fake.
 * platform_locations joins the two.
 */
#include "platform/posix/locations_posix.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/posix/beyond_posix.h"

namespace {

std::string variable(const PosixSystem& system, const char* name) {
    const char* value = system.environment(name);
    return value == nullptr ? "" : value;
}

// The grandparent folder of the program: <prefix> of <prefix>/games/sarnwick.
std::string prefix_of(const std::string& executable) {
    const std::filesystem::path program(executable);
    // An unknown, empty path is not absolute either, so no installed folder is looked for.
    if (!program.is_absolute()) {
        return "";
    }
    return program.parent_path().parent_path().string();
}

PosixSystem real_system() {
    PosixSystem system;
    system.environment = [](const char* name) { return std::getenv(name); };
    system.executable = own_program_path();
    std::error_code error;
    // Links are resolved here because the result is compared with the program's resolved path; on
    // an error the folder stays empty.
    const std::filesystem::path build_folder =
        std::filesystem::weakly_canonical(SARNWICK_BUILD_FOLDER, error);
    if (!error) {
        system.build_folder = build_folder.string();
    }
    system.is_folder = [](const std::string& path) {
        struct stat status {};
        return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    };
    return system;
}

}  // namespace

LocationFacts gather_posix_facts(const PosixSystem& system) {
    LocationFacts facts;
    facts.data_dir_override = variable(system, "SARNWICK_DATA_DIR");
    facts.save_dir_override = variable(system, "SARNWICK_SAVE_DIR");
    // Both must be known: two empty paths would compare equal and pass for a build tree.
    facts.build_tree = !system.executable.empty() && !system.build_folder.empty() &&
                       std::filesystem::path(system.executable).parent_path() ==
                           std::filesystem::path(system.build_folder);
    const std::string prefix = prefix_of(system.executable);
    if (!prefix.empty()) {
        const std::string installed = path_in(prefix, "share/games/sarnwick");
        if (system.is_folder(installed)) {
            facts.installed_data_dir = installed;
        }
    }
    facts.user_save_dir =
        xdg_save_dir(system.environment("XDG_DATA_HOME"), system.environment("HOME"));
    return facts;
}

const Locations& platform_locations() {
    // Initialised once, even with several threads calling; later changes to the environment have
    // no effect.
    static const Locations chosen = choose_locations(gather_posix_facts(real_system()));
    return chosen;
}
