/*
 * Scans the path once, moving the start of the name past each separator, so "..//lib//sword.wav"
 * gives "sword.wav" and "lib/" gives "".
 */
#include "platform/web/sound_file_name.h"

#include <cstring>

std::string sound_file_name(const char* path) {
    if (path == nullptr) {
        return "";
    }
    const char* name = path;
    for (const char* c = path; *c != '\0'; ++c) {
        if (*c == '/' || *c == '\\') {
            name = c + 1;
        }
    }
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
        return "";
    }
    return name;
}
