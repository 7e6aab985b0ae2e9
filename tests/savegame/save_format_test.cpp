#include <gtest/gtest.h>

#include <cfenv>
#include <filesystem>

#include "save_test_support.h"
#include "savegame/save_format.h"

// Catches the corpus and the parser drifting apart: every "valid_" file parses and writes back
// to a file that parses to the same record; every "damaged_" file is refused.
TEST(SaveFormat, CorpusFilesParseAsTheirNamesSay) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(fixture_path("corpus"))) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(".txt")) {
            continue;
        }
        SCOPED_TRACE(name);
        const auto record = parse_save_file(read_file(entry.path().string()));
        if (name.starts_with("valid_")) {
            ASSERT_TRUE(record.has_value());
            const std::string again = format_save_file(*record);
            const auto reread = parse_save_file(again);
            ASSERT_TRUE(reread.has_value());
            EXPECT_EQ(format_save_file(*reread), again);
        } else {
            EXPECT_TRUE(name.starts_with("damaged_"));
            EXPECT_FALSE(record.has_value());
        }
        ++files;
    }
    EXPECT_GT(files, 0);
}

// Catches reals written with trailing zeros or in another form, and flags or counts written as
// anything but plain decimals.
TEST(SaveFormat, WritesNumbersInTheirPlainForms) {
    SaveRecord r;
    r.weapon_grade = 7.0f;
    r.armor_grade = 0.0f;
    r.area_id = 2.21;
    r.gold = -5;
    r.intro_shown = true;
    r.inventory = {{19, true}};
    const std::string text = format_save_file(r);
    const auto lines = [&] {
        std::vector<std::string> out;
        std::size_t start = 0;
        while (start < text.size()) {
            const auto end = text.find('\n', start);
            out.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return out;
    }();
    ASSERT_EQ(lines.size(), 38u);
    EXPECT_EQ(lines[14], "7");
    EXPECT_EQ(lines[19], "0");
    EXPECT_EQ(lines[25], "-5");
    EXPECT_EQ(lines[26], "2.21");
    EXPECT_EQ(lines[32], "1");
    EXPECT_EQ(lines[34], "1");
    EXPECT_EQ(lines[35], "19");
    EXPECT_EQ(lines[36], "1");
    EXPECT_EQ(lines[37], "0");
}

// Catches a grade past the largest float converted to a float before it is refused: that
// conversion is undefined. No sanitizer checks a conversion between real types, but the
// hardware raises its overflow flag for exactly this one.
TEST(SaveFormat, AGradeBeyondAFloatIsRefusedUnconverted) {
#ifdef FE_OVERFLOW
    const std::string text = read_file(fixture_path("corpus/damaged_grade_beyond_a_float.txt"));
    ASSERT_FALSE(text.empty());
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_FALSE(parse_save_file(text).has_value());
    EXPECT_EQ(std::fetestexcept(FE_OVERFLOW), 0) << "the grade was converted to a float";
#else
    GTEST_SKIP() << "no floating-point exception flags on this platform";
#endif
}
