/*
 * Checks the battle commands and the projectile routine from the outside. One part builds a
 * command of each kind listed, reads its fighter id and kind back through the base class, and then
 * looks at field defaults. The other puts a coroutine host into a simulated world, starts a
 * projectile's flight on it and counts landings through a callback while frames are run by hand.
 * The host is reached through a static instance, set when the component is added and gone once its
 * object is destroyed.
 */
#include <memory>
#include <vector>

#include "battle/logic/ground/ActionNormal.h"
#include "battle/logic/ground/Actions.h"
#include "battle/logic/ground/LogicCorountineService.h"
#include "platform/core/GameObject.h"
#include "tests/support/WorldTest.h"

namespace Brennic::Game::Model {
namespace {

using Define::ActionCharacter;

TEST(ActionTest, EachCommandCarriesItsFightersIdAndItsOwnKind) {
    using namespace ActionNormal;
    // The position in this list matters: the loop below compares it with the numeric value of the
    // kind, so entries must stay in enum order. A new kind goes in at the place of its value, and
    // the expected size of 22 rises with it.
    std::vector<std::pair<std::unique_ptr<ActionBase>, ActionCharacter>> commands;
    auto add = [&](std::unique_ptr<ActionBase> command, ActionCharacter kind) {
        commands.emplace_back(std::move(command), kind);
    };
    add(std::make_unique<ActionTransitionBattle>("Player_main00"), ActionCharacter::TransitionBattle);
    add(std::make_unique<ActionMoveTo>("Player_main00"), ActionCharacter::MoveToPosition);
    add(std::make_unique<ActionPlaySkill>("Player_main00"), ActionCharacter::PlaySkill);
    add(std::make_unique<ActionHealHP>("Player_main00"), ActionCharacter::HealHp);
    add(std::make_unique<ActionTakeDamage>("Player_main00"), ActionCharacter::TakeDamage);
    add(std::make_unique<ActionDie>("Player_main00"), ActionCharacter::Die);
    add(std::make_unique<ActionAddStatus>("Player_main00"), ActionCharacter::AddStatus);
    add(std::make_unique<ActionRemoveStatus>("Player_main00"), ActionCharacter::RemoveStatus);
    add(std::make_unique<ActionActiveSkillAoe>("Player_main00"), ActionCharacter::ActiveSkillAoe);
    add(std::make_unique<ActionActiveSkillMultiTarget>("Player_main00"),
        ActionCharacter::ActiveSkillMultiTarget);
    add(std::make_unique<ActionNormalAttack>("Player_main00"), ActionCharacter::NormalAttack);
    add(std::make_unique<ActionActiveNormalAttack>("Player_main00"), ActionCharacter::ActiveNormalAttack);
    add(std::make_unique<ActionActiveStatus>("Player_main00"), ActionCharacter::ActiveStatus);
    add(std::make_unique<ActionUpdateCooldownSkill>("Player_main00"), ActionCharacter::UpdateCooldownSkill);
    add(std::make_unique<ActionStopMove>("Player_main00"), ActionCharacter::StopMove);
    add(std::make_unique<ActionStopAttack>("Player_main00"), ActionCharacter::StopAttack);
    add(std::make_unique<ActionStopSkill>("Player_main00"), ActionCharacter::StopPlaySkill);
    add(std::make_unique<ActionMoveBounceProjectile>("Player_main00"), ActionCharacter::MoveBounce);
    add(std::make_unique<ActionUpdateDungeonBoss>("Player_main00"), ActionCharacter::UpdateDungeonBoss);
    add(std::make_unique<ActionActiveInstanceSkill>("Player_main00"), ActionCharacter::ActiveInstanceSkill);
    add(std::make_unique<ActionAddModifyStat>("Player_main00"), ActionCharacter::AddModifyStat);
    add(std::make_unique<ActionRemoveModifyStat>("Player_main00"), ActionCharacter::RemoveModifyStat);
    ASSERT_EQ(commands.size(), 22u);
    for (size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(commands[i].first->CharacterActionId, "Player_main00");
        EXPECT_EQ(commands[i].first->CharacterAction, commands[i].second);
        // Pins the numbers behind the names, from TransitionBattle as 0 to RemoveModifyStat as 21,
        // so inserting a kind in the middle of the enum fails here.
        EXPECT_EQ(static_cast<size_t>(commands[i].second), i);
    }
}

TEST(ActionTest, FieldsStartEmptyAndAProjectileStartsWithAnEmptyStatusList) {
    ActionStopMove stop("Enemy_CB01_1");
    EXPECT_TRUE(stop.TargetCharacterId.empty());
    ActionTakeDamage hit("Enemy_CB01_1");
    EXPECT_EQ(hit.CurrentHp, 0);
    EXPECT_FALSE(hit.IsCrit);
    Projectile projectile;
    // A fresh projectile holds an empty list, which differs from holding no list. The assertion
    // has to stop the test on failure because the next line dereferences it.
    ASSERT_TRUE(projectile.ListStatus.has_value());
    EXPECT_TRUE(projectile.ListStatus->empty());
}

using ProjectileTest = Engine::Testing::WorldTest;

TEST_F(ProjectileTest, ARoutineOnTheLogicHostLandsAfterItsScaledFlightTimeAndStopsWithTheHost) {
    auto& object = Engine::GameObject::Create("LogicCorountineService");
    auto& host = object.AddComponent<Logic::LogicCorountineService>();
    EXPECT_EQ(Logic::LogicCorountineService::Instance(), &host);

    int landed = 0;
    auto projectile = std::make_unique<Projectile>();
    projectile->MoveTime = 0.5f;
    host.StartCoroutine(projectile->CorountineProjectile([&] { ++landed; }));
    projectile.reset();  // the routine keeps what it needs
    world().time().timeScale = 2;
    RunFrames(7);  // 7 frames x 1/30 s x 2 < 0.5 s
    EXPECT_EQ(landed, 0);
    // The eighth frame brings the scaled time to 8 x 1/30 x 2 = 0.533 s, past the 0.5 s flight,
    // and the callback runs once.
    RunFrames(1);
    EXPECT_EQ(landed, 1);

    Projectile second;
    second.MoveTime = 0.1f;
    host.StartCoroutine(second.CorountineProjectile([&] { ++landed; }));
    host.StartCoroutine(second.CorountineProjectile(nullptr));
    // Stopped before a frame has run. At double speed 0.1 s would be over in two frames, so ten
    // frames with the count still at 1 show that the flight does not resume.
    host.StopAllCoroutines();
    RunFrames(10);
    EXPECT_EQ(landed, 1);
    world().DestroyImmediate(object);
    EXPECT_EQ(Logic::LogicCorountineService::Instance(), nullptr);
}

}  // namespace
}  // namespace Brennic::Game::Model
