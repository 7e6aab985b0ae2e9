// A console shows bytes in its output code page, which is seldom UTF-8: the answer goes to a
// console as UTF-16, so a save folder named with é or 存 shows as it is. Redirected to a file or
// a pipe, it stays UTF-8.

#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "platform/console.h"
#include "platform/windows/wide_text.h"

namespace {

enum class ConsoleWrite { NO_CONSOLE, WRITTEN, FAILED };

// Writes the text to the console behind the standard handle; NO_CONSOLE, with nothing written,
// when the handle is a file or a pipe (or the text is not UTF-8).
ConsoleWrite write_to_console(DWORD which, const std::string& text) {
    const HANDLE handle = GetStdHandle(which);
    DWORD mode = 0;
    const std::wstring wide = wide_text(text);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr || GetConsoleMode(handle, &mode) == 0 ||
        wide.empty()) {
        return ConsoleWrite::NO_CONSOLE;
    }
    for (std::size_t done = 0; done < wide.size();) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 4096));
        DWORD written = 0;
        if (WriteConsoleW(handle, wide.data() + done, chunk, &written, nullptr) == 0 ||
            written == 0) {
            return ConsoleWrite::FAILED;
        }
        done += written;
    }
    return ConsoleWrite::WRITTEN;
}

}  // namespace

bool write_program_answer(const std::string& out, const std::string& err) {
    if (!err.empty() && write_to_console(STD_ERROR_HANDLE, err) == ConsoleWrite::NO_CONSOLE) {
        std::fputs(err.c_str(), stderr);
    }
    if (!out.empty()) {
        const ConsoleWrite to_console = write_to_console(STD_OUTPUT_HANDLE, out);
        if (to_console != ConsoleWrite::NO_CONSOLE) {
            return to_console == ConsoleWrite::WRITTEN;
        }
    }
    // An answer that could not be written (a full disk, a closed pipe) is no success.
    return std::fputs(out.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
}

ProgramGuide program_guide() {
    return {"the console", "README.txt, beside sarnwick.exe", "/?"};
}
