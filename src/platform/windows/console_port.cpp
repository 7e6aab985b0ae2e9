/*
 * Frames go through the session, which drops them after hand-back.
 */
#include "platform/windows/console_port.h"

#include "platform/windows/console_session.h"

void ConsoleVtDrawing::write_frame(std::string_view bytes) {
    console_session_write(bytes);
}
