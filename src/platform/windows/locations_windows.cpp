#include "platform/windows/locations_windows.h"

namespace {

// The folder part of a program path, without the separator; empty for a bare file name.
std::string folder_of(const std::string& path) {
    const auto separator = path.find_last_of("\\/");
    return separator == std::string::npos ? "" : path.substr(0, separator);
}

// A folder's name as Windows compares it: either separator, any case of the ASCII letters, no
// separator at the end.
std::string compared_folder(std::string path) {
    for (char& c : path) {
        if (c == '/') {
            c = '\\';
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    while (!path.empty() && path.back() == '\\') {
        path.pop_back();
    }
    return path;
}

}  // namespace

LocationFacts gather_windows_facts(const WindowsSystem& system) {
    LocationFacts facts;
    facts.data_dir_override = system.environment("SARNWICK_DATA_DIR");
    facts.save_dir_override = system.environment("SARNWICK_SAVE_DIR");
    const std::string program_folder = folder_of(system.executable);
    facts.build_tree = !program_folder.empty() && !system.build_folder.empty() &&
                       compared_folder(program_folder) == compared_folder(system.build_folder);
    if (!program_folder.empty()) {
        const std::string sounds = program_folder + "\\sounds";
        if (system.is_folder(sounds)) {
            facts.installed_data_dir = sounds;
        }
    }
    if (!system.roaming_app_data.empty()) {
        facts.user_save_dir = system.roaming_app_data + "\\Sarnwick";
    }
    return facts;
}
