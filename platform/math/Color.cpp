/*
 * Turns "#"-prefixed hexadecimal text into four float channels, one or two digits each. Channels
 * gather in a local array and reach the caller's colour in one assignment at the end, so a bad
 * digit halfway through cannot leave it partly written.
 */
#include "platform/math/Color.h"

namespace Engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

bool Color::TryParseHtmlString(std::string_view text, Color& result) {
    if (text.empty() || text[0] != '#')
        return false;
    std::string_view digits = text.substr(1);
    size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8)
        return false;
    size_t perChannel = n <= 4 ? 1 : 2;
    // The fourth entry stays 1 when the text holds only three channels.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < n / perChannel; ++i) {
        int value = 0;
        for (size_t k = 0; k < perChannel; ++k) {
            int d = HexDigit(digits[i * perChannel + k]);
            if (d < 0)
                return false;
            // "80" gives 8 * 16 + 0 = 128, stored as about 0.502.
            value = value * 16 + d;
        }
        if (perChannel == 1)
            value *= 17;  // "#F80" is "#FF8800"
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    result = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace Engine
