// The Windows console's control-sequence way of drawing (Windows 10 and later, Windows Terminal),
// which wine's console never takes by itself: forced here, its screen a file, its keys written
// into a real console input. What reaches the screen must be the renderer's frames byte for
// byte, and the keys must still be the console's input events.

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/screen/console_front.h"
#include "platform/screen/screen_model.h"
#include "platform/screen/screen_renderer.h"
#include "platform/windows/console_session.h"

namespace {

HANDLE console_input() {
    const HANDLE standard = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(standard, &mode) != 0) {
        return standard;
    }
    AllocConsole();
    return CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
}

INPUT_RECORD key_event(bool down, WORD virtual_key, wchar_t character) {
    INPUT_RECORD record{};
    record.EventType = KEY_EVENT;
    record.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
    record.Event.KeyEvent.wRepeatCount = 1;
    record.Event.KeyEvent.wVirtualKeyCode = virtual_key;
    record.Event.KeyEvent.uChar.UnicodeChar = character;
    return record;
}

// Each key pressed and released, as the console reports a typist's keys.
void type_into(HANDLE input, const std::vector<std::pair<WORD, wchar_t>>& keys) {
    std::vector<INPUT_RECORD> records;
    for (const auto& [virtual_key, character] : keys) {
        records.push_back(key_event(true, virtual_key, character));
        records.push_back(key_event(false, virtual_key, character));
    }
    DWORD written = 0;
    ASSERT_NE(
        WriteConsoleInputW(input, records.data(), static_cast<DWORD>(records.size()), &written), 0);
    ASSERT_EQ(written, records.size());
}

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(WindowsConsoleSequences, FramesAreTheRenderersAndKeysTheConsoles) {
    const HANDLE input = console_input();
    ASSERT_NE(input, INVALID_HANDLE_VALUE);
    FlushConsoleInputBuffer(input);
    const std::string path = "console-sequences-screen.bin";
    const HANDLE screen =
        CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(screen, INVALID_HANDLE_VALUE);
    console_session_start_drawing(input, screen, ConsoleOutput::CONTROL_SEQUENCES);
    type_into(input, {{'X', L'x'},
                      {VK_UP, 0},
                      {VK_SHIFT, 0},
                      {'B', L'B'},
                      {'O', L'\u00f6'},
                      {'P', L'p'},
                      {VK_BACK, L'\b'},
                      {'B', L'b'},
                      {VK_RETURN, L'\r'}});

    // The game's side, and the same drawing on a model of its own that the renderer sends.
    ScreenModel model(SCREEN_MIN_ROWS);
    ScreenRenderer renderer({true, colours_wanted_by_environment()});
    std::string expected;
    const auto frame = [&] { renderer.render(model, expected); };

    set_text_color(12);
    write_text("Sarnwick.\n");
    model.set_attribute(12);
    model.write("Sarnwick.\n");
    sleep_ms(1);
    frame();
    EXPECT_EQ(read_key(), 'x');
    EXPECT_EQ(read_key(), KEY_UP);
    set_text_color(15);
    write_text("Enter your name: ");
    EXPECT_EQ(read_word(),
              "B\x94"
              "b");
    model.set_attribute(15);
    model.write("Enter your name: B\x94p");
    model.erase_back();
    model.write("b\n");
    sleep_ms(1);
    frame();
    FlushFileBuffers(screen);
    EXPECT_EQ(file_text(path), expected);
}

}  // namespace
