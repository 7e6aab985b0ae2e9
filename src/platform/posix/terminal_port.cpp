#include "platform/posix/terminal_port.h"

#include "platform/posix/terminal_session.h"
#include "platform/posix/terminal_writer.h"

void TerminalPort::write_frame(std::string_view bytes) {
    writer_count_frame(bytes.size(), session_write(bytes));
}

PortKey TerminalPort::read_key(int timeout_ms) {
    if (!decoder_ready_) {
        decoder_.utf8_input = session_input_is_utf8();
        decoder_ready_ = true;
    }
    if (session_take_redraw()) {
        return {PortKey::REDRAW, 0};
    }
    // A look for keys typed ahead asks only what the last read brought: a burst arrives in one
    // read, and a key that comes in between is answered after a frame, as any typed key is.
    if (timeout_ms == 0 && !session_input_waiting()) {
        return {PortKey::TIMEOUT, 0};
    }
    // The first byte of a key waits as the caller asked and gives way to a redraw; the rest of
    // an escape sequence or a character waits as the decoder asks.
    int first_wait = BYTE_END;
    const DecodedKey key = decode_key(decoder_, [&](int wait) {
        if (wait >= 0) {
            return session_read_byte(wait, false);
        }
        const int b = session_read_byte(timeout_ms, true);
        first_wait = b;
        return b == BYTE_REDRAW ? BYTE_TIMEOUT : b;
    });
    switch (key.kind) {
        case DecodedKey::KEY:
            return {PortKey::KEY, key.code};
        case DecodedKey::ARROW:
            return {PortKey::ARROW, key.code};
        case DecodedKey::END:
            break;
    }
    if (first_wait == BYTE_REDRAW) {
        session_take_redraw();
        return {PortKey::REDRAW, 0};
    }
    return {first_wait == BYTE_TIMEOUT ? PortKey::TIMEOUT : PortKey::END, 0};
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
