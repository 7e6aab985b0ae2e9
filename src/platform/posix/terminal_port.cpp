/*
 * Passes the port's calls to the session, decoding its bytes into keys and counting each frame
 * written.
 */
#include "platform/posix/terminal_port.h"

#include "platform/posix/terminal_session.h"

void TerminalPort::write_frame(std::string_view bytes) {
    count_frame_(bytes.size(), session_write(bytes));
}

Key TerminalPort::read_key(int timeout_ms) {
    // Asked at the first read because the answer is false until session_start has run.
    if (!decoder_ready_) {
        decoder_.utf8_input = session_input_is_utf8();
        decoder_ready_ = true;
    }
    // Checked first because session_read_byte returns buffered bytes before it looks at the flag.
    if (session_take_redraw()) {
        return {Key::REDRAW};
    }
    const Key key = decode_key(
        decoder_, [](int wait) { return session_read_byte(wait, true); }, timeout_ms);
    // The read leaves the flag set; uncleared, it would bring a second redraw.
    if (key.kind == Key::REDRAW) {
        session_take_redraw();
    }
    return key;
}

TerminalSize TerminalPort::size() {
    const SessionSize size = session_size();
    return {size.rows, size.columns};
}

int TerminalPort::sleep_ms(int milliseconds) {
    return session_sleep(milliseconds);
}

void TerminalPort::set_title(std::string_view title) {
    session_set_title(title);
}

void TerminalPort::end_of_input() {
    session_end_of_input();
}
