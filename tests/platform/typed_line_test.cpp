#include <gtest/gtest.h>

#include "platform/input/typed_line.h"

#include <string>
#include <vector>

// A name typed with blanks keeps only its first word; an empty line has none.
TEST(TypedLine, FirstWordOfALine) {
    const struct {
        const char* line;
        const char* word;
    } cases[] = {
        {"Ann Marie", "Ann"}, {"  \tBob\t", "Bob"}, {"", ""}, {" \t ", ""}, {"Cy\r", "Cy"}};
    for (const auto& c : cases) {
        EXPECT_EQ(first_word(c.line), c.word) << "line: [" << c.line << "]";
    }
}

// Only a whole, finite number is a number: words, trailing text, nan and inf are not, so a
// volume or a spell number can never become one of them.
TEST(TypedLine, NumbersAreReadWhole) {
    EXPECT_EQ(parse_typed_number("80"), 80.0);
    EXPECT_EQ(parse_typed_number(" 12.5 \r"), 12.5);
    EXPECT_EQ(parse_typed_number("-3"), -3.0);
    for (const char* bad : {"", "  ", "loud", "50%", "5 5", "nan", "inf", "1e999"}) {
        EXPECT_FALSE(parse_typed_number(bad).has_value()) << "line: [" << bad << "]";
    }
}

namespace {

// Each echo as text: a typed glyph as itself, an erasure as <n>, Enter as |.
struct EchoText : LineEcho {
    void typed(char glyph) override { text += glyph; }
    void erased(int glyphs) override { text += "<" + std::to_string(glyphs) + ">"; }
    void ended() override { text += "|"; }
    std::string text;
};

struct Edited {
    bool got_line;
    std::string line;
    std::string echo;
    bool input_ended;
};

// The keys one by one, then the end of input.
Edited edit(LineEditor& editor, const std::vector<Key>& keys) {
    std::size_t at = 0;
    EchoText echo;
    std::string line = "left over";
    const bool got = editor.read_line(
        line, [&] { return at < keys.size() ? keys[at++] : Key{Key::END}; }, echo);
    return {got, line, echo.text, editor.input_ended()};
}

std::vector<Key> keys_of(std::string_view typed) {
    std::vector<Key> keys;
    for (const char c : typed) {
        keys.push_back(Key::typed(static_cast<unsigned char>(c)));
    }
    return keys;
}

}  // namespace

// The one editor every console shares: a name or a number typed, corrected and ended must come
// out as the player sees it echoed, whichever key ends or erases it.
TEST(LineEditor, KeysEditTheLine) {
    const struct {
        const char* name;
        std::vector<Key> keys;
        Edited edited;
    } cases[] = {
        {"enter as return", keys_of("Bob\r"), {true, "Bob", "Bob|", false}},
        {"enter as line feed", keys_of("Bob\n"), {true, "Bob", "Bob|", false}},
        {"delete", keys_of("Bobx\x7f\r"), {true, "Bob", "Bobx<1>|", false}},
        {"backspace", keys_of("Bobx\b\r"), {true, "Bob", "Bobx<1>|", false}},
        {"backspace on an empty line", keys_of("\x7f\b\r"), {true, "", "|", false}},
        {"ctrl-u takes the whole line",
         keys_of("12\x15"
                 "7\r"),
         {true, "7", "12<2>7|", false}},
        {"ctrl-u on an empty line", keys_of("\x15\r"), {true, "", "|", false}},
        {"ctrl-d on an empty line",
         keys_of("\x04"
                 "Bob\r"),
         {false, "", "", true}},
        {"ctrl-d after a glyph", keys_of("a\x04\r"), {true, "a", "a|", false}},
        {"end of input cuts the line", keys_of("Bo"), {true, "Bo", "Bo", false}},
        {"end of input on an empty line", {}, {false, "", "", false}},
        {"keys that type nothing",
         {Key::typed(27),
          {Key::LEFT},
          Key::typed('\t'),
          Key::typed(3),
          Key::typed('a'),
          Key::typed('\r')},
         {true, "a", "a|", false}},
        {"code page 437 glyphs",
         {Key::typed(0x82), Key::typed(0xFF), Key::typed('\r')},
         {true, "\x82\xff", "\x82\xff|", false}},
    };
    for (const auto& c : cases) {
        LineEditor editor;
        const Edited got = edit(editor, c.keys);
        EXPECT_EQ(got.got_line, c.edited.got_line) << c.name;
        EXPECT_EQ(got.line, c.edited.line) << c.name;
        EXPECT_EQ(got.echo, c.edited.echo) << c.name;
        EXPECT_EQ(got.input_ended, c.edited.input_ended) << c.name;
    }
}

// Ctrl-D ends the input for good; a line ended by a carriage return takes the line feed after it
// as the same Enter, once and only right after it, so "\r\n" is never a second, empty answer.
TEST(LineEditor, InputEndAndTheEnterPair) {
    LineEditor ended;
    edit(ended, keys_of("\x04"));
    EXPECT_FALSE(edit(ended, keys_of("Bob\r")).got_line) << "a line read after Ctrl-D";

    LineEditor editor;
    edit(editor, keys_of("a\r"));
    EXPECT_TRUE(editor.pairs_with_last_enter(Key::typed('\n')));
    EXPECT_FALSE(editor.pairs_with_last_enter(Key::typed('\n')))
        << "a second line feed is a key of its own";
    edit(editor, keys_of("a\r"));
    EXPECT_FALSE(editor.pairs_with_last_enter(Key::typed('x')));
    EXPECT_FALSE(editor.pairs_with_last_enter(Key::typed('\n'))) << "a line feed after another key";
    edit(editor, keys_of("a\n"));
    EXPECT_FALSE(editor.pairs_with_last_enter(Key::typed('\n'))) << "a line ended by a line feed";
}
