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

WindowsConsoleInput input;
std::optional<WindowsVtPort> vt_port;
std::optional<WindowsCellsPort> cells_port;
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
    const bool on_screen = output != ConsoleOutput::STREAM && console_session_input_is_console();
    if (on_screen && output == ConsoleOutput::CELLS) {
        core.emplace(cells_port.emplace(input, CellsPainter(console_session_screen(), colours)));
        console_front_use_core(*core);
    } else if (on_screen) {
        core.emplace(vt_port.emplace(input, RenderEncoding{.utf8 = true, .colours = colours}));
        console_front_use_core(*core);
    } else {
        vt_port.emplace(input, RenderEncoding{.utf8 = true, .colours = colours});
        // Keys from a console window are echoed here: the session reads them raw.
        console_front_use_stream(*vt_port, console_session_write, true,
                                 console_session_input_is_console());
    }
    std::atexit(console_front_flush);  // runs before the session gives the console back
}
