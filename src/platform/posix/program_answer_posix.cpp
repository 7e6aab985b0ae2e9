#include <cstdio>

#include "platform/console.h"

bool write_program_answer(const std::string& out, const std::string& err) {
    std::fputs(err.c_str(), stderr);
    // An answer that could not be written (a full disk, a closed pipe) is no success.
    return std::fputs(out.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
}

ProgramGuide program_guide() {
    return {"the text terminal", "the manual: man 6 sarnwick"};
}
