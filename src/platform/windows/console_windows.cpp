// The console on Windows. In a console window the console core draws the screen model frame by
// frame (as control sequences, or through the console's own calls where the console reads
// none); with input or output a pipe or a file, the game's text goes out as a plain stream, as a
// script driving the game expects it.

#include <cstdlib>
#include <optional>

#include "platform/screen/console_core.h"
#include "platform/screen/console_front.h"
#include "platform/windows/console_port.h"
#include "platform/windows/console_session.h"

namespace {

WindowsConsolePort port;
std::optional<ConsoleCore> core;

}  // namespace

void console_front_start() {
    static bool started = false;
    if (started) {
        return;
    }
    started = true;
    console_session_start();
    const ConsoleOutput output = console_session_output();
    const bool colours = colours_wanted_by_environment();
    port.set_encoding({true, colours});
    if (output == ConsoleOutput::CELLS) {
        port.draw_cells(CellsPainter(console_session_screen(), colours));
    }
    if (output != ConsoleOutput::STREAM && console_session_input_is_console()) {
        core.emplace(port);
        console_front_use_core(*core);
    } else {
        // Keys from a console window are echoed here: the session reads them raw.
        console_front_use_stream(port, console_session_write, true,
                                 console_session_input_is_console());
    }
    std::atexit(console_front_flush);  // runs before the session gives the console back
}
