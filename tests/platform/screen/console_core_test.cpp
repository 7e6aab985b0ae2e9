// The console core over a scripted port: typed lines edited from single keys, keys typed ahead
// answering their prompts in order, one frame per wait, redraws, and the small-terminal notice.

#include "platform/screen/console_core.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/terminal_keys.h"
#include "platform/screen/vt_port.h"
#include "terminal_screen.h"

namespace {

struct InputEnded : std::runtime_error {
    InputEnded() : std::runtime_error("end of input") {}
};

// Keys and events queued by the test; frames replayed into a terminal emulator of the size the
// port reports.
class ScriptedPort : public VtPort {
  public:
    void write_frame(std::string_view bytes) override {
        frames.emplace_back(bytes);
        terminal.feed(bytes);
    }
    Key read_key(int timeout_ms) override {
        if (queue.empty()) {
            if (timeout_ms == 0) {
                return {Key::TIMEOUT};
            }
            return {Key::END};
        }
        Key key = queue.front();
        queue.pop_front();
        if (key.kind == Key::REDRAW) {
            terminal_size = sizes.front();
            sizes.pop_front();
            terminal.resize(terminal_size.rows, terminal_size.columns);
        }
        return key;
    }
    TerminalSize size() override { return terminal_size; }
    int sleep_ms(int milliseconds) override {
        slept += milliseconds;
        return 0;
    }
    void set_title(std::string_view text) override { title = text; }
    [[noreturn]] void end_of_input() override { throw InputEnded(); }

    void keys(std::string_view text) {
        for (const char c : text) {
            queue.push_back(Key::typed(static_cast<unsigned char>(c)));
        }
    }
    void resize(int rows, int columns) {
        queue.push_back({Key::REDRAW});
        sizes.push_back({rows, columns});
    }

    TerminalSize terminal_size{25, 80};
    std::deque<TerminalSize> sizes;
    std::deque<Key> queue;
    std::vector<std::string> frames;
    TerminalScreen terminal{25, 80};
    std::string title;
    int slept = 0;
};

std::string row_text(const TerminalScreen& terminal, int row) {
    std::string text;
    for (int c = 0; c < terminal.columns(); ++c) {
        text += terminal.cell(row, c).glyph;
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// "1Ann Bee\r1" in one burst at the title: the key, the name, the class key, each answering its
// own prompt; the same for a number typed ahead of a key.
TEST(ConsoleCore, KeysTypedAheadAnswerPromptsInOrder) {
    ScriptedPort port;
    ConsoleCore core(port);
    port.keys("1Ann Bee\r1");
    EXPECT_EQ(core.read_key(), '1');
    core.write_text("Enter your name: ");
    EXPECT_EQ(core.read_word(), "Ann");
    EXPECT_EQ(core.read_key(), '1') << "the class key must not be swallowed into the name";
    port.keys("31350\r\nx");
    EXPECT_EQ(core.read_key(), '3');
    EXPECT_EQ(core.read_number(), 1350.0);
    EXPECT_EQ(core.read_key(), 'x') << "a line feed paired with the Enter is no key";
    EXPECT_EQ(port.frames.size(), 0u) << "keys already waiting need no frame";
}

// Typed lines are echoed into the screen and edited: Backspace, Ctrl-U; an empty line or a line
// of blanks asks again; arrows and Esc are no part of a line.
TEST(ConsoleCore, TypedLineEditing) {
    ScriptedPort port;
    ConsoleCore core(port);
    core.write_text("Name: ");
    port.keys("\r   \rBobx\x7f\x1b");
    port.queue.push_back({Key::UP});
    port.keys(" the brave\r");
    EXPECT_EQ(core.read_word(), "Bob");
    core.show();
    EXPECT_EQ(row_text(port.terminal, 0), "Name:");
    EXPECT_EQ(row_text(port.terminal, 2), "Bob the brave");
    port.keys(
        "12\x15"
        "7\r");
    EXPECT_EQ(core.read_number(), 7.0) << "Ctrl-U must take back the whole line";
    port.keys("\x04");
    EXPECT_THROW(core.read_word(), InputEnded) << "Ctrl-D on an empty line ends the input";
}

// An arrow key is one code, 0x100 and its scan code; a pause takes it as one key.
TEST(ConsoleCore, ArrowKeys) {
    ScriptedPort port;
    ConsoleCore core(port);
    port.queue.push_back({Key::LEFT});
    port.queue.push_back({Key::DOWN});
    port.keys("k");
    EXPECT_EQ(core.read_key(), KEY_LEFT);
    core.pause_screen();
    EXPECT_EQ(core.read_key(), 'k') << "a pause must take an arrow key whole";
}

// Each wait sends at most one frame; after a redraw event the next frame draws everything again.
TEST(ConsoleCore, FramesAndRedraws) {
    ScriptedPort port;
    ConsoleCore core(port);
    core.write_text("Hello");
    core.sleep_ms(100);
    ASSERT_EQ(port.frames.size(), 1u);
    core.sleep_ms(100);
    EXPECT_EQ(port.frames.size(), 1u) << "nothing changed: no frame";
    port.resize(40, 120);
    port.keys("k");
    core.write_text(", world");
    EXPECT_THROW(
        {
            core.read_key();
            core.read_key();
        },
        InputEnded);
    EXPECT_EQ(row_text(port.terminal, 0), "Hello, world");
    EXPECT_EQ(core.model().rows(), 40) << "the model takes the terminal's height";
    EXPECT_NE(port.frames.back().find("\x1b[2J"), std::string::npos)
        << "after a resize the frame must redraw all";
}

// Too small a terminal shows the notice with both sizes; keys typed meanwhile are dropped; once
// large enough, the screen comes back where it was.
TEST(ConsoleCore, SmallTerminalNotice) {
    ScriptedPort port;
    port.terminal_size = {20, 60};
    port.terminal.resize(20, 60);
    ConsoleCore core(port);
    core.write_text("Choose: ");
    port.keys("2");
    port.resize(25, 80);
    port.keys("1");
    port.queue.push_front({Key::TIMEOUT});
    EXPECT_EQ(core.read_key(), '1') << "a key typed while the prompt was hidden was acted on";
    ASSERT_GE(port.frames.size(), 2u);
    TerminalScreen small(20, 60);
    small.feed(port.frames[0]);
    EXPECT_EQ(row_text(small, 0) + " " + row_text(small, 1),
              "Sarnwick needs a terminal of at least 80 columns and 24 rows; this one is "
              "60\u00D720. Please enlarge the window.");
    EXPECT_EQ(row_text(port.terminal, 0), "Choose:");
}

}  // namespace
