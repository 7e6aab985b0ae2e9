/*
 * Turns console input events into one queue of keys, which reading and sleeping both fill and take
 * from. Each pass of their loops first empties the console's input into the queue, then looks
 * there for what it wants, then checks the clock, and only then waits. Input that is a pipe or a
 * file bypasses the queue: its bytes are decoded directly and its sleeps are plain. Once the
 * console's input fails, ended_ stays set and no more events are read.
 */
#include "platform/windows/console_input.h"

#include <windows.h>

#include "platform/windows/console_session.h"

namespace {

constexpr DWORD EVENTS_AT_ONCE = 64;

ULONGLONG deadline_after(int milliseconds) {
    return GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
}

int left_until(ULONGLONG deadline) {
    const ULONGLONG now = GetTickCount64();
    return now >= deadline ? 0 : static_cast<int>(deadline - now);
}

}  // namespace

void WindowsConsoleInput::queue(const Key& key) {
    // Adjacent redraws merge, so a window dragged through many sizes asks for one repaint; a key
    // between two redraws keeps both, in order.
    if (key.kind == Key::REDRAW && !keys_.empty() && keys_.back().kind == Key::REDRAW) {
        return;
    }
    keys_.push_back(key);
}

bool WindowsConsoleInput::take_events() {
    const HANDLE input = static_cast<HANDLE>(console_session_input());
    for (;;) {
        // ReadConsoleInputW blocks on an empty input, so the count is checked before every read;
        // 100 waiting events are taken as 64, then 36.
        DWORD waiting = 0;
        if (GetNumberOfConsoleInputEvents(input, &waiting) == 0) {
            return false;
        }
        if (waiting == 0) {
            return true;
        }
        INPUT_RECORD records[EVENTS_AT_ONCE];
        DWORD got = 0;
        if (ReadConsoleInputW(input, records, EVENTS_AT_ONCE, &got) == 0) {
            return false;
        }
        for (DWORD i = 0; i < got; ++i) {
            if (records[i].EventType == WINDOW_BUFFER_SIZE_EVENT) {
                // Fitted before the redraw is queued, so whoever takes that redraw draws on a
                // buffer already adjusted to the new window.
                console_session_fit_buffer();
                queue({Key::REDRAW});
                continue;
            }
            if (records[i].EventType != KEY_EVENT) {
                continue;
            }
            const KEY_EVENT_RECORD& event = records[i].Event.KeyEvent;
            const std::optional<Key> key =
                map_console_key(mapper_, {event.bKeyDown != 0, event.wVirtualKeyCode,
                                          static_cast<char16_t>(event.uChar.UnicodeChar)});
            if (!key) {
                continue;
            }
            // A key held down comes once with a count of its repeats.
            for (WORD n = 0; n < (event.wRepeatCount > 0 ? event.wRepeatCount : 1); ++n) {
                queue(*key);
            }
        }
    }
}

void WindowsConsoleInput::wait_for_events(int timeout_ms) {
    const HANDLE input = static_cast<HANDLE>(console_session_input());
    const DWORD wait = timeout_ms < 0 ? INFINITE : static_cast<DWORD>(timeout_ms);
    const DWORD ready = WaitForSingleObject(input, wait);
    if (ready == WAIT_TIMEOUT) {
        return;
    }
    if (ready != WAIT_OBJECT_0 || !take_events()) {
        ended_ = true;
    }
}

Key WindowsConsoleInput::read_key(int timeout_ms) {
    if (!console_session_input_is_console()) {
        return decode_key(decoder_, console_session_read_byte, timeout_ms);
    }
    // One deadline covers the whole call: an event that yields no key, such as a release, ends a
    // wait but does not restart the time.
    const ULONGLONG deadline = deadline_after(timeout_ms < 0 ? 0 : timeout_ms);
    for (;;) {
        if (!ended_ && !take_events()) {
            ended_ = true;
        }
        // Checked before ended_ and the clock, so keys queued before the input failed are still
        // delivered, and a timeout of 0 still returns a waiting key.
        if (!keys_.empty()) {
            const Key key = keys_.front();
            keys_.pop_front();
            return key;
        }
        if (ended_) {
            return {Key::END};
        }
        if (timeout_ms >= 0 && left_until(deadline) == 0) {
            return {Key::TIMEOUT};
        }
        wait_for_events(timeout_ms < 0 ? -1 : left_until(deadline));
    }
}

TerminalSize WindowsConsoleInput::size() {
    int columns = 0;
    int rows = 0;
    console_session_size(columns, rows);
    if (columns <= 0 || rows <= 0) {
        return {};
    }
    return {rows, columns};
}

int WindowsConsoleInput::sleep_ms(int milliseconds) {
    if (!console_session_input_is_console()) {
        if (milliseconds > 0) {
            Sleep(static_cast<DWORD>(milliseconds));
        }
        return 0;
    }
    const ULONGLONG deadline = deadline_after(milliseconds);
    for (;;) {
        if (!ended_ && !take_events()) {
            ended_ = true;
        }
        for (auto it = keys_.begin(); it != keys_.end(); ++it) {
            // The redraw is taken from anywhere in the queue; keys ahead of it stay for read_key.
            // Found 30 ms into a sleep of 100, it returns about 70.
            if (it->kind == Key::REDRAW) {
                keys_.erase(it);
                return left_until(deadline) > 0 ? left_until(deadline) : 1;
            }
        }
        const int left = left_until(deadline);
        if (left == 0) {
            return 0;
        }
        // Waiting on an input that has failed could return at once and make this loop spin, so the
        // remaining time is slept through.
        if (ended_) {
            Sleep(static_cast<DWORD>(left));
            return 0;
        }
        // Keys are queued, not taken: the console's input is empty again after take_events.
        wait_for_events(left);
    }
}

void WindowsConsoleInput::set_title(std::string_view title) {
    console_session_title(title);
}

void WindowsConsoleInput::end_of_input() {
    console_session_end_of_input();
}
