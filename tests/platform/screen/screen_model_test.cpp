// The screen model behaves as the game's 80-column console: where text lands, how it wraps, tabs
// and scrolls, what a clear leaves.

#include "platform/screen/screen_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string row_text(const ScreenModel& model, int row) {
    std::string text;
    for (int c = 0; c < SCREEN_COLUMNS; ++c) {
        text += static_cast<char>(model.cell(row, c).glyph);
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

struct Row {
    int row;
    std::string text;
};

// Each case writes text into a fresh 24-row model and checks rows and the cursor.
TEST(ScreenModel, WhereTextLands) {
    const std::string eighty(80, '=');
    const std::string twenty_three_lines = [] {
        std::string s;
        for (int i = 0; i < 23; ++i) {
            s += "line " + std::to_string(i) + "\n";
        }
        return s;
    }();
    const struct {
        const char* fault;
        std::string text;
        std::vector<Row> rows;
        int cursor_row;
        int cursor_column;
    } cases[] = {
        {"plain text and a line end", "ab\ncd", {{0, "ab"}, {1, "cd"}}, 1, 2},
        {"a carriage return goes back to column 0", "abc\rX", {{0, "Xbc"}}, 0, 1},
        {"text wider than 80 columns must wrap at column 80, not at the terminal's width",
         std::string(85, 'x'),
         {{0, std::string(80, 'x')}, {1, "xxxxx"}},
         1,
         5},
        {"exactly 80 characters and a line end are one row, not two",
         eighty + "\nnext",
         {{0, eighty}, {1, "next"}},
         1,
         4},
        {"80 characters leave the cursor on the last column until the next glyph",
         eighty,
         {{0, eighty}, {1, ""}},
         0,
         79},
        {"tabs stop at multiples of 8 without writing",
         "a\tb\t\tc",
         {{0, "a       b               c"}},
         0,
         25},
        {"a tab near the end stops at the last column",
         std::string(75, '.') + "\tZ",
         {{0, std::string(75, '.') + "    Z"}},
         0,
         79},
        {"the bottom row's line end scrolls everything up one row",
         twenty_three_lines + "last\nafter",
         {{0, "line 1"}, {21, "line 22"}, {22, "last"}, {23, "after"}},
         23,
         5},
        {"a wrap on the bottom row scrolls too",
         twenty_three_lines + std::string(81, 'y'),
         {{0, "line 1"}, {22, std::string(80, 'y')}, {23, "y"}},
         23,
         1},

    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        ScreenModel model;
        model.write(c.text);
        for (const Row& r : c.rows) {
            EXPECT_EQ(row_text(model, r.row), r.text) << "row " << r.row;
        }
        EXPECT_EQ(model.cursor_row(), c.cursor_row);
        EXPECT_EQ(model.cursor_column(), c.cursor_column);
    }
}

// The map screen is 24 rows whose last is an 80-character command bar: all of it must stay.
TEST(ScreenModel, MapScreenFitsTwentyFourRows) {
    ScreenModel model;
    for (int r = 0; r < 23; ++r) {
        model.write("row " + std::to_string(r) + "\n");
    }
    model.write(std::string(80, '=') + "\n");
    EXPECT_EQ(model.scroll_count(), 1u) << "only the line end after the bar may scroll";
    ScreenModel waiting;
    for (int r = 0; r < 23; ++r) {
        waiting.write("row " + std::to_string(r) + "\n");
    }
    waiting.write(std::string(80, '='));
    EXPECT_EQ(waiting.scroll_count(), 0u);
    EXPECT_EQ(row_text(waiting, 0), "row 0");
}

// Colours: blanks from a clear take the attribute's background; a glyph keeps its attribute
// across a wrap; the next row after a wrap carries on in the same colour.
TEST(ScreenModel, ColoursAndClear) {
    ScreenModel model;
    model.set_attribute(0x1E);
    model.write(std::string(79, 'a'));
    model.set_attribute(12);
    model.write("bc");
    EXPECT_EQ(model.cell(0, 78).attribute, 0x1E);
    EXPECT_EQ(model.cell(0, 79), (ScreenCell{'b', 12}));
    EXPECT_EQ(model.cell(1, 0), (ScreenCell{'c', 12})) << "colour lost across the wrap";

    model.set_attribute(0x40);
    model.clear();
    EXPECT_EQ(model.cell(5, 5), (ScreenCell{' ', 0x40})) << "a clear fills in the background";
    EXPECT_EQ(model.cursor_row(), 0);
    EXPECT_EQ(model.cursor_column(), 0);
    EXPECT_EQ(model.clear_count(), 1u);
}

// Backspace in a typed line takes back glyphs, across a wrap too, and never before the top left.
TEST(ScreenModel, EraseBack) {
    ScreenModel model;
    model.write(std::string(80, 'n') + "xy");
    model.erase_back();
    model.erase_back();
    EXPECT_EQ(row_text(model, 1), "");
    EXPECT_EQ(model.cursor_column(), 0);
    model.erase_back();
    EXPECT_EQ(model.cursor_row(), 0) << "a wrapped echo must be taken back across the wrap";
    EXPECT_EQ(model.cursor_column(), 79);
    EXPECT_EQ(row_text(model, 0), std::string(79, 'n'));

    ScreenModel empty;
    empty.erase_back();
    EXPECT_EQ(empty.cursor_column(), 0);
}

// A taller terminal gives more rows; a shorter one keeps the cursor's row in view.
TEST(ScreenModel, Resize) {
    ScreenModel model(30);
    for (int r = 0; r < 29; ++r) {
        model.write("r" + std::to_string(r) + "\n");
    }
    model.resize(25);
    EXPECT_EQ(model.rows(), 25);
    EXPECT_EQ(model.cursor_row(), 24);
    EXPECT_EQ(row_text(model, 23), "r28");
    model.resize(10);
    EXPECT_EQ(model.rows(), SCREEN_MIN_ROWS) << "the model never drops below 24 rows";
}

// The words of describe_screen stand for the rows written since the clear and move with them.
// Catches words that cover the text written after them (a menu over the map would go unheard),
// that stay with rows scrolled away or cleared, and a repeated description taken for the same
// one (going back to the map must say it again).
TEST(ScreenModel, DescriptionStandsForTheRowsWrittenAndMovesWithThem) {
    ScreenModel model(25);
    for (int r = 0; r < 23; ++r) {
        model.write("map " + std::to_string(r) + "\n");
    }
    model.write(std::string(80, '='));
    model.describe("South Mirth.");
    EXPECT_EQ(model.described_rows(), 24) << "the bar's row with its wrap pending is described";
    EXPECT_EQ(model.description(), "South Mirth.");
    EXPECT_EQ(model.description_count(), 1u);

    model.write("\nWhat would you like to do? \n1)Rest");
    EXPECT_EQ(model.scroll_count(), 1u);
    EXPECT_EQ(model.described_rows(), 23) << "the row scrolled off is no longer on the screen";
    EXPECT_EQ(row_text(model, 24), "1)Rest");

    model.clear();
    EXPECT_EQ(model.described_rows(), 0);
    EXPECT_EQ(model.description(), "");
    model.write("row\n");
    model.describe("South Mirth.");
    EXPECT_EQ(model.described_rows(), 1) << "a row ended by a line end, not the empty one after";
    EXPECT_EQ(model.description_count(), 2u);

    for (int r = 0; r < 30; ++r) {
        model.write("story\n");
    }
    EXPECT_EQ(model.described_rows(), 0);
    EXPECT_EQ(model.description(), "") << "all its rows scrolled away";
}

}  // namespace
