// The console on a POSIX terminal. On a terminal that understands control sequences the console
// core draws the screen model frame by frame; with TERM=dumb, or output to a pipe or a file, the
// game's text goes out as the plain stream, as a script driving the game expects it.

#include <unistd.h>

#include <memory>

#include "platform/posix/terminal_abilities.h"
#include "platform/posix/terminal_output.h"
#include "platform/posix/terminal_port.h"
#include "platform/posix/terminal_session.h"
#include "platform/screen/console_core.h"
#include "platform/screen/console_front.h"

namespace {

TerminalOutputCounters counters;

void count_frame(std::size_t bytes, int write_calls) {
    counters.bytes += bytes;
    counters.write_calls += static_cast<std::uint64_t>(write_calls);
}

void write_stream(std::string_view bytes) {
    count_frame(bytes.size(), session_write(bytes));
}

TerminalPort port(count_frame);
std::unique_ptr<ConsoleCore> core;
bool started = false;

void begin(bool screen, bool utf8, bool colours, bool erases_in_colour = true) {
    started = true;
    core.reset();
    port.set_encoding({utf8, colours, erases_in_colour});
    if (screen) {
        core = std::make_unique<ConsoleCore>(port);
        console_front_use_core(*core);
    } else {
        console_front_use_stream(port, write_stream, utf8, session_input_is_terminal());
    }
    session_on_exit(console_front_flush);
}

}  // namespace

void console_front_start() {
    if (!started) {
        session_start();
        const bool screen = session_output_is_screen();
        begin(screen, session_output_is_utf8(), session_colours(),
              screen && terminal_erases_in_background_colour(STDOUT_FILENO));
    }
}

void terminal_output_to(int fd, TerminalEncoding encoding, TerminalOutputKind kind) {
    const bool screen = kind == TerminalOutputKind::SCREEN;
    session_redirect(fd, screen, encoding.utf8, encoding.colours);
    begin(screen, encoding.utf8, encoding.colours);
}

TerminalOutputCounters terminal_output_counters() {
    return counters;
}

void reset_terminal_output_counters() {
    counters = {};
}

const ScreenModel* terminal_screen_model() {
    return core ? &core->model() : nullptr;
}

void terminal_output_redraw() {
    if (core) {
        core->redraw();
    }
}

void terminal_output_flush() {
    console_front_flush();
}
