/*
 * Checks that NoParse wraps text in noparse tags and puts a zero-width space (U+200B) after the
 * slash of a closing noparse tag in the text, in either letter case, so that the text cannot end
 * the wrapper early.
 */
#include "platform/text/RichText.h"

#include <gtest/gtest.h>

namespace Engine::Text {
namespace {

TEST(RichTextTest, NoParseWrapsTheTextAndBreaksEveryClosingTagInsideIt) {
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"", "<noparse></noparse>"},
        {"plain", "<noparse>plain</noparse>"},
        {"<b>bold</b>", "<noparse><b>bold</b></noparse>"},
        {"a</noparse><b>x", "<noparse>a</\u200Bnoparse><b>x</noparse>"},
        {"</NoParse>", "<noparse></\u200BNoParse></noparse>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NoParse(c.text), c.shown) << c.text;
}

}  // namespace
}  // namespace Engine::Text
