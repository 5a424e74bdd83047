#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/logic/director/CoreManager.h"
#include "tests/battle/logic/BattleFixture.h"

namespace Brennic::Game::Logic {
namespace {

using Define::ActionCharacter;
using Define::IdTeam;
using Testing::TickDriver;

// What one fighter ended a fight with.
struct Outcome {
    int hp = 0;
    bool dead = false;
    int64_t dealt = 0;
    int64_t taken = 0;
    bool operator==(const Outcome&) const = default;
};

struct FightResult {
    bool isPlayerWin = false;
    int ticks = 0;
    std::map<std::string, Outcome> fighters;
    // The commands, their frames counted from the fight's first frame.
    std::vector<Testing::RecordedCommand> commands;
};

// Two sample formations fight a boss fight, headless and seeded: five of the sample player's heroes
// against a level-35 wave of five, with their active and passive skills and the statuses these put on,
// or with normal attacks only. The main character wears trinkets only, so that the heroes' equipment bonuses
// (which every hero of the player team carries) do not decide the fight on their own.
class FightTest : public Testing::BattleTest {
protected:
    static Model::CharacterInfo Enemy(const char* id) {
        Model::CharacterInfo info;
        info.CharacterId = id;
        info.Level = 35;
        info.Star = 1;
        info.ScaleBoss = 1;
        return info;
    }

    enum class Skills { Off, On };

    FightResult Fight(uint64_t seed, Skills skills = Skills::On) {
        for (const char* card : {"eq-weapon", "eq-armor", "eq-head"})
            player.inventory.equipmentCards[card].equipmentId = "T0101";
        core().RemoveAllCharacter();
        view().Clear();
        core().SpawnPlayerCharacter({"card-CB02", "card-CB01", "card-CH02", "card-EH01", "card-LI01"});
        core().SpawnEnemyCharacter(
            {Enemy("CB01"), Enemy("CH02"), Enemy("CH01"), Enemy("CB02"), Enemy("LI01")});
        core().StateBattle(Define::BattleState::BossLoop);
        core().InitDataCharacter();
        std::map<std::string, int> startHp;
        for (auto& [id, character] : core().GetCurrentCharacters()) {
            startHp[id] = character->CharacterStat().MaxHp();
            // As the battle loop does at the start of a fight.
            character->ResetCooldownSkill(true);
            if (skills == Skills::Off) {
                character->Model.ActiveSkillModel = nullptr;
                character->UnRegisterAllPassiveSkill();
                character->Model.ListPassiveSkill.clear();
            }
        }
        Seed(seed);

        TickDriver& driver = Drive(9000);
        driver.afterTick = [this] { ExpectEveryLivingFighterHoldsItsOwnCell(); };
        const int64_t start = world().time().frameCount + 1;
        RunUntil([&] { return driver.decided; }, 9100, "the end of the fight");

        FightResult result;
        result.isPlayerWin = driver.isPlayerWin;
        result.ticks = driver.ticks;
        for (auto& [id, character] : core().GetCurrentCharacters()) {
            const auto& report = character->CharacterReport();
            result.fighters[id] = {character->CharacterStat().CurrentHp(), character->IsDied(),
                                   report.TotalDamageDeal, report.TotalDamageTaken};
            // Without skills the report counts the hit points really lost: no heals, reflections,
            // shares or sacrifices.
            if (skills == Skills::Off) {
                EXPECT_EQ(report.TotalDamageTaken, startHp[id] - character->CharacterStat().CurrentHp())
                    << id;
            }
            EXPECT_GE(report.TotalDamageTaken, 0) << id;
        }
        for (auto command : view().commands) {
            command.frame -= start;
            result.commands.push_back(command);
        }
        return result;
    }

    void ExpectEveryLivingFighterHoldsItsOwnCell() {
        std::set<const BattleGrid::Cell*> held;
        for (auto& [id, character] : core().GetCurrentCharacters()) {
            if (character->IsDied())
                continue;
            ASSERT_NE(character->CurrentCell, nullptr) << id;
            EXPECT_EQ(character->CurrentCell->StateCell, BattleGrid::CellState::Using) << id;
            EXPECT_TRUE(held.insert(character->CurrentCell).second) << id << " shares its cell";
        }
    }

