#include "platform/windows/console_session.h"

#include <windows.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/windows/wide_text.h"

namespace {

// Left at the end on a console that reads control sequences: cursor shown, colours reset.
constexpr std::string_view GIVE_BACK = "\x1b[?25h\x1b[0m";

// Written once to the game's own screen buffer before it is shown: a console that reads control
// sequences moves no cursor for it; one that does not (before Windows 10, or wine's) shows it as
// three characters.
constexpr std::wstring_view PROBE = L"\x1b[m";

constexpr DWORD TITLE_CAPACITY = 1024;

// The wait between looks at a pipe for bytes: pipes cannot be waited on with a timeout.
constexpr DWORD PIPE_POLL_MS = 5;

struct Session {
    bool started = false;
    HANDLE input = INVALID_HANDLE_VALUE;
    HANDLE output = INVALID_HANDLE_VALUE;  // standard output, shown again at the end
    HANDLE screen = INVALID_HANDLE_VALUE;  // the game's own screen buffer while it runs
    ConsoleOutput kind = ConsoleOutput::STREAM;
    bool input_console = false;
    bool input_pipe = false;
    DWORD saved_input_mode = 0;
    UINT saved_output_code_page = 0;
    bool title_saved = false;
    wchar_t saved_title[TITLE_CAPACITY] = {};
    bool ended = false;
};

Session session;
volatile LONG given_back = 0;
CRITICAL_SECTION output_lock;

void write_raw(std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(bytes.size() > 1 << 20 ? 1 << 20 : bytes.size());
        if (WriteFile(session.screen, bytes.data(), chunk, &written, nullptr) == 0 ||
            written == 0) {
            return;  // the console is gone; its output with it
        }
        bytes.remove_prefix(written);
    }
}

// Runs on any thread (the console's control handler has one of its own), at most once.
void give_back_console() {
    if (InterlockedExchange(&given_back, 1) != 0) {
        return;
    }
    EnterCriticalSection(&output_lock);
    if (session.kind == ConsoleOutput::CONTROL_SEQUENCES) {
        write_raw(GIVE_BACK);
    }
    if (session.kind != ConsoleOutput::STREAM) {
        SetConsoleActiveScreenBuffer(session.output);
        SetConsoleOutputCP(session.saved_output_code_page);
    }
    if (session.input_console) {
        SetConsoleMode(session.input, session.saved_input_mode);
    }
    if (session.title_saved) {
        SetConsoleTitleW(session.saved_title);
    }
    LeaveCriticalSection(&output_lock);
}

BOOL WINAPI on_console_control(DWORD) {
    give_back_console();
    return FALSE;  // on to the default handler, which ends the process
}

LONG WINAPI on_fatal_exception(EXCEPTION_POINTERS*) {
    give_back_console();
    return EXCEPTION_CONTINUE_SEARCH;
}

void on_abort(int signal_number) {
    give_back_console();
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

[[noreturn]] void on_terminate() {
    give_back_console();
    std::abort();
}

bool reads_control_sequences(HANDLE screen) {
    CONSOLE_SCREEN_BUFFER_INFO before{};
    CONSOLE_SCREEN_BUFFER_INFO after{};
    DWORD written = 0;
    if (GetConsoleScreenBufferInfo(screen, &before) == 0 ||
        WriteConsoleW(screen, PROBE.data(), static_cast<DWORD>(PROBE.size()), &written, nullptr) ==
            0 ||
        GetConsoleScreenBufferInfo(screen, &after) == 0) {
        return false;
    }
    if (after.dwCursorPosition.X == before.dwCursorPosition.X &&
        after.dwCursorPosition.Y == before.dwCursorPosition.Y) {
        return true;
    }
    FillConsoleOutputCharacterW(screen, L' ', static_cast<DWORD>(PROBE.size()),
                                before.dwCursorPosition, &written);
    SetConsoleCursorPosition(screen, before.dwCursorPosition);
    return false;
}

// The buffer as large as its window, the window at its top. Only what differs is set: setting
// the size reports a resize to the input, which brings this back.
void fit_buffer_to_window(HANDLE screen) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(screen, &info) == 0) {
        return;
    }
    const auto columns = static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1);
    const auto rows = static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1);
    if (info.srWindow.Left != 0 || info.srWindow.Top != 0) {
        const SMALL_RECT top{0, 0, static_cast<SHORT>(columns - 1), static_cast<SHORT>(rows - 1)};
        SetConsoleWindowInfo(screen, TRUE, &top);
    }
    if (info.dwSize.X != columns || info.dwSize.Y != rows) {
        SetConsoleScreenBufferSize(screen, COORD{columns, rows});
    }
}

