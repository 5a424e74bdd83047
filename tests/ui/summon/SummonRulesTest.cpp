/*
 * Checks the rules for a summon's price, a tapped card's index and a changed wish list by calling
 * them directly with tables of cases, without a screen or a server. Each loop adds the case's
 * input or label to the failure message, which tells the failing row apart.
 */
#include <gtest/gtest.h>

#include "tests/support/WorldTest.h"
#include "ui/summon/SummonRules.h"

namespace Brennic::Ui::Gacha::SummonRules {
namespace {

using Server::Enum::RaceCharacterType;
using Lists = std::map<RaceCharacterType, std::vector<std::string>>;

class SummonRulesTest : public Engine::Testing::WorldTest {};

TEST_F(SummonRulesTest, APriceIsTheFirstAffordableAlternativeElseTheLast) {
    const std::map<std::string, int> items = {{"CUR12", 1}, {"CUR2", 300}};
    struct Case {
        const char* alternatives;
        const char* shown;  // "id amount enough", or "" for none
    };
    // With one CUR12 and 300 CUR2 owned, "CUR12-2" is short and "CUR2-300" is just covered. At 301
    // neither is covered, so the last one is returned with enough at 0.
    for (const Case& c : std::vector<Case>{
             {"CUR12-1;CUR2-300", "CUR12 1 1"},
             {"CUR12-2;CUR2-300;CUR10-5", "CUR2 300 1"},  // later alternatives are never shown
             {"CUR12-2;CUR2-301", "CUR2 301 0"},
             {"CUR10-1", "CUR10 1 0"},            // an item the player lacks counts 0
             {"CUR12-x;CUR2-300", "CUR2 300 1"},  // an entry that does not parse is skipped
             {"-5;CUR12", ""},
             {"", ""},
         }) {
        const std::optional<Cost> cost = ChooseCost(c.alternatives, items);
        // The flag prints as 1 or 0, and a missing cost becomes "", so one string comparison
        // covers both outcomes.
        EXPECT_EQ(cost
                      ? cost->itemId + " " + std::to_string(cost->amount) + " " + std::to_string(cost->enough)
                      : "",
                  c.shown)
            << c.alternatives;
    }
}

TEST_F(SummonRulesTest, ATappedCardIsAnIndexBelowTheCardsInUse) {
    struct Case {
        const char* name;
        size_t inUse;
        std::optional<size_t> index;
    };
    // The name must read as a number from 0 to inUse - 1: "9" of 10 passes, "10" of 10 does not.
    // Only with one card in use does a name like "Card" give index 0.
    for (const Case& c : std::vector<Case>{
             {"3", 10, 3},
             {"9", 10, 9},
             {"0", 4, 0},
             {"5", 4, std::nullopt},
             {"10", 10, std::nullopt},
             {"-1", 10, std::nullopt},
             {"Card", 10, std::nullopt},
             {"", 10, std::nullopt},
             {"Card", 1, 0},  // a single card takes any tagged hit
         }) {
        EXPECT_EQ(TappedCardIndex(c.name, c.inUse), c.index) << c.name << " of " << c.inUse;
    }
}

TEST_F(SummonRulesTest, AWishListChangesWhenAnySlotDiffersEmptyOrAbsentAlike) {
    const Lists saved = {{RaceCharacterType::Human, {"EH01", ""}}};
    struct Case {
        const char* what;
        Lists working;
        bool changed;
    };
    // A slot or race missing on one side counts as empty, so {"EH01", "", ""} equals the saved
    // {"EH01", ""}, while "LH01" in the third slot is a change.
    for (const Case& c : std::vector<Case>{
             {"as saved", {{RaceCharacterType::Human, {"EH01", ""}}}, false},
             {"padded with empty slots",
              {{RaceCharacterType::Human, {"EH01", "", ""}}, {RaceCharacterType::Beast, {"", ""}}},
              false},
             {"a saved slot changed", {{RaceCharacterType::Human, {"", ""}}}, true},
             {"a pick in a padded slot", {{RaceCharacterType::Human, {"EH01", "", "LH01"}}}, true},
             {"a pick for a race never saved",
              {{RaceCharacterType::Human, {"EH01", ""}}, {RaceCharacterType::Beast, {"LB01"}}},
              true},
         }) {
        EXPECT_EQ(WishListChanged(saved, c.working), c.changed) << c.what;
    }
}

}  // namespace
}  // namespace Brennic::Ui::Gacha::SummonRules
