/*
 * Holds the calculations of the bounty board: time spans, star display, race numbering, and the
 * parsing and matching of quest requirements. The functions keep no state and depend only on their
 * arguments. Requirement texts go through `SplitEntry` and `ReadCount`, and malformed text gives
 * an empty optional, distinct from the valid result for "no requirement". Races become indexes 0
 * to 2, the common form in which `MatchRaces` compares requirements with picks.
 */
#include "ui/bounty/BountyRules.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

#include "platform/core/DateTime.h"
#include "server/rules/Utilities.h"

namespace Brennic::Ui {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Accepts a whole non-negative number with blanks around it: " 2 " gives 2, while "2x", "-1", an
// empty text and a number too large for `int` give none.
std::optional<int> ReadCount(std::string_view text) {
    text = Trim(text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

// "<word>-<count>" split at its first "-"; none without one.
std::optional<std::pair<std::string_view, std::string_view>> SplitEntry(std::string_view entry) {
    const size_t dash = entry.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    return std::pair{Trim(entry.substr(0, dash)), entry.substr(dash + 1)};
}

}  // namespace

// Hours are not wrapped into days, so 90061 seconds give "25:01:01". Part seconds are dropped, and
// a negative span reads "00:00:00".
std::string BountyRules::FormatSpan(std::int64_t ticks) {
    const std::int64_t seconds = std::max<std::int64_t>(0, ticks / Engine::DateTime::TicksPerSecond);
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

// A moment already reached gives 0, so callers never see a negative span.
std::int64_t BountyRules::TicksUntil(std::int64_t unixMs, std::int64_t now) {
    const std::int64_t end = Rpg::Utils::Utilities::FromUnixMsToTick(unixMs);
    return end <= now ? 0 : end - now;
}

std::int64_t BountyRules::QuestEndMs(std::int64_t startMs, int durationMinutes) {
    // Widened before multiplying: 40000 minutes are 2,400,000,000 ms, which no longer fits a
    // 32-bit `int`.
    const std::int64_t duration = static_cast<std::int64_t>(durationMinutes) * 60000;
    std::int64_t end = 0;
    // The sum can only overflow in the direction of the duration, so its sign picks the limit to
    // return instead of a wrapped time.
    if (__builtin_add_overflow(startMs, duration, &end))
        return duration > 0 ? std::numeric_limits<std::int64_t>::max()
                            : std::numeric_limits<std::int64_t>::min();
    return end;
}

// Level 5 shows five stars and level 7 shows two; `StarsPink` tells that two from level 2.
int BountyRules::StarsShown(int level) {
    return level > 5 ? level - 5 : level;
}

bool BountyRules::StarsPink(int level) {
    return level >= 6;
}

// Matches lower case words exactly. The numbers must agree with `RaceIndexOf`, since `MatchRaces`
// compares results of both kinds.
std::optional<int> BountyRules::RaceIndexOfWord(std::string_view word) {
    if (word == "human")
        return 0;
    if (word == "beast")
        return 1;
    if (word == "machine")
        return 2;
    return std::nullopt;
}

std::optional<int> BountyRules::RaceIndexOf(Server::Enum::RaceCharacterType race) {
    using Race = Server::Enum::RaceCharacterType;
    switch (race) {
        case Race::Human:
            return 0;
        case Race::Beast:
            return 1;
        case Race::Machine:
            return 2;
        default:
            return std::nullopt;
    }
}

// Lists one index per required hero: "human-2;beast-1" gives {0, 0, 1}, and a blank text gives an
// empty list.
std::optional<std::vector<int>> BountyRules::ParseRaceRequire(std::string_view text) {
    std::vector<int> indexes;
    while (!Trim(text).empty()) {
        const size_t end = text.find(';');
        const std::string_view entry = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Doubled or trailing semicolons are tolerated.
        if (Trim(entry).empty())
            continue;
        const auto parts = SplitEntry(entry);
        const std::optional<int> count = parts ? ReadCount(parts->second) : std::nullopt;
        // One bad count rejects the whole text, even when its race word is unknown; an unknown
        // word with a valid count is merely skipped.
        if (!count)
            return std::nullopt;
        if (const std::optional<int> race = RaceIndexOfWord(parts->first))
            indexes.insert(indexes.end(), static_cast<size_t>(*count), *race);
    }
    return indexes;
}

std::optional<BountyRules::StarRequirement> BountyRules::ParseStarRequire(std::string_view text) {
    // A blank text is valid and gives the default requirement, while "3-2" gives star 3 and count
    // 2.
    if (Trim(text).empty())
        return StarRequirement{};
    const auto parts = SplitEntry(text);
    const std::optional<int> star = parts ? ReadCount(parts->first) : std::nullopt;
    const std::optional<int> count = parts ? ReadCount(parts->second) : std::nullopt;
    if (!star || !count)
        return std::nullopt;
    return StarRequirement{*star, *count};
}

BountyRules::RaceMatch BountyRules::MatchRaces(const std::vector<int>& required,
                                               const std::vector<std::optional<int>>& picks) {
    RaceMatch match;
    match.lit.assign(required.size(), false);
    // A working copy of what is still unmet; `required` itself stays intact because the flags
    // refer to its positions.
    std::vector<int> open = required;
    for (const std::optional<int>& race : picks) {
        const auto still = race ? std::find(open.begin(), open.end(), *race) : open.end();
        if (still == open.end())
            continue;
        // Each pick uses up one requirement. For {0, 0, 1} and picks 0, 1, 2, one 0 remains open,
        // so the match is not met.
        open.erase(still);
        match
            .lit[static_cast<size_t>(std::find(required.begin(), required.end(), *race) - required.begin())] =
            true;
    }
    // An empty requirement is met by any picks, including none.
    match.met = open.empty();
    return match;
}

}  // namespace Brennic::Ui