    static int64_t Sum(const FightResult& result, const char* team, int64_t Outcome::*field) {
        int64_t sum = 0;
        for (const auto& [id, outcome] : result.fighters)
            if (id.rfind(team, 0) == 0)
                sum += outcome.*field;
        return sum;
    }
};

TEST_F(FightTest, WithNormalAttacksOnlyTheFormationsFightToTheResultTheirSeedDecides) {
    struct Case {
        uint64_t seed;
        bool isPlayerWin;
        int ticks;
        const char* survivor;
        int survivorHp;
    };
    for (const Case& c :
         {Case{1, false, 839, "Enemy_CB02_3", 2103}, Case{2, true, 877, "Player_LI01", 857}}) {
        SCOPED_TRACE(c.seed);
        const FightResult result = Fight(c.seed, Skills::Off);
        EXPECT_EQ(result.isPlayerWin, c.isPlayerWin);
        EXPECT_EQ(result.ticks, c.ticks);
        // The losing side is wiped out, each of its fighters dead once; a survivor of the other side
        // keeps the hit points the seed left it.
        const char* loser = c.isPlayerWin ? "Enemy_" : "Player_";
        for (const auto& [id, outcome] : result.fighters) {
            if (id.rfind(loser, 0) == 0) {
                EXPECT_TRUE(outcome.dead) << id;
                EXPECT_EQ(outcome.hp, 0) << id;
                EXPECT_EQ(view().Of(ActionCharacter::Die, id).size(), 1u) << id;
            }
        }
        EXPECT_FALSE(result.fighters.at(c.survivor).dead);
        EXPECT_EQ(result.fighters.at(c.survivor).hp, c.survivorHp);
        // What one team dealt, the other took.
        EXPECT_EQ(Sum(result, "Player_", &Outcome::dealt), Sum(result, "Enemy_", &Outcome::taken));
        EXPECT_EQ(Sum(result, "Enemy_", &Outcome::dealt), Sum(result, "Player_", &Outcome::taken));
        EXPECT_GT(view().Of(ActionCharacter::NormalAttack).size(), 50u);
        EXPECT_FALSE(view().Of(ActionCharacter::MoveToPosition).empty());
    }
}

TEST_F(FightTest, WithSkillsAndStatusesTheFormationsFightToTheResultTheirSeedDecides) {
    struct Case {
        uint64_t seed;
        bool isPlayerWin;
        int ticks;
        const char* survivor;
        int survivorHp;
    };
    for (const Case& c :
         {Case{1, false, 922, "Enemy_LI01_4", 2366}, Case{2, true, 923, "Player_LI01", 480}}) {
        SCOPED_TRACE(c.seed);
        const FightResult result = Fight(c.seed);
        EXPECT_EQ(result.isPlayerWin, c.isPlayerWin);
        EXPECT_EQ(result.ticks, c.ticks);
        EXPECT_FALSE(result.fighters.at(c.survivor).dead);
        EXPECT_EQ(result.fighters.at(c.survivor).hp, c.survivorHp);
        const char* loser = c.isPlayerWin ? "Enemy_" : "Player_";
        for (const auto& [id, outcome] : result.fighters) {
            if (id.rfind(loser, 0) == 0) {
                EXPECT_TRUE(outcome.dead) << id;
            }
        }
        // Skills were played on both sides, put statuses on and took them off again.
        EXPECT_FALSE(view().Of(ActionCharacter::PlaySkill, "Player_CH02").empty());
        EXPECT_FALSE(view().Of(ActionCharacter::PlaySkill, "Enemy_LI01_4").empty());
        EXPECT_GT(view().Of(ActionCharacter::AddStatus).size(), 10u);
        EXPECT_GT(view().Of(ActionCharacter::RemoveStatus).size(), 10u);
        EXPECT_FALSE(view().Of(ActionCharacter::ActiveInstanceSkill).empty());
        // Skill damage, true damage and reflections too: what one team dealt, the other took.
        EXPECT_EQ(Sum(result, "Player_", &Outcome::dealt), Sum(result, "Enemy_", &Outcome::taken));
        EXPECT_EQ(Sum(result, "Enemy_", &Outcome::dealt), Sum(result, "Player_", &Outcome::taken));
    }
}

TEST_F(FightTest, TheSameSeedGivesTheSameFight) {
    const FightResult first = Fight(5);
    const FightResult again = Fight(5);
    EXPECT_EQ(first.ticks, again.ticks);
    EXPECT_EQ(first.isPlayerWin, again.isPlayerWin);
    EXPECT_EQ(first.fighters, again.fighters);
    EXPECT_TRUE(first.commands == again.commands);
    // Another seed rolls other critical hits.
    const FightResult other = Fight(6);
    EXPECT_FALSE(first.commands == other.commands);
}

TEST_F(FightTest, TheIdleFightSparesThePlayersHeroesAndEndsWithTheWave) {
    core().SpawnPlayerCharacter({"main00", "card-CB01", "card-CH02"});
    core().SpawnEnemyCharacter({Enemy("CB01"), Enemy("CH02")});
    core().InitDataCharacter();
    Seed(3);
    TickDriver& driver = Drive(9000);
    RunUntil([&] { return driver.decided; }, 9100, "the end of the idle fight");
    EXPECT_TRUE(driver.isPlayerWin);
    for (const std::string id : {"Player_main00", "Player_CB01", "Player_CH02"}) {
        Character& hero = At(id);
        EXPECT_EQ(hero.CharacterStat().CurrentHp(), hero.CharacterStat().MaxHp()) << id;
    }
    // The enemies' blows are still shown, and counted.
    EXPECT_FALSE(view().Of(ActionCharacter::TakeDamage, "Player_main00").empty() &&
                 view().Of(ActionCharacter::TakeDamage, "Player_CB01").empty());
}

}  // namespace
}  // namespace Brennic::Game::Logic
