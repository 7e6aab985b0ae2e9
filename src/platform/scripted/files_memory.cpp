/*
 * Holds the save slots in a map that lasts for the whole process, so a text saved in one run is
 * still there for the next until remove_memory_files.
 */
#include "platform/scripted/files_memory.h"

#include <map>

#include "platform/files.h"

namespace {

std::map<std::string, std::string>& files() {
    static std::map<std::string, std::string> held;
    return held;
}

}  // namespace

void set_memory_file(const std::string& slot, const std::string& text) {
    files()[slot] = text;
}

void remove_memory_files() {
    files().clear();
}

SaveFileRead read_save_file(const std::string& slot, std::string& text, std::size_t max_bytes) {
    const auto found = files().find(slot);
    if (found == files().end()) {
        return SaveFileRead::MISSING;
    }
    // A text of exactly max_bytes still loads. On this path and for a missing slot, the caller's
    // `text` is left unchanged.
    if (found->second.size() > max_bytes) {
        return SaveFileRead::DAMAGED;
    }
    text = found->second;
    return SaveFileRead::LOADED;
}

bool write_save_file(const std::string& slot, const std::string& text) {
    set_memory_file(slot, text);
    return true;
}
