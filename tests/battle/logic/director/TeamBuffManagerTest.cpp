/*
 * Runs a team of fighters through the buff check and compares the ids and stat bonuses the manager
 * holds afterwards. The tests vary only the races of the team and the config rows, and read the
 * results through ListBuffId and ListBonusStat. One manager serves several checks in a row, so
 * results left over from an earlier team would show up as a failure.
 */
#include "battle/logic/director/TeamBuffManager.h"

#include <memory>
#include <string>
#include <vector>

#include "battle/logic/fighter/Character.h"
#include "tests/battle/logic/BattleFixture.h"

namespace Brennic::Game::Logic {
namespace {

using Race = Server::Enum::RaceCharacterType;
using Ids = std::vector<std::string>;

class TeamBuffManagerTest : public Testing::BattleTest {
protected:
    // The fixture owns the fighters and the returned pointers only borrow them. They stay valid
    // when the vector grows, because reallocation moves the unique_ptrs and not the Characters.
    std::vector<Character*> Team(const std::vector<Race>& races) {
        std::vector<Character*> team;
        for (Race race : races) {
            auto model = std::make_shared<Model::CharacterModel>();
            model->Race = race;
            team.push_back(fighters.emplace_back(std::make_unique<Character>(model, view(), core())).get());
        }
        return team;
    }
    std::vector<std::unique_ptr<Character>> fighters;
};

TEST_F(TeamBuffManagerTest, BuffsByRace) {
    const Race H = Race::Human, B = Race::Beast, M = Race::Machine, I = Race::Immortal, T = Race::Transcended;
    struct Case {
        std::vector<Race> races;
        Ids buffs;
    } cases[] = {
        {{H, H, H, H, H}, {"SAME_RACE_5"}},
        {{B, B, B, M, M}, {"FULL_HOUSE"}},
        {{B, B, B, H, M}, {"SAME_RACE_3"}},
        {{H, H, B, B, I}, {"FULL_HOUSE"}},
        {{B, B, H, H, I}, {"FULL_HOUSE"}},
        {{I, I, I, I, H}, {"SAME_RACE_5"}},
        {{I, I, I}, {"SAME_RACE_3"}},
        {{T, H, H, H, H}, {"TRANSCENDED_1", "SAME_RACE_4"}},
        {{H, H, H, H, T}, {"TRANSCENDED_1", "SAME_RACE_4"}},
        {{T, T, I, I, I}, {"TRANSCENDED_1", "TRANSCENDED_2", "SAME_RACE_3"}},
        {{I}, {}},
        {{T}, {"TRANSCENDED_1"}},
        {{H, B, M}, {}},
        {{}, {}},
    };
    TeamBuffManager manager;
    for (const Case& c : cases) {
        manager.CheckTeamBuff(Team(c.races), Testing::SampleConfig());
        EXPECT_EQ(manager.ListBuffId(), c.buffs) << "case " << (&c - cases);
    }

    // The bonuses of every applied row, in order; a new check refills the same lists.
    const auto& bonuses = manager.ListBonusStat();
    manager.CheckTeamBuff(Team({T, H, H, H, H}), Testing::SampleConfig());
    ASSERT_EQ(bonuses.size(), 3u);  // Critical-0.03, then Attack-0.08;Defence-0.08
    EXPECT_EQ(bonuses[0].Type, Define::StatType::Critical);
    EXPECT_FLOAT_EQ(bonuses[0].Value, 0.03f);
    EXPECT_EQ(bonuses[2].Type, Define::StatType::Defence);
}

TEST_F(TeamBuffManagerTest, ARowWhoseStatsCannotBeReadIsSkipped) {
    using Condition = Server::Enum::TeamBuffCondition;
    Server::ConfigAll config;
    // The team below has one Transcended and three Humans, so it meets the condition of all three
    // rows. A missing id is therefore due to the row's stats text.
    config.TeamBuff = {{"TRANSCENDED_BAD", 1, Condition::Transcended, "Attack-lots"},
                       {"TRANSCENDED_1", 1, Condition::Transcended, "Critical-0.03"},
                       {"SAME_RACE_3", 3, Condition::SameRace, "Speed-0.1"}};
    const Race T = Race::Transcended, H = Race::Human;
    TeamBuffManager manager;
    manager.CheckTeamBuff(Team({T, H, H, H}), config);
    EXPECT_EQ(manager.ListBuffId(), Ids{"TRANSCENDED_1"});
    ASSERT_EQ(manager.ListBonusStat().size(), 1u);
    EXPECT_TRUE(log().Contains("TRANSCENDED_BAD"));
    EXPECT_TRUE(log().Contains("SAME_RACE_3"));

    // Checked again, the good row gives the same bonuses and the faulty ones are skipped again, logged.
    log().Clear();
    // With the log emptied first, the messages found below can only come from this second check.
    manager.CheckTeamBuff(Team({T, H, H, H}), config);
    EXPECT_EQ(manager.ListBuffId(), Ids{"TRANSCENDED_1"});
    ASSERT_EQ(manager.ListBonusStat().size(), 1u);
    EXPECT_FLOAT_EQ(manager.ListBonusStat()[0].Value, 0.03f);
    EXPECT_TRUE(log().Contains("TRANSCENDED_BAD"));
    EXPECT_TRUE(log().Contains("SAME_RACE_3"));
}

}  // namespace
}  // namespace Brennic::Game::Logic
