/*
 * Checks the text formatter that puts arguments into numbered items such as {0} or {1,5:F1}. The
 * tests go from well-formed items, through escaped braces and alignment, to malformed items, which
 * must come out unchanged instead of throwing. The last ones vary the position of an item in a
 * long text and the type of the argument.
 */
#include "platform/text/Format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine::Text {
namespace {

TEST(FormatTest, ReplacesNumberedItems) {
    EXPECT_EQ(Format("{0}_{1}", "Enemy_E01", 3), "Enemy_E01_3");
    EXPECT_EQ(Format("{0}{1:D2}", "W01", 2), "W0102");
    EXPECT_EQ(Format("{0:D2}:{1:D2}:{2:D2}", 5, 7, 9), "05:07:09");
    EXPECT_EQ(Format("{0:00}:{1:00}:{2:00}", 26, 0, 5), "26:00:05");
    // Halves round away from zero, so 12.5 becomes 13, where rounding to even would give 12.
    EXPECT_EQ(Format("{0} +{1:F0}% \t", "ATK", 12.5f), "ATK +13% \t");
    EXPECT_EQ(Format("{0:P2}", 0.5), "50.00 %");
    EXPECT_EQ(Format("{0}{1}{0}", "a", std::string("b")), "aba");
    EXPECT_EQ(Format("FPS: {0}", 60), "FPS: 60");
    EXPECT_EQ(Format("no items"), "no items");
}

TEST(FormatTest, BracesAndAlignment) {
    EXPECT_EQ(Format("{{0}}", 7), "{0}");
    // Read from the left: "{{" gives a brace, "{0}" gives 7, and "}}" gives the closing brace.
    EXPECT_EQ(Format("{{{0}}}", 7), "{7}");
    EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
    // 2.25 rounds to "2.3", and two spaces bring it to width 5. Spaces around the comma are
    // accepted.
    EXPECT_EQ(Format("[{0 , 5:F1}]", 2.25), "[  2.3]");
    // The width is a minimum: longer text is not cut.
    EXPECT_EQ(Format("[{0,2}]", "long"), "[long]");
}

// Server and document texts pass through the formatter: whatever is wrong stays as written.
TEST(FormatTest, MalformedItemsStayAsWritten) {
    struct Case {
        const char* format;
        const char* expected;
    };
    // The arguments are "x" and 1.5, so an index of 2 or more has nothing to refer to. A bad item
    // does not stop the scan: in "{0:{1}}" the outer part stays as text while the inner {1} still
    // becomes 1.5.
    const Case cases[] = {
        {"a { b", "a { b"},
        {"{", "{"},
        {"}", "}"},
        {"{0", "{0"},
        {"{0:F2", "{0:F2"},
        {"{5}", "{5}"},
        {"{2} and {0}", "{2} and x"},
        {"{name}", "{name}"},
        {"{ 0}", "{ 0}"},
        {"{-1}", "{-1}"},
        {"{0,x}", "{0,x}"},
        {"{0,1000000}", "{0,1000000}"},
        {"{99999999999}", "{99999999999}"},
        {"{0}}", "x}"},
        {"{0:{1}}", "{0:1.5}"},
        {"{1:D2}", "{1:D2}"},  // a float argument takes no D
        {"{1:Q}", "{1:Q}"},    // no such format letter
        {"Hello {0}, {2} left", "Hello x, {2} left"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.format, "x", 1.5), c.expected) << c.format;
    EXPECT_EQ(Format("{0}"), "{0}");
}

// Literal runs are scanned several characters at a time: an item or brace at any place of a long
// text is still found.
TEST(FormatTest, ItemsAnywhereInLongLiteralRuns) {
    const std::string literal = "abcdefghijklmnopqrstuvwxyz";
    // `at` runs up to and including 26, so the item also stands at the very start and the very end
    // of the text.
    for (std::size_t at = 0; at <= literal.size(); ++at) {
        const std::string head = literal.substr(0, at);
        const std::string tail = literal.substr(at);
        EXPECT_EQ(Format(head + "{0}" + tail, 7), head + "7" + tail) << at;
        EXPECT_EQ(Format(head + "}}" + tail), head + "}" + tail) << at;
        EXPECT_EQ(Format(head + "{" + tail), head + "{" + tail) << at;
    }
}

TEST(FormatTest, ArgumentsOfEveryKind) {
    const char* none = nullptr;
    // A null C string formats as nothing, which leaves the two bars side by side.
    EXPECT_EQ(Format("{0}|{1}|{2}|{3}", true, 'c', none, std::string_view("view")), "True|c||view");
    EXPECT_EQ(Format("{0:D2}", "ab"), "ab");  // texts ignore the format
    EXPECT_EQ(Format("{0}", 9223372036854775807LL), "9223372036854775807");
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would give a
    // wider type.
    EXPECT_EQ(Format("{0}", -2147483647 - 1), "-2147483648");
    EXPECT_EQ(Format("{0}", 18446744073709551615ULL), "18446744073709551615");
    EXPECT_EQ(Format("{0}", 3u), "3");

    std::vector<std::string> owned{"Bob", "5"};
    std::vector<FormatArg> list(owned.begin(), owned.end());
    EXPECT_EQ(FormatList("{0} sent you {1} gold", list), "Bob sent you 5 gold");
}

}  // namespace
}  // namespace Engine::Text
