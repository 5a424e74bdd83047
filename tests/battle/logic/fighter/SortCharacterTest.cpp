/*
 * Checks how SortCharacters orders fighters under two comparers: one ranks by a stat in a given
 * direction, the other sends non-targetable fighters to the back. Each test builds fighters with
 * chosen stats through the fixture, sorts a list of raw pointers in place and reads the order back
 * as ids. Fighters that compare equal must leave in the order they entered, and the input lists
 * are arranged so that a lost tie order would show.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/fighter/Character.h"
#include "battle/logic/fighter/SortCharacterStats.h"
#include "battle/logic/fighter/SortCharacterTarget.h"
#include "model/skills/BaseStatus.h"
#include "tests/battle/logic/BattleFixture.h"

namespace Brennic::Game::Logic {
namespace {

using Define::StatType;
using TypeSort = SortCharacterStats::TypeSort;

class SortCharacterTest : public Testing::BattleTest {
protected:
    // A fighter named `id` with the given hit points, maximum and remaining skill cooldown.
    Character* Fighter(const std::string& id, int currentHp, int maxHp, float cooldown = 0,
                       float critical = 0) {
        auto model = std::make_shared<Model::CharacterModel>();
        model->IdInGame = id;
        // The vector may move its unique_ptrs as it grows, but each Character stays where it was
        // allocated, so pointers returned earlier remain valid.
        auto& c = *fighters.emplace_back(std::make_unique<Character>(model, view(), core()));
        c.CharacterStat().baseStat.MaxHp = maxHp;
        c.CharacterStat().baseStat.Critical = critical;
        c.CharacterStat().CurrentHp(currentHp);
        c.CurrentCooldownSkill(cooldown);
        return &c;
    }

    static std::vector<std::string> Names(const std::vector<Character*>& list) {
        std::vector<std::string> ids;
        for (const Character* c : list)
            ids.push_back(c->Model.IdInGame);
        return ids;
    }

    static void MakeNonTargetable(Character& c) {
        // The status goes straight into the fighter's dictionary, so no tick has to run before a
        // comparer can see it.
        auto status = std::make_shared<Model::NonTargetableStatus>();
        status->IdStatus = "HIDE";
        c.CharacterStatus().dictCurrentStatus.Add("HIDE",
                                                  std::make_shared<Model::LogicBaseStatus>(status, &c));
    }

    // Owns the fighters behind the raw pointers in the tests' lists. As a member of the derived
    // class it is destroyed before the base fixture.
    std::vector<std::unique_ptr<Character>> fighters;
};

using Ids = std::vector<std::string>;

TEST_F(SortCharacterTest, StatOrders) {
    Character* a = Fighter("a", 50, 200, 3);  // 25 %
    Character* b = Fighter("b", 90, 100, 1);  // 90 %
    Character* c = Fighter("c", 80, 160, 1);  // 50 %
    const SortCharacterStats hpAscending(StatType::HpPercent, TypeSort::Ascending);
    EXPECT_LT(hpAscending.Compare(a, b), 0);
    EXPECT_GT(hpAscending.Compare(b, a), 0);

    std::vector<Character*> list{b, c, a};
    SortCharacters(list, hpAscending);
    EXPECT_EQ(Names(list), (Ids{"a", "c", "b"}));
    SortCharacters(list, SortCharacterStats(StatType::CurrentHp, TypeSort::Descending));
    EXPECT_EQ(Names(list), (Ids{"b", "c", "a"}));
    // Equal cooldowns keep their order, whatever the direction.
    list = {b, a, c};
    SortCharacters(list, SortCharacterStats(StatType::Cooldown, TypeSort::Ascending));
    EXPECT_EQ(Names(list), (Ids{"b", "c", "a"}));
    list = {c, a, b};
    // The longest cooldown, 3, goes first; c and b tie at 1 and keep their input order. Reversing
    // an ascending result would give a, b, c instead.
    SortCharacters(list, SortCharacterStats(StatType::Cooldown, TypeSort::Descending));
    EXPECT_EQ(Names(list), (Ids{"a", "c", "b"}));
    EXPECT_EQ(SortCharacterStats(StatType::Cooldown, TypeSort::Descending).Compare(b, c), 0);
    EXPECT_EQ(SortCharacterStats(StatType::Cooldown, TypeSort::Ascending).Compare(b, c), 0);
}

TEST_F(SortCharacterTest, NotANumberGoesLastAndUnknownStatsKeepTheTableOrder) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<Character*> list{Fighter("n1", 1, 1, 0, nan), Fighter("x", 1, 1, 0, 0.3f),
                                 Fighter("n2", 1, 1, 0, nan), Fighter("y", 1, 1, 0, 0.1f),
                                 Fighter("z", 1, 1, 0, 0.3f)};
    const std::vector<Character*> table = list;
    SortCharacters(list, SortCharacterStats(StatType::Critical, TypeSort::Ascending));
    EXPECT_EQ(Names(list), (Ids{"y", "x", "z", "n1", "n2"}));
    // Turning the direction round swaps the 0.3 pair with 0.1 but leaves the not-a-number values
    // last, so descending is not simply ascending with the sign flipped.
    SortCharacters(list, SortCharacterStats(StatType::Critical, TypeSort::Descending));
    EXPECT_EQ(Names(list), (Ids{"x", "z", "y", "n1", "n2"}));
    list = table;
    SortCharacters(list, SortCharacterStats(static_cast<StatType>(42), TypeSort::Ascending));
    EXPECT_EQ(Names(list), (Ids{"n1", "x", "n2", "y", "z"}));

    // A long list of equal and not-a-number values sorts without fault and stays stable.
    std::vector<Character*> many;
    for (int i = 0; i < 64; ++i)
        many.push_back(Fighter("m" + std::to_string(i), 1, 1, i % 3 == 0 ? nan : static_cast<float>(i % 2)));
    // Every third cooldown is not a number and the others are 0 or 1: m0 to m4 hold nan, 1, 0,
    // nan, 0. A bare less-than would call nan equal to both 0 and 1, which is no consistent order
    // to sort by.
    SortCharacters(many, SortCharacterStats(StatType::Cooldown, TypeSort::Ascending));
    for (size_t i = 1; i < many.size(); ++i)
        EXPECT_LE(SortCharacterStats(StatType::Cooldown, TypeSort::Ascending).Compare(many[i - 1], many[i]),
                  0);
}

TEST_F(SortCharacterTest, NonTargetableFightersGoLast) {
    Character* a = Fighter("a", 1, 1);
    Character* b = Fighter("b", 1, 1);
    Character* c = Fighter("c", 1, 1);
    Character* d = Fighter("d", 1, 1);
    MakeNonTargetable(*b);
    MakeNonTargetable(*d);
    const SortCharacterTarget target;
    EXPECT_LT(target.Compare(a, b), 0);
    EXPECT_GT(target.Compare(b, a), 0);
    EXPECT_EQ(target.Compare(a, c), 0);
    EXPECT_EQ(target.Compare(b, d), 0);
    // Both groups are mixed here: a and c keep their order in front, and d stays ahead of b behind
    // them because it came first.
    std::vector<Character*> list{d, a, b, c};
    SortCharacters(list, target);
    EXPECT_EQ(Names(list), (Ids{"a", "c", "d", "b"}));
}

}  // namespace
}  // namespace Brennic::Game::Logic
