#include <gtest/gtest.h>

#include "platform/input/typed_line.h"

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
