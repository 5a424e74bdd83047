/*
 * Checks the bounty board's rules as plain functions, without a scene or a server: span texts,
 * quest end times, star display, and the reading and matching of bonus requirements. The tables
 * lean on edge cases such as negative spans, the ends of the 64-bit range and texts that do not
 * parse.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/DateTime.h"
#include "ui/bounty/BountyRules.h"

namespace Brennic::Ui {
namespace {

constexpr std::int64_t kSecond = Engine::DateTime::TicksPerSecond;

TEST(BountyRulesTest, ASpanShowsItsTotalHours) {
    // Hours are not folded into days: 26 hours and 61 seconds give 26:01:01, and 120 hours take
    // three digits. Part seconds are dropped, so one tick short of a second still reads zero.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "00:00:00"},
        {-5 * kSecond, "00:00:00"},
        {kSecond - 1, "00:00:00"},
        {59 * kSecond, "00:00:59"},
        {3600 * kSecond, "01:00:00"},
        {(26 * 3600 + 61) * kSecond, "26:01:01"},
        {(120 * 3600) * kSecond, "120:00:00"},
    };
    for (const auto& [ticks, text] : cases)
        EXPECT_EQ(BountyRules::FormatSpan(ticks), text) << ticks;
}

TEST(BountyRulesTest, TimesAtTheEndsOfTheirRangeReadWithoutOverflow) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    // The current time is in ticks, 1000 seconds after the Unix epoch, while the quest times are
    // in Unix milliseconds. So 999'000 lies one second behind it and 1'001'000 one second ahead.
    // Sums that would overflow stop at the end of the range: kMax - 1 plus 30 minutes gives kMax.
    const std::int64_t now = Engine::DateTime::UnixEpochTicks + 1000 * kSecond;
    EXPECT_EQ(BountyRules::QuestEndMs(kMax - 1, 30), kMax);
    EXPECT_EQ(BountyRules::QuestEndMs(1000, 30), 1000 + 30 * 60000);
    EXPECT_EQ(BountyRules::QuestEndMs(kMin + 1, -30), kMin);
    EXPECT_EQ(BountyRules::TicksUntil(kMin, now), 0);
    EXPECT_EQ(BountyRules::TicksUntil(999'000, now), 0);  // passed
    EXPECT_EQ(BountyRules::TicksUntil(1'001'000, now), kSecond);
    EXPECT_GT(BountyRules::TicksUntil(kMax, now), 0);
}

TEST(BountyRulesTest, StarLevelsAboveFiveArePink) {
    // Above five, the count starts again in pink: level 7 shows 7 - 5 = 2 stars.
    const std::tuple<int, int, bool> cases[] = {
        {1, 1, false}, {5, 5, false}, {6, 1, true}, {7, 2, true}, {10, 5, true}};
    for (const auto& [level, shown, pink] : cases) {
        EXPECT_EQ(BountyRules::StarsShown(level), shown) << level;
        EXPECT_EQ(BountyRules::StarsPink(level), pink) << level;
    }
}

TEST(BountyRulesTest, RequirementsReadOrAreRefused) {
    using Races = std::optional<std::vector<int>>;
    // A race is repeated as often as it is required, so "human-2;beast-1" becomes 0, 0, 1. Blanks
    // and a closing semicolon are accepted, and immortal adds nothing. An empty text is an empty
    // list, whereas nullopt means refused: the count is missing, not a number or negative.
    const std::pair<const char*, Races> races[] = {
        {"", std::vector<int>{}},
        {"human-2;beast-1", std::vector<int>{0, 0, 1}},
        {" machine - 1 ;", std::vector<int>{2}},
        {"immortal-1;human-1", std::vector<int>{0}},
        {"human", std::nullopt},
        {"human-x", std::nullopt},
        {"human--1", std::nullopt},
    };
    for (const auto& [text, expected] : races)
        EXPECT_EQ(BountyRules::ParseRaceRequire(text), expected) << text;

    const auto stars = BountyRules::ParseStarRequire("4-2");
    ASSERT_TRUE(stars);
    EXPECT_EQ(stars->star, 4);
    EXPECT_EQ(stars->count, 2);
    EXPECT_EQ(BountyRules::ParseStarRequire("")->count, 0);
    EXPECT_FALSE(BountyRules::ParseStarRequire("4"));
    EXPECT_FALSE(BountyRules::ParseStarRequire("four-2"));
}

TEST(BountyRulesTest, EachRequiredRaceHeroNeedsAPickOfItsOwn) {
    const std::vector<int> required = {0, 0, 1};  // two Human, one Beast
    using Picks = std::vector<std::optional<int>>;
    // The result has two separate parts. One Human and one Beast light their marks but do not meet
    // the requirement. With a second Human it is met, although the second Human mark stays unlit.
    // Picks count in any order, a pick without a race is passed over, and three Beasts cannot
    // stand in for a Human.
    const std::tuple<Picks, bool, std::vector<bool>> cases[] = {
        {{0, 1}, false, {true, false, true}},
        {{0, 0, 1}, true, {true, false, true}},
        {{std::nullopt, 0, 1, 0}, true, {true, false, true}},
        {{1, 1, 1}, false, {false, false, true}},
        {{}, false, {false, false, false}},
    };
    for (const auto& [picks, met, lit] : cases) {
        const BountyRules::RaceMatch match = BountyRules::MatchRaces(required, picks);
        EXPECT_EQ(match.met, met) << picks.size();
        EXPECT_EQ(match.lit, lit) << picks.size();
    }
    EXPECT_TRUE(BountyRules::MatchRaces({}, {}).met);
}

}  // namespace
}  // namespace Brennic::Ui
