#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <optional>

#include "platform/input/decimal_number.h"

namespace {

const struct {
    const char* text;
    std::optional<double> value;
} CASES[] = {
    {"0", 0.0},
    {"12", 12.0},
    {"-3", -3.0},
    {"1.5", 1.5},
    {".5", 0.5},
    {"5.", 5.0},
    {"00012", 12.0},
    {"1.5e3", 1500.0},
    {"2E-2", 0.02},
    {"-0", -0.0},
    {"4e-320", 4e-320},
    {"", std::nullopt},
    {"-", std::nullopt},
    {".", std::nullopt},
    {"-.e1", std::nullopt},
    {"+1", std::nullopt},
    {" 1", std::nullopt},
    {"1 ", std::nullopt},
    {"1e", std::nullopt},
    {"1e+", std::nullopt},
    {"0x10", std::nullopt},
    {"inf", std::nullopt},
    {"nan", std::nullopt},
    {"1e400", std::nullopt},
    {"1e-400", std::nullopt},
    {"1,5", std::nullopt},
    {"1.5.2", std::nullopt},
};

}  // namespace

// A reader that took blanks, '+', hexadecimal or the words for infinity, or that let a value
// overflow or vanish to 0, would read a damaged save or a mistyped volume as a number.
TEST(DecimalNumber, ReadsTheWholeTextOrNothing) {
    for (const auto& c : CASES) {
        EXPECT_EQ(parse_decimal(c.text), c.value) << "text: [" << c.text << "]";
    }
}

#if defined(__cpp_lib_to_chars)
// Where the library has the floating-point std::from_chars, every build reads exactly what it
// would have read; a difference would make a save load differently on another platform.
TEST(DecimalNumber, AgreesWithFromChars) {
    for (const auto& c : CASES) {
        const std::string_view text = c.text;
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        const bool taken =
            error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
        EXPECT_EQ(parse_decimal(text), taken ? std::optional<double>(value) : std::nullopt)
            << "text: [" << c.text << "]";
    }
}
#endif
