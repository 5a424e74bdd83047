/*
 * Checks the points at which a fighter, a held status or a whole fight ends, when something is
 * often still running. Statuses are put straight into a fighter's store and ticked, some of them
 * killing their holder or ending another status during the walk over the store. Other tests stop a
 * fight while a fighter is between cells and follow the returned task until it finishes or is
 * cancelled. The rest check what is forgotten when enemies leave and what a reset keeps. Results
 * are read from the fighters and from the commands recorded by the view.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Task.h"
#include "tests/battle/logic/BattleFixture.h"

namespace Brennic::Game::Logic {
namespace {

using Define::ActionCharacter;
using State = Character::CharacterState;
using Strings = std::vector<std::string>;

// A status that strikes its holder dead at its first tick.
class Lethal final : public Model::LogicBaseStatus {
public:
    using LogicBaseStatus::LogicBaseStatus;
    // The blow lands from inside the holder's own UpdateBattle, so the fighter dies while that
    // tick is still under way.
    void UpdateStatus() override { CharacterTakeStatus->OnLostHp("Enemy_CB01_0", 100000000, false, true); }
};

// A status that, at its tick, ends another status of its holder.
class Ender final : public Model::LogicBaseStatus {
public:
    using LogicBaseStatus::LogicBaseStatus;
    void UpdateStatus() override {
        // Counted before the lookup, so a tick shows up even when the other status is already gone
        // and the lookup gives null.
        ++ticks;
        if (auto* other = CharacterTakeStatus->CharacterStatus().GetLogicBaseStatusByIdLogic(otherId))
            other->RemoveStatus();
    }
    std::string otherId;
    int ticks = 0;
};

class LifecycleTest : public Testing::SkirmishTest {
protected:
    // Places a status in the store and does nothing else: no countdown, stat change, component or
    // view command. A test that needs those must add them itself. IdStatus is the key, so it must
    // be set before the call. The store and the returned pointer share ownership.
    template <class Status = Model::LogicBaseStatus, class Definition>
    std::shared_ptr<Status> Hold(Character& c, std::shared_ptr<Definition> definition) {
        auto status = std::make_shared<Status>(definition, &c);
        c.CharacterStatus().dictCurrentStatus.Add(definition->IdStatus, status);
        return status;
    }
};

TEST_F(LifecycleTest, AFighterKilledByAStatusInItsTickDoesNothingMoreInIt) {
    // With no foe to target, the hero's tick sends only StopMove. That leaves the fatal tick's
    // command list free of fighting, so anything after Die would stand out.
    for (int slot = 0; slot < 3; ++slot)
        foe(slot).CharacterComponentStatus().cantBeTarget = 1;
    hero().UpdateBattle();
    EXPECT_EQ(view().KindsFor("Player_CB01"), (Strings{"StopMove:Player_CB01"}));  // nobody to fight
    view().Clear();
    auto definition = std::make_shared<Model::DpsStatus>();
    definition->IdStatus = "poison";
    Hold<Lethal>(hero(), definition);
    hero().UpdateBattle();
    EXPECT_EQ(view().KindsFor("Player_CB01"),
              (Strings{"TakeDamage:Player_CB01", "RemoveStatus:Player_CB01", "Die:Player_CB01"}));
    // Dead, its ticks are empty.
    view().Clear();
    hero().UpdateBattle();
    EXPECT_TRUE(view().commands.empty());
}

TEST_F(LifecycleTest, AStatusEndedByANewerOnesTickIsStillVisitedSafelyAndDoesNothing) {
    auto older = std::make_shared<Model::DpsStatus>();
    older->IdStatus = "older";
    older->Duration = 10;
    auto newer = std::make_shared<Model::DpsStatus>();
    newer->IdStatus = "newer";
    // Held by the store alone: ending it lets it go while the walk still has to visit it.
    Hold(hero(), older)->StartCountdown();
    // A weak pointer watches the status without keeping it alive, so its expiry can be checked
    // below.
    std::weak_ptr<Model::LogicBaseStatus> olderHeld =
        hero().CharacterStatus().dictCurrentStatus.At(std::string("older"));
    // Held second on purpose: the newer status is ticked first and ends the older one before the
    // walk reaches it.
    auto ender = Hold<Ender>(hero(), newer);
    ender->otherId = "older";

    RunFrames(1);
    hero().CharacterStatus().UpdateStatus();
    EXPECT_EQ(ender->ticks, 1);
    EXPECT_EQ(hero().CharacterStatus().GetLogicBaseStatusByIdLogic("older"), nullptr);
    EXPECT_EQ(view().Of(ActionCharacter::RemoveStatus, "Player_CB01").size(), 1u);
    // Kept for the walk, which found it stopped, and let go once the walk was over.
    EXPECT_TRUE(olderHeld.expired());
    // A second walk over the store finds only the newer status, whose lookup of the other now
    // gives null.
    hero().CharacterStatus().UpdateStatus();
    EXPECT_EQ(ender->ticks, 2);
}

TEST_F(LifecycleTest, AHeldStatusCountsDownThenEndsUndoingWhatItChanged) {
    const int attack = hero().CharacterStat().Attack();
    auto definition = std::make_shared<Model::BuffAttackStatus>();
    definition->IdStatus = "rage";
    definition->Duration = 1;
    definition->PercentIncrease = 0.5f;
    definition->ListComponentStatus = {std::make_shared<Model::CantMoveComponent>()};
    auto status = Hold(hero(), definition);
    // Hold stores only the status, so the component, the cantMove count and the stat change are
    // put in by hand. Each of them must then be undone when the status ends.
    hero().CharacterStatus().dictCurrentComponent.Add(
        "rage", CharacterStatus::ComponentList(definition, &definition->ListComponentStatus));
    hero().CharacterComponentStatus().cantMove = 1;
    hero().CharacterStat().ChangeStatWhenAddStatus(*definition);
    status->StartCountdown();
    EXPECT_GT(hero().CharacterStat().Attack(), attack);

    Drive(100);
    // A duration of 1 is still running after 29 frames and over by frame 31; the margin of a frame
    // on either side avoids depending on the exact one.
    RunFrames(29);
    EXPECT_TRUE(view().Of(ActionCharacter::RemoveStatus).empty());
    RunFrames(2);
    const auto removed = view().Of(ActionCharacter::RemoveStatus, "Player_CB01");
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].other, "rage");
    EXPECT_TRUE(hero().CharacterStatus().dictCurrentStatus.Empty());
    EXPECT_TRUE(hero().CharacterStatus().dictCurrentComponent.Empty());
    EXPECT_EQ(hero().CharacterComponentStatus().cantMove, 0);
    EXPECT_EQ(hero().CharacterStat().Attack(), attack);
    // Ending it again changes nothing.
    status->RemoveStatus();
    EXPECT_EQ(view().Of(ActionCharacter::RemoveStatus).size(), 1u);
}

TEST_F(LifecycleTest, TheEndOfAFightFinishesTheStepIntoTheCellThenStopsTheWalk) {
    Place(hero(), 3, 1);
    Place(foe(0), 3, 5);
    // Enough ticks to set the hero walking. currentMyPos is the cell it is stepping into, while
    // its model is still on the way there.
    for (int i = 0; i < 6; ++i)
        hero().UpdateBattle();
    ASSERT_EQ(hero().CurrentState(), State::MoveToTarget);
    const Engine::Vector3 cell = hero().currentMyPos;
    view().Clear();
    // The task stays open until the step is done, so frames have to run before it completes.
    Engine::Task<void> end = hero().DoAnimBattleEnd();
    EXPECT_FALSE(end.IsCompleted());
    RunUntil([&] { return end.IsCompleted(); }, 60, "the end of the walk");
    EXPECT_EQ(hero().Model.Position, cell);
    const auto kinds = view().KindsFor("Player_CB01");
    ASSERT_GE(kinds.size(), 2u);
    EXPECT_EQ(kinds.front(), "MoveToPosition:Player_CB01");
    EXPECT_EQ(kinds.back(), "StopMove:Player_CB01");
    EXPECT_EQ(view().Of(ActionCharacter::StopMove).back().other, "");
}

TEST_F(LifecycleTest, AFighterGoneBeforeItsEndOfFightWalkEndsCancelsTheWalk) {
    Place(hero(), 3, 1);
    Place(foe(0), 3, 5);
    for (int i = 0; i < 6; ++i)
        hero().UpdateBattle();
    Engine::Task<void> end = hero().DoAnimBattleEnd();
    // Takes the fighter away while its walk is pending. From here on only the task is used; a
    // cancelled task counts as completed, and Result throws the cancellation.
    core().RemoveAllCharacter();
    RunFrames(2);
    ASSERT_TRUE(end.IsCompleted());
    EXPECT_THROW(end.Result(), Engine::OperationCanceledException);
}

TEST_F(LifecycleTest, AFighterThatCannotWalkStepsIntoItsCellAtOnceWhenTheFightEnds) {
    Place(hero(), 3, 1);
    Place(foe(0), 3, 5);
    for (int i = 0; i < 6; ++i)
        hero().UpdateBattle();
    // Without speed the walk could never arrive, so the position is set at once and the task is
    // complete before a single frame runs.
    hero().CharacterStat().baseStat.SpeedRun = 0;
    Engine::Task<void> end = hero().DoAnimBattleEnd();
    EXPECT_TRUE(end.IsCompleted());
    EXPECT_EQ(hero().Model.Position, hero().currentMyPos);
}

TEST_F(LifecycleTest, ACancelledFightStopsAWalkAndLeavesASwingAlone) {
    Place(hero(), 3, 1);
    Place(foe(0), 3, 5);
    hero().UpdateBattle();
    ASSERT_EQ(hero().CurrentState(), State::MoveToTarget);
    // Three ticks bring the archer into its attack while the hero is walking, so the two cancels
    // meet different states.
    for (int i = 0; i < 3; ++i)
        archer().UpdateBattle();
    ASSERT_EQ(archer().CurrentState(), State::WaitActiveAttack);
    view().Clear();
    hero().DoCancelBattle();
    archer().DoCancelBattle();
    EXPECT_EQ(view().actions, (Strings{"StopMove:Player_CB01"}));
    // Cancelling stops the movement but leaves the state as it was; the hero nevertheless counts
    // as ready for the next stage.
    EXPECT_EQ(hero().CurrentState(), State::MoveToTarget);
    EXPECT_TRUE(hero().ReadyToNextStage());
}

TEST_F(LifecycleTest, FightersForgetTheEnemiesThatLeaveTheField) {
    Drive(400);
    RunFrames(60);
    ASSERT_NE(archer().CurrentTarget(), nullptr);
    // Gives the archer a last attacker as well as a target, so both pointers refer to enemies
    // about to be removed and both must be cleared.
    archer().OnTakeDamage(foe(0), true, 10, 1, false);
    core().RemoveAllEnemyFromCurrentCharacter();
    EXPECT_EQ(archer().CurrentTarget(), nullptr);
    EXPECT_EQ(archer().LastAttacker(), nullptr);
    RunFrames(60);  // the heroes tick on, with nobody to fight
    EXPECT_EQ(hero().CurrentState(), State::None);
}

TEST_F(LifecycleTest, AResetKeepsTheReportOnlyWhenAsked) {
    hero().OnTakeDamage(foe(0), true, 100, 1, false);
    ASSERT_GT(hero().CharacterReport().TotalDamageTaken, 0);
    // The keeping reset has to come first: after the clearing one there would be no damage left to
    // show that it was kept.
    core().ResetDataCurrentCharacters(false);
    EXPECT_GT(hero().CharacterReport().TotalDamageTaken, 0);
    core().ResetDataCurrentCharacters(true);
    EXPECT_EQ(hero().CharacterReport().TotalDamageTaken, 0);
}

}  // namespace
}  // namespace Brennic::Game::Logic
