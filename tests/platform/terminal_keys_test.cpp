// Decoding of the bytes a terminal sends into the console's key codes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/input/terminal_keys.h"

namespace {

// Bytes as a terminal sends them; '|' in the script marks a pause longer than the Esc wait.
struct Script {
    std::string bytes;
    std::size_t at = 0;
    int operator()(int timeout_ms) {
        if (at < bytes.size() && bytes[at] == '|') {
            ++at;
            if (timeout_ms >= 0) {
                return BYTE_TIMEOUT;
            }
        }
        if (at >= bytes.size()) {
            return timeout_ms >= 0 ? BYTE_TIMEOUT : BYTE_END;
        }
        return static_cast<unsigned char>(bytes[at++]);
    }
};

// Keys as the console delivers them: an arrow is one code, 0x100 plus its scan code; -1 ends
// the input.
std::vector<int> keys_of(const std::string& bytes, bool utf8 = false) {
    Script script{bytes};
    KeyDecoder decoder;
    decoder.utf8_input = utf8;
    const ByteSource source = [&script](int timeout_ms) { return script(timeout_ms); };
    std::vector<int> keys;
    for (;;) {
        const Key key = decode_key(decoder, source);
        if (key.kind == Key::END) {
            keys.push_back(-1);
            return keys;
        }
        keys.push_back(game_key_code(key));
    }
}

struct KeyCase {
    const char* name;
    std::string bytes;
    std::vector<int> keys;
};

// An arrow taken for Esc quits the game from the title menu; a function key taken for keys
// walks the player; a lost Esc or key ignores the player.
TEST(KeyDecoding, SequencesBecomeConsoleKeys) {
    const KeyCase cases[] = {
        {"plain keys", "w1", {'w', '1', -1}},
        {"csi arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {KEY_UP, KEY_DOWN, KEY_RIGHT, KEY_LEFT, -1}},
        {"ss3 arrows", "\x1bOA\x1bOD", {KEY_UP, KEY_LEFT, -1}},
        {"modified arrow", "\x1b[1;5A", {KEY_UP, -1}},
        {"lone esc", "\x1b|", {27, -1}},
        {"esc at end of input", "\x1b", {27, -1}},
        {"esc then key after a pause", "\x1b|w", {27, 'w', -1}},
        {"two escs", "\x1b\x1b|", {27, 27, -1}},
        {"esc then arrow", "\x1b\x1b[A", {27, KEY_UP, -1}},
        {"function keys swallowed", "\x1bOP\x1b[15~\x1b[H\x1b[2~w", {'w', -1}},
        {"alt key swallowed", "\x1bxw", {'w', -1}},
        {"broken sequence keeps next key", "\x1b[1\x1b|", {27, -1}},
        {"unfinished sequence dropped", "\x1b[|w", {'w', -1}},
        {"enter and ctrl keys", "\r\x03\x1a", {13, 3, 26, -1}},
        {"raw bytes without utf8", "\xe9", {0xE9, -1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keys_of(c.bytes), c.keys) << c.name;
    }
}

// In a UTF-8 terminal a typed accented letter is one key, in code page 437.
TEST(KeyDecoding, Utf8KeysBecomeCp437) {
    EXPECT_EQ(keys_of("\xc3\xa9w", true), (std::vector<int>{0x82, 'w', -1}));
    EXPECT_EQ(keys_of("\xe4\xb8\xadw", true), (std::vector<int>{'w', -1}));
    EXPECT_EQ(keys_of("\xa9w", true), (std::vector<int>{'w', -1}));
}

}  // namespace
