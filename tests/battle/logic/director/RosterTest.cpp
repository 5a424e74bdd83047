/*
 * Checks how the CoreManager fills and empties the table of fighters: player formations, enemy
 * waves, dungeon bosses and respawned stage waves. Helpers list the ids in table order, fetch a
 * fighter by id, and check that one stands on its slot with its grid cell taken. Spawning only
 * places the fighters; the tests then compute team buffs and afterwards ready the fighters, since
 * the final stats include those buffs. Refused spawns must leave the table as it was. The last
 * tests run the line-ups of the sample documents through the same steps and check where a headless
 * walk leaves the camera target.
 */
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/logic/director/CampaignArea.h"
#include "battle/logic/director/CoreManager.h"
#include "battle/logic/ground/CameraTarget.h"
#include "framework/profile/GameServices.h"
#include "framework/scenes/TutorialManager.h"
#include "model/battle/AreaManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "server/rules/CalculatorCombatPower.h"
#include "server/rules/Utilities.h"
#include "tests/battle/logic/BattleFixture.h"

namespace Brennic::Game::Logic {
namespace {

using Define::IdTeam;
using Model::CharacterInfo;
using Ids = std::vector<std::string>;
using Wave = std::vector<std::optional<CharacterInfo>>;

class RosterTest : public Testing::BattleTest {
protected:
    // Returns the table's own order, which is not always the order of spawning once freed places
    // have been reused.
    Ids TableIds() {
        Ids ids;
        for (auto& [id, character] : core().GetCurrentCharacters())
            ids.push_back(id);
        return ids;
    }
    // The id has to be in the table, because the result is dereferenced without a check.
    Character& At(const std::string& id) { return *core().GetCurrentCharacters().At(id); }

    // The scale goes into ScaleBoss and shows up on the spawned fighter as ScaleCharacter.
    static CharacterInfo Enemy(const char* id, int level, int star = 1, float scale = 1) {
        CharacterInfo info;
        info.CharacterId = id;
        info.Level = level;
        info.Star = star;
        info.ScaleBoss = scale;
        return info;
    }

