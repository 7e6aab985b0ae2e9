// The Windows console's key events against the game's key codes.

#include "platform/windows/console_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct KeyCase {
    const char* what;
    std::vector<ConsoleKeyEvent> events;  // in the order the console reports them
    std::vector<Key> keys;                // the keys they stand for, in order
};

constexpr std::uint16_t VK_SHIFT_KEY = 0x10;
constexpr std::uint16_t VK_F1_KEY = 0x70;
constexpr std::uint16_t VK_A_KEY = 0x41;
constexpr std::uint16_t VK_1_KEY = 0x31;

std::vector<Key> map_all(const std::vector<ConsoleKeyEvent>& events) {
    ConsoleKeyMapper mapper;
    std::vector<Key> keys;
    for (const ConsoleKeyEvent& event : events) {
        if (const auto key = map_console_key(mapper, event)) {
            keys.push_back(*key);
        }
    }
    return keys;
}

// Catches a key the game would misread on Windows: an arrow that is not one move, Esc that
// does not quit (wine reports it with no character), Enter that ends no line, a release or a
// Shift counted as a key, a glyph typed as the wrong byte, a half of a character taken as a key.
TEST(ConsoleKeys, EventsBecomeTheGamesKeyCodes) {
    const Key up{Key::UP};
    const Key down{Key::DOWN};
    const Key right{Key::RIGHT};
    const Key left{Key::LEFT};
    const KeyCase cases[] = {
        {"arrows",
         {{true, VK_CODE_UP, 0},
          {true, VK_CODE_DOWN, 0},
          {true, VK_CODE_RIGHT, 0},
          {true, VK_CODE_LEFT, 0}},
         {up, down, right, left}},
        {"Esc without a character", {{true, VK_CODE_ESCAPE, 0}}, {Key::typed(27)}},
        {"Esc with its character", {{true, VK_CODE_ESCAPE, 27}}, {Key::typed(27)}},
        {"Enter", {{true, VK_CODE_RETURN, 13}}, {Key::typed(13)}},
        {"Backspace", {{true, VK_CODE_BACK, 8}}, {Key::typed(8)}},
        {"a letter and a digit, pressed and released",
         {{true, VK_A_KEY, u'a'},
          {false, VK_A_KEY, u'a'},
          {true, VK_1_KEY, u'1'},
          {false, VK_1_KEY, u'1'}},
         {Key::typed('a'), Key::typed('1')}},
        {"Shift alone, then a capital",
         {{true, VK_SHIFT_KEY, 0}, {true, VK_A_KEY, u'A'}, {false, VK_SHIFT_KEY, 0}},
         {Key::typed('A')}},
        {"a function key", {{true, VK_F1_KEY, 0}}, {}},
        {"a glyph of code page 437", {{true, 0, u'\u00E9'}}, {Key::typed(0x82)}},
        {"a character code page 437 lacks", {{true, 0, u'\u20AC'}}, {}},
        {"Alt and numpad digits: the character comes with Alt's release",
         {{true, VK_CODE_MENU, 0}, {false, VK_CODE_MENU, u'\u00F1'}},
         {Key::typed(0xA4)}},
        {"a character beyond the basic plane, in two halves",
         {{true, 0, u'\xD83D'}, {true, 0, u'\xDE00'}, {true, VK_A_KEY, u'a'}},
         {Key::typed('a')}},
        {"a lone second half", {{true, 0, u'\xDE00'}}, {}},
    };
    for (const KeyCase& c : cases) {
        const std::vector<Key> keys = map_all(c.events);
        ASSERT_EQ(keys.size(), c.keys.size()) << c.what;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(keys[i].kind, c.keys[i].kind) << c.what << ", key " << i;
            EXPECT_EQ(keys[i].glyph, c.keys[i].glyph) << c.what << ", key " << i;
        }
    }
}

}  // namespace
