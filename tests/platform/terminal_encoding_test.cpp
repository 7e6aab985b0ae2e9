// The code page 437 table, and the plain stream's encoding of the game's output, captured in
// memory instead of a pipe.

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "platform/console.h"
#include "platform/posix/terminal_output.h"
#include "platform/screen/cp437.h"

namespace {

class Captured : public ::testing::Test {
  protected:
    void capture(bool utf8) {
        fd_ = memfd_create("terminal", 0);
        ASSERT_GE(fd_, 0);
        terminal_output_to(fd_, {true, utf8}, TerminalOutputKind::STREAM);
    }
    // Everything written so far (flushing first, as a key read or sleep would).
    std::string written() {
        terminal_output_flush();
        std::string all;
        char chunk[4096];
        for (off_t at = 0;;) {
            const ssize_t n = pread(fd_, chunk, sizeof chunk, at);
            if (n <= 0) {
                return all;
            }
            all.append(chunk, static_cast<std::size_t>(n));
            at += n;
        }
    }
    void TearDown() override {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    int fd_ = -1;
};

struct GlyphCase {
    unsigned char byte;
    const char* utf8;
    char ascii;
};

// A wrong entry shows the wrong wall, shade or person on the map.
TEST(Cp437Table, GlyphsOfMapAndControlBytes) {
    const GlyphCase cases[] = {
        {0xBA, "\u2551", '|'}, {0xB0, "\u2591", ':'}, {0xB1, "\u2592", '%'}, {0xB2, "\u2593", '#'},
        {0xAD, "\u00A1", '!'}, {0x7F, "\u2302", 'H'}, {0x18, "\u2191", '^'}, {0x1E, "\u25B2", '^'},
        {0x01, "\u263A", '@'}, {0xC9, "\u2554", '+'}, {0xCD, "\u2550", '='}, {0xC4, "\u2500", '-'},
        {0xDB, "\u2588", '#'}, {0xE0, "\u03B1", 'a'}, {0xEC, "\u221E", '8'}, {0xFE, "\u25A0", '#'},
        {0xFF, "\u00A0", ' '}, {0x00, " ", ' '},      {0x82, "\u00E9", 'e'}, {'A', "A", 'A'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp437_utf8(c.byte), c.utf8) << "byte " << int{c.byte};
        EXPECT_EQ(cp437_ascii(c.byte), c.ascii) << "byte " << int{c.byte};
    }
}

// Every byte must show as exactly one printable character, or the map's columns slip.
TEST(Cp437Table, EveryByteIsOnePrintableCharacter) {
    for (int b = 0; b < 256; ++b) {
        const auto glyph = cp437_utf8(static_cast<unsigned char>(b));
        ASSERT_FALSE(glyph.empty()) << b;
        EXPECT_GE(static_cast<unsigned char>(glyph[0]), 0x20) << b;
        EXPECT_NE(glyph, "\x7f") << b;
        const char ascii = cp437_ascii(static_cast<unsigned char>(b));
        EXPECT_TRUE(ascii >= 0x20 && ascii < 0x7F) << b;
        if (b >= 0x80) {
            EXPECT_EQ(utf8_to_cp437(glyph), std::string(1, static_cast<char>(b))) << b;
        }
    }
}

// A typed name in UTF-8 must come back as the code page 437 bytes the game stores and prints.
TEST(Cp437Table, TypedUtf8BecomesCp437) {
    EXPECT_EQ(utf8_to_cp437("Jos\u00e9"), "Jos\x82");
    EXPECT_EQ(utf8_to_cp437("\u00c5se"), "\x8fse");
    EXPECT_EQ(utf8_to_cp437("\u4e2d"), "?");
    EXPECT_EQ(utf8_to_cp437("a\xffz"), "a?z");
    EXPECT_EQ(utf8_to_cp437("\xc3"), "?");
}

// A window title never carries a control byte that would end its sequence early or start one.
TEST(Cp437Table, TitleKeepsOnlyPrintableText) {
    EXPECT_EQ(cp437_printable("Sarn\x1bwick\x07, by Brannoch I.", true),
              "Sarnwick, by Brannoch I.");
    EXPECT_EQ(cp437_printable("Jos\x82\n", true), "Jos\u00e9");
    EXPECT_EQ(cp437_printable("Jos\x82\n", false), "Jose");
}

// Glyph bytes are translated while line ends and tabs stay what they are.
TEST_F(Captured, GlyphsBecomeUtf8AndControlsStay) {
    capture(true);
    write_text("\xc9\xcd\xbb\t\x18\x1e\r\nA\x7f");
    EXPECT_EQ(written(), "\u2554\u2550\u2557\t\u2191\u25B2\r\nA\u2302");
}

TEST_F(Captured, WithoutUtf8GlyphsBecomeAscii) {
    capture(false);
    write_text("\xc9\xcd\xbb\t\xb0\n");
    EXPECT_EQ(written(), "+=+\t:\n");
}

// A pipe or a file gets the text alone: colours, clears and titles send nothing, even with
// colours wanted.
TEST_F(Captured, PlainOutputHasNoEscapes) {
    capture(true);
    set_window_title("Sarnwick");
    clear_screen();
    set_text_color(12);
    write_text("Sarnwick.\n");
    EXPECT_EQ(written(), "Sarnwick.\n");
}

// A whole screen goes out in one write() call, not one per glyph or colour change.
TEST_F(Captured, OneScreenIsOneWrite) {
    capture(true);
    reset_terminal_output_counters();
    clear_screen();
    for (int row = 0; row < 20; ++row) {
        for (int column = 0; column < 30; ++column) {
            set_text_color(column % 2 == 0 ? 10 : 6);
            write_text("\xb0");
        }
        set_text_color(15);
        write_text("\n");
    }
    sleep_ms(0);
    const auto counters = terminal_output_counters();
    EXPECT_EQ(counters.write_calls, 1u);
    EXPECT_EQ(counters.bytes, written().size());
}

}  // namespace
