// The console on Windows. In a console window the console core draws the screen model frame by
// frame (as control sequences, or through the console's own calls where the console reads
// none); with input or output a pipe or a file, the game's text goes out as a plain stream, as a
// script driving the game expects it.

#include <windows.h>

#include <cstdlib>
#include <optional>

#include "platform/posix/terminal_writer.h"
#include "platform/screen/console_core.h"
#include "platform/screen/console_front.h"
#include "platform/windows/console_port.h"
#include "platform/windows/console_session.h"

namespace {

WindowsConsolePort port;
std::optional<ConsoleCore> core;

void no_title(std::string_view) {}

void stream_sleep(int milliseconds) {
    if (milliseconds > 0) {
        Sleep(static_cast<DWORD>(milliseconds));
    }
}

}  // namespace

void console_front_start() {
    static bool started = false;
    if (started) {
        return;
    }
    started = true;
    console_session_start();
    const ConsoleOutput output = console_session_output();
    if (output != ConsoleOutput::STREAM && console_session_input_is_console()) {
        core.emplace(port, RenderEncoding{true, colours_wanted_by_environment()});
        if (output == ConsoleOutput::CELLS) {
            port.draw_cells(CellsPainter(console_session_screen(), colours_wanted_by_environment()),
                            *core);
        }
        console_front_use_core(*core);
    } else {
        writer_configure_sink(console_session_write, {false, false, true});
        console_front_use_stream({writer_set_colour, writer_text, writer_clear, no_title,
                                  writer_flush, console_session_read_byte, stream_sleep,
                                  console_session_end_of_input});
    }
    std::atexit(console_front_flush);  // runs before the session gives the console back
}