// The game draws into a screen buffer of its own, so the player's console comes back untouched
// (the console's alternate screen); the probe runs before it is shown.
void take_output() {
    DWORD mode = 0;
    if (GetConsoleMode(session.output, &mode) == 0) {
        session.screen = session.output;  // a pipe or a file: the plain stream
        return;
    }
    session.screen =
        CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (session.screen == INVALID_HANDLE_VALUE) {
        session.screen = session.output;
        return;
    }
    session.saved_output_code_page = GetConsoleOutputCP();
    const bool sequences =
        SetConsoleMode(session.screen, ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT |
                                           ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 &&
        reads_control_sequences(session.screen);
    if (!sequences) {
        SetConsoleMode(session.screen, ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT);
    }
    SetConsoleOutputCP(CP_UTF8);
    SetConsoleActiveScreenBuffer(session.screen);
    fit_buffer_to_window(session.screen);
    session.kind = sequences ? ConsoleOutput::CONTROL_SEQUENCES : ConsoleOutput::CELLS;
}

void take_input() {
    DWORD mode = 0;
    if (GetConsoleMode(session.input, &mode) != 0) {
        session.saved_input_mode = mode;
        session.input_console = true;
        // Keys one at a time without echo; Ctrl-C still reaches the control handler; a size
        // change arrives as an event; no quick-edit selection to freeze the game.
        SetConsoleMode(session.input,
                       ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
        return;
    }
    session.input_pipe = GetFileType(session.input) == FILE_TYPE_PIPE;
}

// Arranges that every way out gives the console back.
void hand_back_at_every_exit() {
    if (session.kind != ConsoleOutput::STREAM || session.input_console) {
        session.title_saved = GetConsoleTitleW(session.saved_title, TITLE_CAPACITY) > 0;
        SetConsoleCtrlHandler(on_console_control, TRUE);
        SetUnhandledExceptionFilter(on_fatal_exception);
        std::set_terminate(on_terminate);
        std::signal(SIGABRT, on_abort);
        std::atexit(give_back_console);
    }
}

}  // namespace

void console_session_start() {
    if (session.started) {
        return;
    }
    session.started = true;
    InitializeCriticalSection(&output_lock);
    session.input = GetStdHandle(STD_INPUT_HANDLE);
    session.output = GetStdHandle(STD_OUTPUT_HANDLE);
    take_output();
    take_input();
    hand_back_at_every_exit();
}

void console_session_start_drawing(void* input, void* screen, ConsoleOutput kind) {
    session.started = true;
    InitializeCriticalSection(&output_lock);
    session.input = static_cast<HANDLE>(input);
    session.output = static_cast<HANDLE>(screen);
    session.screen = session.output;
    session.kind = kind;
    take_input();
    hand_back_at_every_exit();
}

ConsoleOutput console_session_output() {
    return session.kind;
}

void* console_session_screen() {
    return session.screen;
}

bool console_session_input_is_console() {
    return session.input_console;
}

void console_session_write(std::string_view bytes) {
    EnterCriticalSection(&output_lock);
    if (given_back == 0) {
        write_raw(bytes);
    }
    LeaveCriticalSection(&output_lock);
}

void* console_session_input() {
    return session.input;
}

int console_session_read_byte(int timeout_ms) {
    if (session.ended) {
        return BYTE_END;
    }
    if (session.input_pipe && timeout_ms >= 0) {
        const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeout_ms);
        for (;;) {
            DWORD available = 0;
            if (PeekNamedPipe(session.input, nullptr, 0, nullptr, &available, nullptr) == 0) {
                break;  // a closed pipe: the read below reports the end
            }
            if (available > 0) {
                break;
            }
            if (GetTickCount64() >= deadline) {
                return BYTE_TIMEOUT;
            }
            Sleep(PIPE_POLL_MS);
        }
    }
    unsigned char b = 0;
    DWORD got = 0;
    if (ReadFile(session.input, &b, 1, &got, nullptr) == 0 || got == 0) {
        session.ended = true;
        return BYTE_END;
    }
    return b;
}

void console_session_fit_buffer() {
    if (session.kind != ConsoleOutput::STREAM) {
        fit_buffer_to_window(session.screen);
    }
}

void console_session_size(int& columns, int& rows) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (session.kind == ConsoleOutput::STREAM ||
        GetConsoleScreenBufferInfo(session.screen, &info) == 0) {
        columns = 0;
        rows = 0;
        return;
    }
    columns = info.srWindow.Right - info.srWindow.Left + 1;
    rows = info.srWindow.Bottom - info.srWindow.Top + 1;
}

void console_session_title(std::string_view title) {
    if (session.title_saved) {
        SetConsoleTitleW(wide_text(std::string(title)).c_str());
    }
}

void console_session_end_of_input() {
    std::exit(0);
}
