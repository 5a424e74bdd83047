/*
 * Checks number formatting with tables of value, format and expected text, which Check passes
 * through ToString. The groups cover percent, fixed and grouped numbers, integer formats, custom
 * patterns and the general format. The last test covers formats that do not apply to the value's
 * type: AppendFormatted reports them by returning false, ToString by throwing.
 */
#include "platform/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Engine::Text {
namespace {

struct Case {
    // The literal's type is part of the case: 1.0f / 3 and 1.0 / 3 print with different numbers of
    // digits.
    FormatArg value;
    const char* format;
    const char* expected;
};

void Check(std::initializer_list<Case> cases) {
    for (const Case& c : cases)
        EXPECT_EQ(ToString(c.value, c.format), c.expected) << "format \"" << c.format << '"';
}

// The value is multiplied by 100 before rounding: 0.00125 becomes 0.125 and, at two decimals,
// 0.13.
TEST(NumberFormatTest, PercentIsTheInvariantNSpacePercent) {
    Check({
        {0.5, "P2", "50.00 %"},
        {0.5f, "P", "50.00 %"},
        {0.0125f, "P2", "1.25 %"},
        {0.00125, "P2", "0.13 %"},
        {-0.25, "P", "-25.00 %"},
        {1234.5, "P2", "123,450.00 %"},
        {0.0, "P2", "0.00 %"},
        {1, "P0", "100 %"},
        {0.123456, "P1", "12.3 %"},
    });
}

// Rounding can carry into a new digit, and grouping must follow it: 999.5 becomes 1000 and prints
// as "1,000".
TEST(NumberFormatTest, FixedAndNumberRoundHalvesAwayFromZero) {
    Check({
        {2.5, "F0", "3"},
        {0.5, "F0", "1"},
        {-2.5, "F0", "-3"},
        {3.5f, "F0", "4"},
        {0.125, "F2", "0.13"},
        {0.285, "F2", "0.29"},  // kept to 15 digits first: 0.285000000000000
        {0.25f, "F1", "0.3"},
        {0.1f * 100, "F0", "10"},
        {-0.001, "F2", "0.00"},  // rounds to zero: no minus sign
        {5, "F2", "5.00"},
        {1.0 / 3, "F", "0.33"},
        {99.996, "F2", "100.00"},
        {1234567, "N0", "1,234,567"},
        {999.5, "N0", "1,000"},
        {int64_t{-1234}, "N0", "-1,234"},
        {0, "N0", "0"},
        {1234.5f, "N2", "1,234.50"},
        {123, "N", "123.00"},
    });
}

// The D width counts digits without the sign, so -5 gives "-05". X shows a negative int as its
// 32-bit two's complement, hence eight F's for -1.
TEST(NumberFormatTest, IntegerFormats) {
    Check({
        {5, "D2", "05"},
        {-5, "D2", "-05"},
        {123, "D2", "123"},
        {0, "D", "0"},
        {int64_t{120000000000}, "D", "120000000000"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFF"},
        {12345, "G3", "1.23E+04"},
        {12345, "E2", "1.23E+004"},
    });
}

// A 0 always prints a digit, while a # prints only one that is needed. Each comma at the end
// divides by 1000, so "0,," turns 1234567 into 1. Sections divided by semicolons serve positive,
// negative and zero values, and a negative section prints no minus sign of its own.
TEST(NumberFormatTest, CustomPatterns) {
    Check({
        {5, "00", "05"},
        {5.5, "00", "06"},
        {123, "00", "123"},
        {1.2, "00.00", "01.20"},
        {1.5f, "0.##", "1.5"},
        {2.0f, "0.##", "2"},
        {0.333333f, "0.##", "0.33"},
        {1.005f, "0.##", "1.01"},
        {0.1234f, "0.#%", "12.3%"},
        {0.05f, "0.#%", "5%"},
        {0.0125, "0\xE2\x80\xB0", "13\xE2\x80\xB0"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {1234, "#,#", "1,234"},
        {1234567, "0,,", "1"},
        {0, "#", ""},
        {12.5, ".00", "12.50"},
        {0.5, ".00", ".50"},
        {-5, "0;(0);zero", "(5)"},
        {0, "0;(0);zero", "zero"},
        {-0.04, "0;(0);zero", "zero"},  // rounds to zero: the zero section
        {5, "0;(0);zero", "5"},
        {-5, "0;", "-5"},  // an empty negative section falls back to the first
        {-0.04, "0.0", "0.0"},
        {5, "0'%'", "5%"},  // quoted and escaped percent signs do not scale
        {5, "0\\%", "5%"},
        {-7, "#", "-7"},
    });
}

// Floats keep seven significant digits and doubles fifteen, so 0.1 + 0.2 prints as 0.3. A value
// with more whole digits than that switches to an exponent: 1234567.0f stays plain, 1e7f does not.
// Small values switch below 0.0001. R keeps more digits where they are needed, sixteen for 1.0 /
// 3.
TEST(NumberFormatTest, GeneralFormatKeepsSevenOrFifteenDigits) {
    Check({
        {0.1f, "", "0.1"},
        {1.0f / 3, "", "0.3333333"},
        {1.0 / 3, "", "0.333333333333333"},
        {0.1 + 0.2, "", "0.3"},
        {1e7f, "", "1E+07"},
        {1234567.0f, "", "1234567"},
        {12345678.0f, "", "1.234568E+07"},
        {0.0001, "", "0.0001"},
        {0.00001, "", "1E-05"},
        {1e15, "", "1E+15"},
        {123456789012345.0, "", "123456789012345"},
        {-0.0, "", "0"},
        {3.0, "", "3"},
        {-2.5f, "", "-2.5"},
        {1.5e-10f, "G", "1.5E-10"},
        {0.1f, "R", "0.1"},
        {1.0 / 3, "R", "0.3333333333333333"},
        {std::nan(""), "F2", "NaN"},
        {std::numeric_limits<double>::infinity(), "", "Infinity"},
        {-std::numeric_limits<float>::infinity(), "P", "-Infinity"},
    });
}

TEST(NumberFormatTest, InapplicableFormatsAreRefused) {
    // The starting text shows that a refused format leaves the output untouched, with nothing
    // partly appended.
    std::string out = "kept";
    EXPECT_FALSE(AppendFormatted(out, 1.5, "D2"));
    EXPECT_FALSE(AppendFormatted(out, 1.5f, "X"));
    EXPECT_FALSE(AppendFormatted(out, 5, "R"));
    EXPECT_FALSE(AppendFormatted(out, 5, "C"));
    EXPECT_EQ(out, "kept");
    EXPECT_THROW(ToString(1.5, "D2"), std::invalid_argument);
    EXPECT_EQ(ToString(2.5f), "2.5");
    EXPECT_EQ(ToString(7, "HH"), "HH");  // a custom pattern without placeholders is all literal
}

}  // namespace
}  // namespace Engine::Text
