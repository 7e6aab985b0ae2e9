// The console on a POSIX terminal. On a terminal that understands control sequences the console
// core draws the screen model frame by frame; with TERM=dumb, or output to a pipe or a file, the
// game's text goes out as a plain stream, as a script driving the game expects it.

#include <unistd.h>

#include <memory>

#include "platform/posix/terminal_abilities.h"
#include "platform/posix/terminal_output.h"
#include "platform/posix/terminal_port.h"
#include "platform/posix/terminal_session.h"
#include "platform/posix/terminal_writer.h"
#include "platform/screen/console_core.h"
#include "platform/screen/console_front.h"

namespace {

TerminalPort port;
std::unique_ptr<ConsoleCore> core;
bool started = false;

int stream_byte(int timeout_ms) {
    return session_read_byte(timeout_ms, false);
}

void stream_sleep(int milliseconds) {
    while (milliseconds > 0) {
        milliseconds = session_sleep(milliseconds);
        session_take_redraw();
    }
}

void begin(int fd, bool screen, bool utf8, bool colours, bool erases_in_colour = true) {
    started = true;
    core.reset();
    if (screen) {
        core = std::make_unique<ConsoleCore>(port, RenderEncoding{utf8, colours, erases_in_colour});
        console_front_use_core(*core);
    } else {
        writer_configure(fd, {false, false, utf8});
        StreamOps ops{writer_set_colour, writer_text, writer_clear, writer_title,
                      writer_flush,      stream_byte, stream_sleep, session_end_of_input};
        ops.input_is_terminal = session_input_is_terminal();
        ops.utf8_input = session_input_is_utf8();
        console_front_use_stream(ops);
    }
    session_on_exit(console_front_flush);
}

}  // namespace

void console_front_start() {
    if (!started) {
        session_start();
        const bool screen = session_output_is_screen();
        begin(STDOUT_FILENO, screen, session_output_is_utf8(), session_colours(),
              screen && terminal_erases_in_background_colour(STDOUT_FILENO));
    }
}

void terminal_output_to(int fd, TerminalEncoding encoding, TerminalOutputKind kind) {
    const bool screen = kind == TerminalOutputKind::SCREEN && encoding.escapes;
    session_redirect(fd, screen, encoding.utf8, encoding.colours);
    if (!screen) {
        begin(fd, false, encoding.utf8, false);
        writer_configure(fd, encoding);
        return;
    }
    begin(fd, true, encoding.utf8, encoding.colours);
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
