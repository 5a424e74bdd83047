#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/config/Enums.h"

namespace Brennic::Ui {

// The bounty board's small rules, free of any screen: the countdown text, the star row of a star
// level, the reading of a quest's bonus requirements and the bonus match of a set of picks.
class BountyRules {
public:
    BountyRules() = delete;

    // A requirement of `count` heroes of at least `star` stars.
    struct StarRequirement {
        int star = 0;
        int count = 0;
    };

    // A span in ticks as total hours, minutes and seconds, "HH:mm:ss" with at least two hour digits
    // (a day or more shows all its hours: "26:00:00"); a span already over shows "00:00:00".
    static std::string FormatSpan(std::int64_t ticks);
    // The ticks from `now` until the instant `unixMs` (Unix milliseconds), 0 once it has passed; any
    // instant of the 64-bit range reads without overflow.
    static std::int64_t TicksUntil(std::int64_t unixMs, std::int64_t now);
    // The end of a quest started at `startMs` lasting `durationMinutes`, in Unix milliseconds, stopping
    // at the ends of the 64-bit range.
    static std::int64_t QuestEndMs(std::int64_t startMs, int durationMinutes);
    // How many star images a star level lights (1..5 for levels 1..5, 1..5 again for 6..10) and
    // whether they are pink (levels above 5).
    static int StarsShown(int level);
    static bool StarsPink(int level);

    // The race index of a race word: "human" 0, "beast" 1, "machine" 2; none for another word.
    static std::optional<int> RaceIndexOfWord(std::string_view word);
    // The race index of a hero race (Human, Beast, Machine); none for Immortal and Transcended.
    static std::optional<int> RaceIndexOf(Server::Enum::RaceCharacterType race);
    // A race requirement ("human-2;beast-1"): one index per required hero, in requirement order; an
    // empty text is no requirement. Unknown race words add nothing. A text whose entries do not read
    // (no count, a count that is not a whole number of at least 0) gives none.
    static std::optional<std::vector<int>> ParseRaceRequire(std::string_view text);
    // A star requirement ("4-2"); an empty text is { 0, 0 }. A text that does not read gives none.
    static std::optional<StarRequirement> ParseStarRequire(std::string_view text);
    // The race requirement against the picks' races (in pick order; none for a race without an
    // index): each pick of a race still open closes one required hero of it and lights the check of
    // the first requirement image of that race; `met` when none stays open.
    struct RaceMatch {
        std::vector<bool> lit;
        bool met = false;
    };
    static RaceMatch MatchRaces(const std::vector<int>& required,
                                const std::vector<std::optional<int>>& picks);
};

}  // namespace Brennic::Ui
