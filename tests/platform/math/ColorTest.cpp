/*
 * Checks how Color reads HTML colour strings, including what a failed read leaves behind, and how
 * Lerp treats its factor.
 */
#include "platform/math/Color.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(ColorTest, ParsesHtmlColours) {
    struct Case {
        const char* text;
        Color expected;
    };
    // Each pair of hex digits is divided by 255: 63 is 99 / 255. In the short forms each digit is
    // doubled, so 8 becomes 88, or 136 / 255. Without alpha digits, alpha is 1.
    const Case cases[] = {
        {"#00FFFCFF", {0, 1, 252 / 255.0f, 1}},
        {"#ff632cff", {1, 99 / 255.0f, 44 / 255.0f, 1}},
        {"#9a7a62", {154 / 255.0f, 122 / 255.0f, 98 / 255.0f, 1}},
        {"#F80", {1, 136 / 255.0f, 0, 1}},
        {"#F808", {1, 136 / 255.0f, 0, 136 / 255.0f}},
        {"#00000000", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Color parsed;
        ASSERT_TRUE(Color::TryParseHtmlString(c.text, parsed)) << c.text;
        EXPECT_TRUE(parsed == c.expected) << c.text;
    }
    for (const char* bad : {"", "#", "00FFFC", "#12345", "#GG0000", "#1234567890", "red"}) {
        // Starts from a known colour to show that a failed parse leaves the output untouched.
        Color kept = Color::red;
        EXPECT_FALSE(Color::TryParseHtmlString(bad, kept)) << bad;
        EXPECT_TRUE(kept == Color::red) << bad;
    }
}

TEST(ColorTest, LerpClampsItsFactor) {
    EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 0.5f) == Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 3) == Color::white);
}

}  // namespace
}  // namespace Engine
