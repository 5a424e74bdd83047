/*
 * Pins how Split cuts text at separator characters, and how ParseInt and ParseFloat turn a whole
 * string into a number or an empty optional.
 */
#include "platform/text/TextParse.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

namespace Engine::Text {
namespace {

TEST(TextParseTest, SplitKeepsEmptyParts) {
    using Parts = std::vector<std::string_view>;
    // The characters of the second argument separate one by one: "; " cuts at the semicolon and
    // also at the space, not at the pair.
    EXPECT_EQ(Split("a;b c", "; "), (Parts{"a", "b", "c"}));
    EXPECT_EQ(Split("a;;b;", ";"), (Parts{"a", "", "b", ""}));
    EXPECT_EQ(Split("", ";"), (Parts{""}));
    EXPECT_EQ(Split("abc", ";"), (Parts{"abc"}));
}

TEST(TextParseTest, NumbersInTheInvariantFormOnly) {
    struct IntCase {
        std::string_view text;
        std::optional<int> value;
    };
    // 2147483647 is the largest 32-bit int, so one more gives no value instead of wrapping.
    const IntCase ints[] = {
        {"12", 12},         {"-3", -3}, {"0", 0},    {"2147483647", 2147483647},
        {"2147483648", {}}, {"", {}},   {"1.5", {}}, {"12a", {}},
        {" 1", {}},         {"+1", {}},
    };
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseInt(c.text), c.value);
    }
    struct FloatCase {
        std::string_view text;
        std::optional<float> value;
    };
    // 1e99 lies beyond the range of float and gives no value. The optionals are compared exactly,
    // so "0.1" must give the same float as the literal.
    const FloatCase floats[] = {
        {"1.5", 1.5f}, {"-0.25", -0.25f}, {"3", 3.0f}, {"0.1", 0.1f}, {"2e-3", 0.002f}, {"1,5", {}},
        {"", {}},      {"inf", {}},       {"nan", {}}, {"1e99", {}},  {"1.5x", {}},
    };
    for (const FloatCase& c : floats) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseFloat(c.text), c.value);
    }
}

}  // namespace
}  // namespace Engine::Text
