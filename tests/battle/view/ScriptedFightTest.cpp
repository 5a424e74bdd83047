/*
 * Plays a hand-written sequence of battle commands into the real view and checks positions,
 * animator states, effects, bars and HUD entries along the way. The logic core supplies the
 * fighters and their places, but the test itself writes the hits, heals and deaths and passes them
 * to the view as actions. The steps build on each other: the fighters' views come from
 * InitDataView, the melee starts where the walk ended, and the arrow hits a wolf that is already
 * poisoned. Some checks follow a command at once, others need frames to pass first.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/logic/fighter/Character.h"
#include "battle/logic/ground/ActionNormal.h"
#include "battle/logic/ground/Actions.h"
#include "battle/logic/ground/CameraTarget.h"
#include "battle/view/CharacterView.h"
#include "model/battle/CharacterInfo.h"
#include "platform/core/Task.h"
#include "platform/core/Transform.h"
#include "tests/battle/view/ViewFixture.h"

namespace Brennic::Game::View::Testing {
namespace {

using Define::IdTeam;
using Engine::Vector3;
using Strings = std::vector<std::string>;

Model::CharacterInfo Enemy(const char* id) {
    Model::CharacterInfo info;
    info.CharacterId = id;
    info.Level = 5;
    return info;
}

// The commands of one idle fight as the logic sends them, played into the real view: the sample
// formation against two enemies, the walk onto the grid, a melee exchange, a status, a heal, an
// arrow and a death; what a player would see is checked at chosen frames.
class ScriptedFightTest : public ViewTest {
protected:
    // The lookup result is dereferenced directly, so the id has to belong to a fighter that is
    // currently spawned.
    Logic::Character& Fighter(const std::string& id) { return *core().GetCurrentCharacters().At(id); }
    void Send(const Model::ActionBase& action) { view().DoAction(action); }
};

TEST_F(ScriptedFightTest, AnIdleFightPlayedByCommandsShowsWhatTheLogicSays) {
    core().SpawnPlayerCharacter(player.formation.formationHeroes);
    // The empty second slot still counts for the ids: CB02 in slot 0 becomes Enemy_CB02_0, and
    // EM01 in slot 2 becomes Enemy_EM01_2.
    core().SpawnEnemyCharacter({Enemy("CB02"), std::nullopt, Enemy("EM01")});
    const Strings ids = {"Player_main00", "Player_CB01", "Player_CH02", "Enemy_CB02_0", "Enemy_EM01_2"};

    // The walk onto the grid: players 15 units behind their places, the camera to the fight's base.
    std::vector<Model::ActionTransitionBattle> walks;
    for (const std::string& id : ids) {
        Model::ActionTransitionBattle walk(id);
        walk.ToTarget = Fighter(id).Model.Position;
        // A player whose place is at z = 2 starts at z = -13; an enemy gets a zero offset, so it
        // starts and ends on its own place.
        walk.FromBase = walk.ToTarget - (id.starts_with("Player") ? Vector3(0, 0, 15) : Vector3());
        walks.push_back(walk);
    }
    core().InitDataView();
    for (const std::string& id : ids) {
        EXPECT_EQ(ViewOf(id).gameObject().name(), id);
        EXPECT_FALSE(ViewOf(id).CurrentCharacterBar()->gameObject().activeSelf()) << id;
    }
    EXPECT_EQ(ViewOf("Player_main00").CurrentConfigId(), "Main");
    EXPECT_EQ(ViewOf("Enemy_EM01_2").CurrentConfigId(), "EM01");

    world().Get<Logic::CameraTarget>().SetPosition({0, 0, -15});
    // The empty second argument is the origin, where the camera target has to stand once the walk
    // is over. The task is kept so that the test can look at the fighters midway and then wait for
    // its end.
    Engine::Task<void> walk = view().TransitionToNextBattle(walks, {}, false);
    RunFrames(15);
    EXPECT_EQ(AnimatorState(ViewOf("Player_CB01")), "run");
    // Fatal on a timeout, because the checks below and the melee need fighters that have arrived.
    ASSERT_TRUE(RunUntil([&] { return walk.IsCompleted(); }, 120, "the walk onto the grid"));
    for (const std::string& id : ids)
        EXPECT_EQ(ViewOf(id).transform().position(), Fighter(id).Model.Position) << id;
    EXPECT_EQ(world().Get<Logic::CameraTarget>().GetPosition(), Vector3());

    // The enemy melee walks up in steps and swings at the main character.
    CharacterView& wolf = ViewOf("Enemy_CB02_0");
    // Copied by value, since the wolf moves below. Each target is measured from this fixed start,
    // so step 1 aims 0.5 units ahead and step 6 aims 3 units ahead.
    const Vector3 start = wolf.transform().position();
    for (int step = 1; step <= 6; ++step) {
        Model::ActionMoveTo move("Enemy_CB02_0");
        move.TargetMove = start + Vector3(0, 0, -0.5f * static_cast<float>(step));
        Send(move);
        RunFrames(1);
    }
    EXPECT_EQ(AnimatorState(wolf), "run");
    EXPECT_EQ(wolf.transform().position(), start + Vector3(0, 0, -3));
    Model::ActionStopMove arrived("Enemy_CB02_0");
    arrived.TargetCharacterId = "Player_main00";
    Send(arrived);
    Model::ActionNormal::ActionNormalAttack swing("Enemy_CB02_0");
    swing.TargetCharacterId = "Player_main00";
    Send(swing);
    RunFrames(2);
    EXPECT_EQ(AnimatorState(wolf), "attack");
    EXPECT_EQ(Playing("FX_CB02_Swing").size(), 1u);

    RunFrames(12);
    // The swing command brought the attack animation and the swing effect; this separate command
    // brings the hit effect on the target.
    Model::ActionNormal::ActionActiveNormalAttack blow("Enemy_CB02_0");
    blow.MainTargetId = "Player_main00";
    blow.ListTargetIds = {"Player_main00"};
    // With a move time of 0 the hit effect has to be there as soon as the command is handled; no
    // frame runs before it is checked.
    blow.ListProjectileMoveTime = {0};
    Send(blow);
    Model::ActionTakeDamage hit("Player_main00");
    hit.DamageTake = 132;
    hit.HealPercent = 0.8f;
    hit.TeamId = IdTeam::Player;
    Send(hit);
    auto* mainBar = dynamic_cast<RecordingBar*>(ViewOf("Player_main00").CurrentCharacterBar());
    EXPECT_FLOAT_EQ(mainBar->percent, 0.8f);
    EXPECT_FALSE(mainBar->gameObject().activeSelf()) << "a player's bar stays hidden in the idle fight";
    EXPECT_EQ(hud().shown.back(), "damage:132@Player_main00");
    // The hit effect belongs one unit above the fighter's position, not at its feet.
    const Vector3 mainHit = ViewOf("Player_main00").transform().position() + Vector3(0, 1, 0);
    EXPECT_EQ(Playing("FX_CB02_Hit").size(), 1u);
    EXPECT_EQ(Playing("FX_CB02_Hit")[0]->transform().position(), mainHit);

    // The hero poisons the wolf, the main character is healed, the archer shoots and the wolf falls.
    Model::ActionAddStatus poison("Enemy_CB02_0");
    poison.StatusId = "Poison";
    Send(poison);
    auto* wolfBar = dynamic_cast<RecordingBar*>(wolf.CurrentCharacterBar());
    EXPECT_TRUE(wolfBar->gameObject().activeSelf());
    // The number after the x is the stack, which the poison command leaves at 0.
    EXPECT_EQ(wolfBar->statuses, Strings{"Poisonx0"});
    Model::ActionHealHP heal("Player_main00");
    heal.HealPercent = 0.95f;
    heal.HealIncrease = 99;
    heal.TeamId = IdTeam::Player;
    Send(heal);
    EXPECT_FLOAT_EQ(mainBar->percent, 0.95f);
    EXPECT_EQ(hud().shown.back(), "heal:99@Player_main00");

    Model::ActionNormal::ActionActiveNormalAttack arrow("Player_CH02");
    arrow.MainTargetId = "Enemy_CB02_0";
    arrow.ListTargetIds = {"Enemy_CB02_0"};
    // Unlike the melee blow, the arrow has a flight time: the projectile shows right after the
    // command, and the hit effect is looked for ten frames later.
    arrow.ListProjectileMoveTime = {0.3f};
    Send(arrow);
    EXPECT_EQ(Playing("PJ_CH02").size(), 1u);
    RunFrames(10);
    EXPECT_EQ(Playing("FX_CH02_Hit").size(), 1u);
    Model::ActionTakeDamage lastHit("Enemy_CB02_0");
    lastHit.DamageTake = 300;
    // A critical hit shows as the exclamation mark in the HUD entry, 300! against the plain 132 of
    // the first hit.
    lastHit.IsCrit = true;
    lastHit.TeamId = IdTeam::Enemy;
    Send(lastHit);
    // The bar and the poison loop have to be gone as soon as the death is handled, while the dead
    // animation gets three frames and the view's object stays active until the fall is over.
    Send(Model::ActionDie("Enemy_CB02_0"));
    EXPECT_EQ(hud().shown.back(), "damage:300!@Enemy_CB02_0");
    EXPECT_FLOAT_EQ(wolfBar->percent, 0);
    EXPECT_FALSE(wolfBar->gameObject().activeSelf()) << "a dead fighter's bar goes";
    EXPECT_TRUE(Playing("FX_Poison").empty());
    RunFrames(3);
    EXPECT_EQ(AnimatorState(wolf), "dead");
    ASSERT_TRUE(RunUntil([&] { return !wolf.gameObject().activeSelf(); }, 40, "the wolf's fall"));
    EXPECT_TRUE(ViewOf("Enemy_EM01_2").gameObject().activeSelf());

    // The end of the fight frees every view for the next wave.
    core().RemoveAllCharacter();
    // Removed fighters leave the list of views, but their objects stay cached under a name that
    // begins with Free.
    EXPECT_EQ(view().GetAllCharacterViews().Count(), 0u);
    for (const auto& pooled : view().CachedCharacterViews())
        EXPECT_TRUE(pooled->gameObject().name().starts_with("Free"));
}

}  // namespace
}  // namespace Brennic::Game::View::Testing
