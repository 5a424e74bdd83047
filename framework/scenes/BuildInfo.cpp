/*
 * Splits a version text at its dots and reads the first three parts as strict whole numbers.
 * Outputs are cleared first and then filled from left to right, so a failed read can leave the
 * earlier ones set.
 */
#include "framework/scenes/BuildInfo.h"

#include <charconv>
#include <vector>

namespace Brennic::Game {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A whole number as the platform's integer reader takes it: surrounding white space and one
// leading sign allowed, nothing else, and within the range of int.
bool ReadWhole(std::string_view text, int& value) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    // std::from_chars accepts a minus but not a plus, so the plus is removed by hand. "+-5" must
    // be refused here, or the rest would read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return false;
    }
    if (text.empty())
        return false;
    int parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The end check refuses trailing characters as in "12a", and the error check refuses values
    // outside int.
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    value = parsed;
    return true;
}

}  // namespace

bool BuildInfo::TryGetVersion(std::string_view version, int& major, int& minor, int& buildNumber) {
    major = 0;
    minor = 0;
    buildNumber = 0;
    if (version.empty())
        return false;
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Empty parts are kept: "1.2." yields "1", "2" and "", which passes the count of three but
    // fails on the last number.
    while (true) {
        size_t dot = version.find('.', start);
        parts.push_back(
            version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    if (parts.size() < 3)
        return false;
    // Stops at the first bad part, so "3.x.7" answers false with major 3 and both others still 0.
    return ReadWhole(parts[0], major) && ReadWhole(parts[1], minor) && ReadWhole(parts[2], buildNumber);
}

}  // namespace Brennic::Game