    // Reads the slot's place from the grid as it stands now, so it suits fighters spawned since
    // the grid last moved. One left over from an earlier base would fail.
    void ExpectOnSlot(Character& c, IdTeam team, int slot) {
        const Engine::Vector3 place = core().GetBattleGrid().GetFormationPosition(team, slot);
        EXPECT_EQ(c.Model.SlotIndex, slot) << c.Model.IdInGame;
        EXPECT_EQ(c.Model.Position, place) << c.Model.IdInGame;
        EXPECT_EQ(c.currentMyPos, place) << c.Model.IdInGame;
        // Leaves this helper when the cell is missing, so that the lines below do not dereference
        // null; the calling test goes on.
        ASSERT_NE(c.CurrentCell, nullptr);
        EXPECT_EQ(c.CurrentCell, &core().GetBattleGrid().GetCell(place.x, place.z));
        EXPECT_EQ(c.CurrentCell->StateCell, BattleGrid::CellState::Using);
        EXPECT_EQ(c.MyTeam.TeamId, team);
        EXPECT_EQ(c.EnemyTeam.TeamId, team == IdTeam::Player ? IdTeam::Enemy : IdTeam::Player);
    }
};

TEST_F(RosterTest, AFormationSpawnsOnItsSlotsWithCardLevelsAndTheMainCharacterAtStarTen) {
    // An empty string keeps its place free. The slot is the index in this list, so card-CH02
    // stands on slot 4 and not on slot 2.
    core().SpawnPlayerCharacter({"main00", "", "card-CB01", "", "card-CH02"});
    EXPECT_EQ(TableIds(), (Ids{"Player_main00", "Player_CB01", "Player_CH02"}));
    const auto& formation = core().CurrentPlayerFormation();
    // Five places are kept, the two empty ones included, so an index here is also a slot number.
    ASSERT_EQ(formation.size(), 5u);
    EXPECT_FALSE(formation[1]);
    EXPECT_FALSE(formation[3]);
    EXPECT_TRUE(formation[0]->IsMain);

    Character& main = At("Player_main00");
    ExpectOnSlot(main, IdTeam::Player, 0);
    EXPECT_EQ(main.Model.Star, 10);
    EXPECT_EQ(main.Model.Level(), 12);
    EXPECT_EQ(main.Model.ActiveSkillModel->Id, "W01-A1");
    EXPECT_TRUE(main.Model.IsMainChar());

    Character& wolf = At("Player_CB01");
    ExpectOnSlot(wolf, IdTeam::Player, 2);
    EXPECT_EQ(wolf.Model.Level(), 25);
    EXPECT_EQ(wolf.Model.Star, 3);
    EXPECT_EQ(wolf.Model.IdInInventory, "card-CB01");
    EXPECT_EQ(wolf.Model.ActiveSkillModel->Id, "CB01-A2");
    EXPECT_FLOAT_EQ(wolf.Model.ScaleCharacter, 1);
    ASSERT_TRUE(wolf.Model.WeaponCardInventoryData);  // every hero carries the main character's cards
    EXPECT_EQ(wolf.Model.WeaponCardInventoryData->equipmentId, "W0101");
    ExpectOnSlot(At("Player_CH02"), IdTeam::Player, 4);
    // Reset on arrival: full cooldown, state None, stats from the growth rules.
    EXPECT_EQ(wolf.CurrentState(), Character::CharacterState::None);
    EXPECT_FLOAT_EQ(wolf.CurrentCooldownSkill(), wolf.Model.ActiveSkillModel->Cooldown);
    EXPECT_EQ(
        wolf.CharacterStat().baseStat.Attack,
        Rpg::Utils::CalculatorCombatPower::CalculatorAttackByLevel(Testing::SampleConfig(), 88, 25, 3, 6));
}

// The director keeps what it read for a hero at a level; a fighter of that hero at another level or
// star, in the same wave or in a later spawn, still gets its own skills and stats.
TEST_F(RosterTest, EachFighterTakesTheSkillsAndStatsOfItsOwnLevelAndStar) {
    using Rpg::Utils::CalculatorCombatPower;
    const auto& config = Testing::SampleConfig();
    // The third row returns to the first level and star after another pair was read, and the last
    // row changes only the star. Data kept under the wrong key would show up in one of them.
    struct Case {
        int level, star;
        const char* active;
    } cases[] = {{25, 3, "CB01-A2"}, {40, 4, "CB01-A3"}, {25, 3, "CB01-A2"}, {25, 5, "CB01-A2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.star));
        // The reference points into the player's inventory, so the next spawn reads the changed
        // level and star.
        auto& card = player.inventory.characterCards.at("card-CB01");
        card.level = c.level;
        card.star = c.star;
        // The ids repeat from row to row, and a spawn whose id is still on the field is refused.
        core().RemoveAllCharacter();
        core().SpawnPlayerCharacter({"card-CB01"});
        // Puts the same hero on the field at two levels in one wave, for example 25 and 26, so
        // stats must not be shared between neighbours.
        core().SpawnEnemyCharacter({Enemy("CB01", c.level, c.star), Enemy("CB01", c.level + 1, c.star)});
        for (const auto& [id, level] :
             {std::pair{"Player_CB01", c.level}, {"Enemy_CB01_0", c.level}, {"Enemy_CB01_1", c.level + 1}}) {
            const Character& wolf = At(id);
            EXPECT_EQ(wolf.Model.ActiveSkillModel->Id, c.active) << id;
            EXPECT_EQ(wolf.CharacterStat().baseStat.Attack,
                      CalculatorCombatPower::CalculatorAttackByLevel(config, 88, level, c.star, 6))
                << id;
            EXPECT_EQ(wolf.CharacterStat().baseStat.MaxHp,
                      CalculatorCombatPower::CalculatorHpByLevel(config, 800, level, c.star, 40))
                << id;
        }
    }
}

TEST_F(RosterTest, BadFormationPlacesAreLoggedAndLeftEmptyKeepingTheOtherSlots) {
    // Place 2 repeats the hero of place 1 with another card, place 3 repeats the main character,
    // and from place 5 on the list is longer than a formation.
    core().SpawnPlayerCharacter(
        {"main00", "card-CB01", "card-CB01-b", "main00", "card-CH02", "card-EH01", "", "card-LI01"});
    EXPECT_EQ(TableIds(), (Ids{"Player_main00", "Player_CB01", "Player_CH02"}));
    ExpectOnSlot(At("Player_CH02"), IdTeam::Player, 4);
    // The list had eight entries, yet the formation keeps to five, with the skipped places 2 and 3
    // left empty.
    EXPECT_EQ(core().CurrentPlayerFormation().size(), 5u);
    EXPECT_TRUE(log().Contains("\"card-CB01-b\") skipped: hero \"CB01\" is already in the formation"));
    EXPECT_TRUE(log().Contains("Formation place 3 (\"main00\") skipped"));
    EXPECT_TRUE(log().Contains("Formation place 5 (\"card-EH01\") skipped: a formation has five places"));
    EXPECT_TRUE(log().Contains("card-LI01"));
}

TEST_F(RosterTest, EnemyWavesAndTheDungeonBoss) {
    // The index of the place ends the id, so the same hero can appear twice in a wave:
    // Enemy_CB01_1 and Enemy_CB01_3.
    core().SpawnEnemyCharacter({std::nullopt, Enemy("CB01", 5), std::nullopt, Enemy("CB01", 7, 2, 1.3f)});
    EXPECT_EQ(TableIds(), (Ids{"Enemy_CB01_1", "Enemy_CB01_3"}));
    Character& first = At("Enemy_CB01_1");
    ExpectOnSlot(first, IdTeam::Enemy, 1);
    EXPECT_EQ(first.Model.Level(), 5);
    EXPECT_FALSE(first.Model.IsBoss);
    EXPECT_EQ(At("Enemy_CB01_3").Model.Star, 2);
    EXPECT_FLOAT_EQ(At("Enemy_CB01_3").Model.ScaleCharacter, 1.3f);

    core().RemoveAllEnemyFromCurrentCharacter();
    EXPECT_TRUE(TableIds().empty());
    // The view hears of the whole removal in one call that lists both ids, not in one call per
    // fighter.
    ASSERT_EQ(view().removed.size(), 1u);
    EXPECT_EQ(view().removed[0], (Ids{"Enemy_CB01_1", "Enemy_CB01_3"}));

    core().SpawnDungeonBossCharacter("DB01");
    Character& boss = At("Enemy_DB01");
    // The boss stands on slot 3, although its id carries no place number as the ids of a wave do.
    ExpectOnSlot(boss, IdTeam::Enemy, 3);
    EXPECT_TRUE(boss.Model.IsBoss);
    EXPECT_EQ(boss.Model.Level(), 1);
    EXPECT_EQ(boss.Model.ActiveSkillModel->Id, "DB01-A1");

    // Places after the fifth are logged and skipped.
    core().RemoveAllEnemyFromCurrentCharacter();
    // Places are counted from 0, so the sixth entry is the "place 5" of the log line. The four
    // empty places before it cause no trouble.
    core().SpawnEnemyCharacter(
        {Enemy("CB01", 1), std::nullopt, std::nullopt, std::nullopt, std::nullopt, Enemy("CH02", 1)});
    EXPECT_EQ(TableIds(), (Ids{"Enemy_CB01_0"}));
    EXPECT_TRUE(log().Contains("Enemy place 5 (\"CH02\") skipped"));
}

TEST_F(RosterTest, ARowOrSkillTheDocumentsLackStopsTheSpawnAndBlocksNothingAfter) {
    core().SpawnPlayerCharacter({"main00"});
    const Ids before = TableIds();
    // The caller reports the failure; the line names the id.
    EXPECT_FALSE(Engine::Guarded("Spawning the wave", [&] {
        // CB01 could be spawned on its own; it is here to show that one missing row keeps the
        // whole wave off the field.
        core().SpawnEnemyCharacter({Enemy("CB01", 3), Enemy("CX99", 3)});
    }));
    EXPECT_TRUE(log().Contains("CX99"));
    EXPECT_EQ(TableIds(), before);
    EXPECT_FALSE(Engine::Guarded("Spawning the boss", [&] { core().SpawnDungeonBossCharacter("DB77"); }));
    EXPECT_TRUE(log().Contains("DB77"));
    // Enemy_CB01_0 belonged to the failed wave, so this spawn succeeds only if nothing of that
    // wave was left behind.
    core().SpawnEnemyCharacter({Enemy("CB01", 3)});
    EXPECT_EQ(TableIds(), (Ids{"Player_main00", "Enemy_CB01_0"}));

    // A formation naming a hero the configuration lacks, or a card the player does not own, spawns
    // nobody and leaves the formation free for the next spawn.
    core().RemoveAllCharacter();
    // The player owns this card, but its hero is missing from the configuration. The card-unknown
    // case below is the reverse: no such card in the inventory.
    player.inventory.characterCards["card-ghost"] = {"card-ghost", "ZZ01", 1, 1};
    EXPECT_FALSE(Engine::Guarded("Spawning the formation", [&] {
        core().SpawnPlayerCharacter({"main00", "card-ghost"});
    }));
    EXPECT_TRUE(log().Contains("ZZ01"));
    EXPECT_FALSE(Engine::Guarded("Spawning the formation", [&] {
        core().SpawnPlayerCharacter({"main00", "card-unknown"});
    }));
    EXPECT_TRUE(log().Contains("card-unknown"));
    EXPECT_TRUE(TableIds().empty());
    // A half-filled formation would get in the way of the next spawn, so the failed one has to
    // leave it empty.
    EXPECT_TRUE(core().CurrentPlayerFormation().empty());
    core().SpawnPlayerCharacter({"main00", "card-CB01"});
    EXPECT_EQ(TableIds(), (Ids{"Player_main00", "Player_CB01"}));

    // A fighter already on the field is refused before anything of the wave is added.
    core().SpawnEnemyCharacter({Enemy("CB01", 1)});
    // CH02 would have been free to enter, but it shares the wave with an id already in use and
    // therefore stays out too.
    EXPECT_THROW(core().SpawnEnemyCharacter({Enemy("CB01", 1), Enemy("CH02", 1)}), std::invalid_argument);
    EXPECT_EQ(TableIds(), (Ids{"Player_main00", "Player_CB01", "Enemy_CB01_0"}));
}

TEST_F(RosterTest, ResetPositionPlayerLinesTheTeamUpByKindBehindTheGrid) {
    core().SpawnPlayerCharacter({"card-CH02", "main00", "card-LI01", "card-CB01", "card-CB02"});
    core().SpawnEnemyCharacter({Enemy("CB01", 1)});
    core().ResetPositionPlayer();
    const BattleGrid& grid = core().GetBattleGrid();
    // The line-up stands 15 units before the grid cells along z.
    const Engine::Vector3 back(0, 0, 15);
    // Column and row follow from the hero and not from the formation slot: card-CH02 holds slot 0
    // and main00 slot 1, yet both stand in column 1, on rows 1 and 2.
    struct Case {
        const char* id;
        int column, row;
    } cases[] = {{"Player_main00", 1, 2},
                 {"Player_CB01", 5, 2},
                 {"Player_CH02", 1, 1},
                 {"Player_LI01", 3, 1},
                 {"Player_CB02", 5, 1}};
    for (const Case& c : cases) {
        const Engine::Vector3 expected = grid.GetCell(c.column, c.row).CenterPosition - back;
        EXPECT_EQ(At(c.id).Model.Position, expected) << c.id;
        EXPECT_EQ(At(c.id).currentMyPos, expected) << c.id;
    }
    // Only the player's team is moved; the enemy stays on its slot.
    EXPECT_EQ(At("Enemy_CB01_0").Model.Position, grid.GetFormationPosition(IdTeam::Enemy, 0));
}

TEST_F(RosterTest, RespawnMovesTheFightSixtyUnitsOnWithTheStagesWave) {
    // The third place of this stage's wave is empty, so the ids go from _1 to _3 without a _2.
    AreaManager::Instance().SetNextAreaStage(1001);  // CB01-2;CM01-2;;CH02-2;CB02-2
    core().SpawnPlayerCharacter({"main00"});
    // The table reuses freed places, the most recently freed first: the second wave, added after the
    // first one's removal, walks in the reverse order.
    const std::pair<float, Ids> waves[] = {
        {60.0f, {"Player_main00", "Enemy_CB01_0", "Enemy_CM01_1", "Enemy_CH02_3", "Enemy_CB02_4"}},
        {120.0f, {"Player_main00", "Enemy_CB02_4", "Enemy_CH02_3", "Enemy_CM01_1", "Enemy_CB01_0"}},
    };
    for (const auto& [base, order] : waves) {
        // The same ids return in the second round, so the old enemies and their cells have to be
        // gone before the respawn.
        core().GetBattleGrid().RemoveAllState();
        core().RemoveAllEnemyFromCurrentCharacter();
        core().RespawnCharacter();
        // Each respawn adds 60 to the base, and the grid has to move along with it: 60 after the
        // first round, 120 after the second.
        EXPECT_FLOAT_EQ(core().CurrentBattlePosition().z, base);
        EXPECT_FLOAT_EQ(core().GetBattleGrid().BasePosition(), base);
        EXPECT_EQ(TableIds(), order);
        for (const char* id : {"Enemy_CB01_0", "Enemy_CM01_1", "Enemy_CH02_3", "Enemy_CB02_4"})
            EXPECT_NEAR(At(id).Model.Position.z,
                        core().GetBattleGrid().GetFormationPosition(IdTeam::Enemy, At(id).Model.SlotIndex).z,
                        1e-4f);
        // Slot 3 lies 5.5 units beyond the base, so this enemy stands at 65.5 and then at 125.5.
        EXPECT_FLOAT_EQ(At("Enemy_CH02_3").Model.Position.z, base + 5.5f);
    }
    // The player's fighter stays on its slot of the first grid until the walk puts it on the new one.
    core().InitDataView();
    ASSERT_FALSE(view().spawned.empty());
    EXPECT_EQ(view().spawned.back(), TableIds());
}

TEST_F(RosterTest, RemoveAllCharacterEmptiesEverythingAndMovesTheBaseToTheCameraTarget) {
    world().Get<CameraTarget>().SetPosition({0, 0, 37});
    // With no fighter on the field the call still has to take over the camera target's place.
    core().RemoveAllCharacter();
    EXPECT_FLOAT_EQ(core().CurrentBattlePosition().z, 37);
    core().SpawnPlayerCharacter({"main00", "card-CB01"});
    core().SpawnEnemyCharacter({Enemy("CB01", 1)});
    world().Get<CameraTarget>().SetPosition({0, 0, 97});
    core().RemoveAllCharacter();
    EXPECT_TRUE(TableIds().empty());
    EXPECT_TRUE(core().CurrentPlayerFormation().empty());
    EXPECT_FLOAT_EQ(core().CurrentBattlePosition().z, 97);
    EXPECT_FLOAT_EQ(core().GetBattleGrid().BasePosition(), 97);
    // The removal is reported to the view with both teams in one list, in table order.
    EXPECT_EQ(view().removed.back(), (Ids{"Player_main00", "Player_CB01", "Enemy_CB01_0"}));
    // Spawning marks cells as used, so a cell that stayed marked would show up here.
    for (int x = 0; x < BattleGrid::XCount; ++x)
        for (int y = 0; y < BattleGrid::YCount; ++y)
            EXPECT_EQ(core().GetBattleGrid().GetCell(x, y).StateCell, BattleGrid::CellState::Free);
}

TEST_F(RosterTest, FightersAreReadiedWithTheirTeamsBuffsAndTheTeamsCombatPowerIsSummed) {
    GameServices::LoadData();
    // Slot 1 is the place of card-CB01 below; slot 0 is left alone and is expected to be on.
    GameServices::ProfileData()->ListSlotAutoSkill[1] = false;
    core().SpawnPlayerCharacter({"main00", "card-CB01", "card-CH02"});
    core().SpawnEnemyCharacter({Enemy("CB01", 5), Enemy("CB02", 5), std::nullopt, Enemy("EB01", 5)});
    // Has to come before InitDataCharacter, which folds the team bonuses into each fighter's
    // stats.
    core().UpdateTeamBuff();
    EXPECT_TRUE(core().PlayerTeamBuffManager.ListBuffId().empty());  // a Human, a Beast and a Human
    EXPECT_EQ(core().EnemyTeamBuffManager.ListBuffId(), (Ids{"SAME_RACE_3"}));

    core().InitDataCharacter();
    const auto& config = Testing::SampleConfig();
    // Each fighter's base stats with its team's bonuses folded in; the player team also carries the
    // main character's equipment bonuses.
    std::vector<Model::BonusStat> equipment;
    // Levels are part of the bonus, so the weapon is read at level 2 and the other two pieces at
    // level 1, as the expected stats require.
    for (auto [id, level] : {std::pair{"W0101", 2}, {"A0101", 1}, {"H0101", 1}})
        for (const auto& bonus : Rpg::Utils::CalculatorCombatPower::GetListBonusStatsEquipment(id, level))
            equipment.push_back(bonus);
    int64_t playerCp = 0;
    int64_t enemyCp = 0;
    for (auto& [id, character] : core().GetCurrentCharacters()) {
        Model::BaseStatCharacter expected;
        expected.UpdateStatNormalCharacter(character->Model, config);
        const bool enemy = character->Model.TeamId == IdTeam::Enemy;
        // The player's team has no race buff here, so its fighters get the equipment bonuses
        // alone, while the enemies get those of SAME_RACE_3.
        expected.UpdateStatByTeamBuff(enemy ? core().EnemyTeamBuffManager.ListBonusStat() : equipment);
        const CharacterStat& stat = character->CharacterStat();
        EXPECT_EQ(stat.Attack(), expected.Attack) << id;
        EXPECT_EQ(stat.Defence(), expected.Defence) << id;
        EXPECT_EQ(stat.MaxHp(), expected.MaxHp) << id;
        EXPECT_EQ(stat.CurrentHp(), stat.MaxHp()) << id;
        (enemy ? enemyCp : playerCp) += Rpg::Utils::CalculatorCombatPower::FormalCombatPower(
            config, stat.Attack(), stat.Defence(), stat.MaxHp());
    }
    EXPECT_EQ(core().GetCombatPowerByTeamId(IdTeam::Player), playerCp);
    EXPECT_EQ(core().GetCombatPowerByTeamId(IdTeam::Enemy), enemyCp);
    // The teams are numbered 0 and 1, so 2 is the first value that has to be refused. The cast to
    // void discards the unused result.
    EXPECT_THROW((void)core().GetCombatPowerByTeamId(static_cast<IdTeam>(2)), std::out_of_range);

    // Auto-play: the slot's saved switch for the player team; enemies play their skills by
    // themselves except in the idle fight; nobody while the tutorial is at part 6.
    EXPECT_TRUE(At("Player_main00").IsAutoPlaySkill());
    EXPECT_FALSE(At("Player_CB01").IsAutoPlaySkill());
    EXPECT_FALSE(At("Enemy_CB01_0").IsAutoPlaySkill());
    // Leaves the idle fight, in which the enemies' switch was off, so that the next readying turns
    // it on. The view has to learn of the new state too.
    core().StateBattle(Define::BattleState::BossLoop);
    EXPECT_EQ(view().BattleState(), Define::BattleState::BossLoop);
    auto& tutorial = Engine::GameObject::Create("TutorialManager").AddComponent<TutorialManager>();
    // The value is read when the fighters are readied, so it has to be set before the second
    // InitDataCharacter.
    tutorial.tutorialPart = 6;
    core().InitDataCharacter();
    for (auto& [id, character] : core().GetCurrentCharacters())
        EXPECT_EQ(character->IsAutoPlaySkill(), character->Model.TeamId == IdTeam::Enemy) << id;
}

TEST_F(RosterTest, TheFallenDungeonBossRisesOneLevelHigherUntilItsTopLevel) {
    core().StateBattle(Define::BattleState::Dungeon);
    core().SpawnPlayerCharacter({"main00"});
    core().SpawnDungeonBossCharacter("DB01");
    // Resets the fighters first; team buffs and stats follow in that order, and the first hp check
    // below relies on all three.
    core().ResetDataCurrentCharacters(true);
    core().UpdateTeamBuff();
    core().InitDataCharacter();
    Character& boss = At("Enemy_DB01");
    EXPECT_EQ(boss.CharacterStat().MaxHp(), 60000);  // the dungeon reward row of level 1
    EXPECT_EQ(boss.CharacterStat().CurrentHp(), 60000);
    EXPECT_NE(std::find(view().actions.begin(), view().actions.end(), "UpdateDungeonBoss:Enemy_DB01"),
              view().actions.end());

    core().LevelUpBossDungeon("Enemy_DB01");  // still standing: nothing
    EXPECT_EQ(boss.Model.Level(), 1);
    // A boss rises only after it has fallen, so its hp is set to 0 before the call.
    boss.CharacterStat().CurrentHp(0);
    core().LevelUpBossDungeon("Enemy_DB01");
    EXPECT_EQ(boss.Model.Level(), 2);
    // Level 2 brings new stats and a full bar: the maximum goes from 60000 to 80000 and the
    // current hp with it.
    EXPECT_EQ(boss.CharacterStat().MaxHp(), 80000);
    EXPECT_EQ(boss.CharacterStat().CurrentHp(), 80000);
    EXPECT_EQ(boss.CharacterStat().Attack(), 380);
    EXPECT_EQ(boss.Model.ActiveSkillModel->Id, "DB01-A1");

    boss.Model.Level(10, Testing::SampleConfig(), Testing::SampleSkills());  // the table's last level
    boss.CharacterStat().CurrentHp(0);
    core().LevelUpBossDungeon("Enemy_DB01");
    EXPECT_EQ(boss.Model.Level(), 10);
    // At the top level the boss stays down instead of rising again with the same stats.
    EXPECT_EQ(boss.CharacterStat().CurrentHp(), 0);

    Character& main = At("Player_main00");
    main.CharacterStat().CurrentHp(0);
    // A fallen fighter of the player is not raised either, even though its id is known.
    core().LevelUpBossDungeon("Player_main00");
    EXPECT_EQ(main.CharacterStat().CurrentHp(), 0);
    // Level 3 is below the top, so the level no longer stands in the way and the change of state
    // has to be what stops the rise.
    boss.Model.Level(3, Testing::SampleConfig(), Testing::SampleSkills());
    core().StateBattle(Define::BattleState::BossLoop);
    core().LevelUpBossDungeon("Enemy_DB01");
    EXPECT_EQ(boss.Model.Level(), 3);
}

TEST_F(RosterTest, InGameIds) {
    EXPECT_EQ(CoreManager::GetIdNameForCharacter(IdTeam::Player, "main00"), "Player_main00");
    // No place number is added here; the ids of a wave get theirs on top of this, as in
    // Enemy_CB01_1.
    EXPECT_EQ(CoreManager::GetIdNameForCharacter(IdTeam::Enemy, "DB01"), "Enemy_DB01");
}

TEST_F(RosterTest, EveryLineUpOfTheSampleDocumentsSpawnsHeadless) {
    const auto& config = Testing::SampleConfig();
    for (const auto& stage : config.WorldMapConfig) {
        SCOPED_TRACE(stage.id);
        // Clears the field and the formation of the previous stage, whose ids would collide with
        // the same five heroes.
        core().RemoveAllCharacter();
        core().SpawnPlayerCharacter({"main00", "card-CB01", "card-CH02", "card-EH01", "card-LI01"});
        AreaManager::Instance().SetNextAreaStage(stage.id);
        core().RespawnCharacter();
        core().UpdateTeamBuff();
        core().InitDataCharacter();
        // The boss line-up may reuse heroes and places of the idle wave, so that wave has to leave
        // first. The player's team stays for both.
        core().RemoveAllEnemyFromCurrentCharacter();
        core().SpawnEnemyCharacter(CampaignArea::SpawnBossEnemyCurrentStage(config));
        core().UpdateTeamBuff();
        core().InitDataCharacter();
        EXPECT_GT(core().GetCombatPowerByTeamId(IdTeam::Enemy), 0);
    }
    for (const auto& floor : config.TowerConfig) {
        SCOPED_TRACE(floor.id);
        core().RemoveAllEnemyFromCurrentCharacter();
        core().SpawnEnemyCharacter(Rpg::Utils::Utilities::ParseStringToListCharacter(floor.enemy, true));
        // The five heroes of the last stage are still on the field, so nine fighters mean four
        // enemies on each floor.
        EXPECT_EQ(core().GetCurrentCharacters().Count(), 9u);
    }
    core().RemoveAllEnemyFromCurrentCharacter();
    // Set before the bosses are readied, since their hp is expected from the dungeon reward table
    // and not from the growth rules.
    core().StateBattle(Define::BattleState::Dungeon);
    for (const auto& boss : config.DungeonBossConfig) {
        SCOPED_TRACE(boss.bossId);
        core().RemoveAllEnemyFromCurrentCharacter();
        core().SpawnDungeonBossCharacter(boss.bossId);
        core().ResetDataCurrentCharacters(true);
        core().InitDataCharacter();
        EXPECT_EQ(At("Enemy_" + boss.bossId).CharacterStat().MaxHp(),
                  config.DungeonRewardConfigRef.At(1).heal);
    }
    // Every hero, at every level, finds its skills.
    for (const auto& hero : config.FollowerCharacter)
        for (int level = 0; level <= 100; ++level) {
            Model::CharacterModel model(hero);
            model.Level(level, config, Testing::SampleSkills());
            ASSERT_NE(model.ActiveSkillModel, nullptr) << hero.followerId << " " << level;
        }
}

TEST_F(RosterTest, AHeadlessWalkLeavesTheCameraTargetOnTheFightsBase) {
    // Without a display there is no walk to wait for, so the task is already complete when the
    // call returns.
    Engine::Task<void> walk = view().TransitionToNextBattle({}, {0, 0, 60}, false);
    EXPECT_TRUE(walk.IsCompleted());
    // RemoveAllCharacter reads the new base from the camera target, so a base of 60 shows that the
    // walk left the target there.
    core().RemoveAllCharacter();
    EXPECT_FLOAT_EQ(core().CurrentBattlePosition().z, 60);
}

}  // namespace
}  // namespace Brennic::Game::Logic
