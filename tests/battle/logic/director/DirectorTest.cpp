/*
 * Drives the battle director through its requests and checks that idle, boss, dungeon and tower
 * fights take over from one another cleanly, also when a request is refused, cancelled, or fails.
 * Tests edit the player's document, call Start to begin the idle fight, make requests and run
 * frames until fights end or the fighters are handed over. The recording view can hold a walk or a
 * map load, which freezes the director at a chosen step so that a second request can arrive there.
 * The rule behind most tests is that one sequence at most owns the fighters, which mostSequences
 * records at the end of each frame.
 */
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/logic/director/BattleSeams.h"
#include "battle/logic/director/CoreManager.h"
#include "battle/logic/ground/CameraTarget.h"
#include "framework/scenes/SceneManager.h"
#include "platform/core/GameObject.h"
#include "server/rules/Utilities.h"
#include "tests/battle/logic/director/DirectorFixture.h"

namespace Brennic::Game::Logic {
namespace {

using Define::BattleState;
using Define::IdTeam;
using Define::PassiveSkillType;
using Testing::DirectorTest;

TEST_F(DirectorTest, CreationPacesTheFrameLoop) {
    // Start is not called: creating the director is enough to set these. The frame counts in the
    // tests below build on 30 frames a second.
    EXPECT_EQ(world().time().targetFrameRate, 30);
    EXPECT_EQ(world().time().vSyncCount, 0);
    EXPECT_EQ(world().time().sleepTimeout, -1);
}

TEST_F(DirectorTest, InitSpawnsTheSavedFormationAndRunsIdleWavesOneAfterAnother) {
    Start();
    EXPECT_EQ(view().initData, 1);
    ASSERT_FALSE(view().states.empty());
    EXPECT_EQ(view().states.front(), BattleState::IdleLoop);
    EXPECT_EQ(CountTeam(IdTeam::Player), 3);
    RunFights(3);
    for (const auto& outcome : outcomes) {
        EXPECT_EQ(outcome.stateBattle, BattleState::IdleLoop);
        EXPECT_TRUE(outcome.decided);
        EXPECT_TRUE(outcome.isPlayerWin);
        EXPECT_FALSE(outcome.outOfTime);
    }
    // Each wave is fought 60 units further along the road, after the walk there.
    ASSERT_GE(view().walks.size(), 3u);
    // The bases of the first three waves lie at z 60, 120 and 180.
    for (size_t wave = 0; wave < 3; ++wave) {
        EXPECT_FLOAT_EQ(view().walks[wave].nextBattleBase.z, 60.0f * static_cast<float>(wave + 1));
        EXPECT_FALSE(view().walks[wave].isBossBattle);
    }
    // The idle fight never hands anything over.
    EXPECT_TRUE(core().IsSequenceRunning());
    // The peak over all frames: 2 would mean that a wave began before the one before it had let go
    // of the fighters.
    EXPECT_EQ(mostSequences, 1);
    EXPECT_EQ(view().groupButtons, std::vector<bool>{});
}

TEST_F(DirectorTest, AnIdleFightRaisesNoStartOrTimeEvents) {
    // Holding the walk keeps the first wave from starting until the probe is registered; otherwise
    // events raised at the very start of the fight could be missed.
    view().holdWalk = true;
    Start();
    auto probe = ProbeAllEvents();
    view().ReleaseWalk();
    RunFights(1);
    EXPECT_EQ(std::count(probe->seen.begin(), probe->seen.end(), "StartBattle"), 0);
    EXPECT_EQ(std::count(probe->seen.begin(), probe->seen.end(), "CombatTime"), 0);
    // Shows that the probe was listening, without which the two zero counts would prove nothing.
    EXPECT_FALSE(probe->seen.empty());  // the blows' events were raised
}

TEST_F(DirectorTest, WithoutAFormationEveryIdleWaveEndsAtItsFirstTickAndTheNextFollowsThePause) {
    // With nobody on the player's side the fight is already lost when its first tick looks at the
    // teams.
    player.formation.formationHeroes.clear();
    Start();
    RunFights(1);
    // Taken at the first wave's end, so the difference below covers one closing pause and the
    // single tick of the next wave: 30 + 1 frames, with one frame of play.
    const int64_t first = world().time().frameCount;
    RunFights(2);
    EXPECT_EQ(CountTeam(IdTeam::Player), 0);
    for (const auto& outcome : outcomes) {
        EXPECT_EQ(outcome.ticks, 1);
        EXPECT_FALSE(outcome.isPlayerWin);
    }
    // The closing pause is a second: 30 frames of 1/30 s.
    EXPECT_NEAR(static_cast<double>(world().time().frameCount - first), 31.0, 1.0);
}

TEST_F(DirectorTest, ABossRequestStopsTheIdleFightBeforeItsNextTickAndStartsTheBossFight) {
    Start();
    RunFrames(20);
    ASSERT_TRUE(outcomes.empty());
    auto request = core().RequestBossBattleAsync(false);
    // The first request is still preparing, so this one is refused at once; it neither waits nor
    // replaces the first.
    auto second = core().RequestBossBattleAsync(false);
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_FALSE(second.Result());
    // The idle fight stops before its next tick: cancelled, not decided.
    RunFrames(1);
    // A cancelled fight reports its outcome too, which is why the boss fight's is the second in
    // the list.
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].decided);
    RunToHandOver();
    ASSERT_TRUE(request.IsCompleted());
    EXPECT_TRUE(request.Result());
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[1].stateBattle, BattleState::BossLoop);
    EXPECT_TRUE(outcomes[1].decided);
    EXPECT_TRUE(outcomes[1].isPlayerWin);
    // Handed over: no source, no cancel outstanding, the mode kept until the next request.
    EXPECT_EQ(core().CancellationBattle(), nullptr);
    EXPECT_FALSE(core().IsCancelBattleComplete());
    EXPECT_EQ(core().StateBattle(), BattleState::BossLoop);
    EXPECT_EQ(view().groupButtons, std::vector<bool>{false});
    EXPECT_EQ(mostSequences, 1);
    // The loading indicator went up for the request and down at the entrance.
    ASSERT_FALSE(loading.empty());
    EXPECT_FALSE(loading.back());
    EXPECT_FALSE(core().IsWaitingBattle());
}

TEST_F(DirectorTest, FightSequencesWaitForTheBossBattleScreenAndACancelThereEndsThem) {
    struct Case {
        BattleState mode;
        BattleState stateAfterCancel;
    };
    // Dungeon and tower fights have their own saved teams, which these requests need.
    player.dungeon.formations["DB01"] = {"card-CB01"};
    player.tower.towerInfos["all"] = {1, {"card-CB01"}};
    Start();
    // From here a scene manager exists and shows the lobby, so fight sequences wait until the
    // boss-battle screen is on top. Tests that create no scene manager have no such wait.
    auto& screens = Screens("s_lobbyBattle");
    for (const Case& c :
         {Case{BattleState::BossLoop, BattleState::IdleLoop},
          Case{BattleState::Dungeon, BattleState::Dungeon}, Case{BattleState::Tower, BattleState::Tower}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Puts the mode back after the round before, so that the check further down can tell that
        // the waiting sequence has not set its own yet.
        core().StateBattle(BattleState::IdleLoop);
        auto request = c.mode == BattleState::BossLoop  ? core().RequestBossBattleAsync(false)
                       : c.mode == BattleState::Dungeon ? core().RequestDungeonBattle("DB01")
                                                        : core().RequestTowerBattle(Define::TowerType::All);
        RunFrames(5);
        // A request is answered once its sequence has been started, not when the fight begins, so
        // it is already true while the sequence waits for the screen.
        ASSERT_TRUE(request.IsCompleted());
        EXPECT_TRUE(request.Result());
        EXPECT_EQ(core().StateBattle(), BattleState::IdleLoop);
        EXPECT_TRUE(core().IsSequenceRunning());
        // The cancel reaches the sequence while it waits. A boss sequence then leaves the mode as
        // it was, whereas dungeon and tower sequences still set theirs on the way out.
        core().CancelBattle();
        RunFrames(1);
        EXPECT_FALSE(core().IsSequenceRunning());
        EXPECT_TRUE(core().IsCancelBattleComplete());
        EXPECT_EQ(core().StateBattle(), c.stateAfterCancel);
    }
    // With the screen on top the fight goes on.
    auto request = core().RequestBossBattleAsync(false);
    RunFrames(3);
    // Still the mode left by the last round of the loop: the new sequence is waiting again.
    EXPECT_EQ(core().StateBattle(), BattleState::Tower);
    screens.CurrentSceneView = "s_battleBoss";
    RunFrames(1);
    EXPECT_EQ(core().StateBattle(), BattleState::BossLoop);
    EXPECT_EQ(mostSequences, 1);
}

TEST_F(DirectorTest, ARequestDuringTheScreenWaitStartsOnlyOnceTheWaitingSequenceHasEnded) {
    player.dungeon.formations["DB01"] = {"card-CB01"};
    Start();
    auto& screens = Screens("s_lobbyBattle");
    auto dungeon = core().RequestDungeonBattle("DB01");
    RunFrames(2);
    // The dungeon sequence is still waiting for its screen, so the idle request has to cancel it
    // and let it wind down before starting its own.
    core().RequestIdleBattle(false);
    RunFrames(3);
    // Had the dungeon sequence survived, the screen it waited for would let it fight now, beside
    // the idle fight.
    screens.CurrentSceneView = "s_battleBoss";
    const size_t before = outcomes.size();
    RunFights(before + 2);
    // The waiting sequence set its mode as it wound down, before the idle fight started; the idle
    // fight goes on wave after wave.
    ASSERT_GE(view().states.size(), 2u);
    EXPECT_EQ(view().states.back(), BattleState::IdleLoop);
    EXPECT_EQ(view().states[view().states.size() - 2], BattleState::Dungeon);
    EXPECT_EQ(core().StateBattle(), BattleState::IdleLoop);
    EXPECT_EQ(mostSequences, 1);
}

TEST_F(DirectorTest, ABossRequestWaitsForARunningFormationChange) {
    Start();
    FightBoss();  // leaves the director in BossLoop, so that the change loads the map
    // Stops the formation change at its map load, so that the boss request arrives while the
    // change is under way.
    view().holdEnvironment = true;
    auto change = core().RequestChangeFormationPlayer();
    auto boss = core().RequestBossBattleAsync(false);
    RunFrames(5);
    // Unlike a second boss request, which is refused, a boss request during a formation change
    // stays pending until the change is done.
    EXPECT_FALSE(boss.IsCompleted());
    EXPECT_TRUE(core().IsChangingFormation());
    // Lifting the hold lets later map loads pass, while the release frees the one already waiting;
    // both are needed for the change and the boss fight to go on.
    view().holdEnvironment = false;
    view().ReleaseEnvironment();
    RunUntil([&] { return boss.IsCompleted(); }, 300, "the boss request");
    RunToHandOver();
    ASSERT_TRUE(boss.IsCompleted());
    EXPECT_TRUE(boss.Result());
    EXPECT_TRUE(change.IsCompleted());
    EXPECT_EQ(mostSequences, 1);
}

TEST_F(DirectorTest, TwoFormationChangesAcrossTheMapLoadRunAsOne) {
    Start();
    FightBoss();
    view().holdEnvironment = true;
    // The view has already recorded the start and the boss fight, so the changes are measured as
    // differences from these counts.
    const size_t spawnsBefore = view().spawned.size();
    const size_t environmentsBefore = view().environments.size();
    auto first = core().RequestChangeFormationPlayer();
    auto second = core().RequestChangeFormationPlayer();
    EXPECT_TRUE(second.IsCompleted());  // ignored: the first holds the guard from its first step
    view().ReleaseEnvironment();
    RunFrames(3);
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_EQ(view().environments.size() - environmentsBefore, 1u);
    // One respawn of the saved formation (shown once with the first idle wave).
    EXPECT_EQ(CountTeam(IdTeam::Player), 3);
    EXPECT_EQ(view().spawned.size() - spawnsBefore, 2u);  // the idle sequence's two InitDataView
    EXPECT_EQ(mostSequences, 1);
}

TEST_F(DirectorTest, AFormationChangeDuringTheIdleRequestsMapLoadLeavesOneSequence) {
    Start();
    RunFrames(5);
    // Set before the request, so that its map load is caught and the formation change comes in
    // between the old wave's end and the new sequence's start.
    view().holdEnvironment = true;
    core().RequestIdleBattle(true);
    RunFrames(2);  // the running wave wound down; the request waits for the map
    auto change = core().RequestChangeFormationPlayer();
    RunFrames(2);
    view().holdEnvironment = false;
    view().ReleaseEnvironment();
    // The target is worked out once, before the run, so it asks for two more fights after the
    // release. Both requests want to start an idle sequence; two full waves give a surplus one
    // time to show.
    RunFights(outcomes.size() + 2);
    EXPECT_TRUE(change.IsCompleted());
    EXPECT_EQ(mostSequences, 1);
    EXPECT_EQ(core().SequencesRunning(), 1);
    EXPECT_EQ(core().StateBattle(), BattleState::IdleLoop);
    EXPECT_EQ(CountTeam(IdTeam::Player), 3);
}

TEST_F(DirectorTest, AFailedRequestLeavesTheDirectorReadyForTheNext) {
    Start();
    // The unknown card makes the request fail while it prepares its team, after the running idle
    // fight has been told to stop.
    player.formation.formationHeroes = {"main00", "card-unknown"};
    auto boss = core().RequestBossBattleAsync(false);
    RunFrames(1);
    ASSERT_TRUE(boss.IsCompleted());
    EXPECT_TRUE(boss.IsFaulted());
    EXPECT_TRUE(log().Contains("card-unknown"));
    // The failure has to give back what the request took: the waiting flag, the loading indicator
    // and the cancel it began. Any of them left behind could block the next request.
    EXPECT_FALSE(core().IsWaitingBattle());
    EXPECT_FALSE(loading.back());
    EXPECT_TRUE(core().IsCancelBattleComplete());
    EXPECT_FALSE(core().IsSequenceRunning());
    // The next request goes ahead and fights.
    player.formation.formationHeroes = {"main00", "card-CB01"};
    // Drops the outcome of the stopped idle fight, so that the first entry is the boss fight's.
    outcomes.clear();
    FightBoss();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].isPlayerWin);
}

TEST_F(DirectorTest, AFailedSequenceLeavesItsCancelCompleteAndTheNextRequestGoesAhead) {
    Start();
    player.tower.towerInfos["all"] = {999, {"card-CB01"}};  // a floor the tower table lacks
    auto tower = core().RequestTowerBattle(Define::TowerType::All);
    RunFrames(30);
    // The request itself succeeds, since it is answered when the sequence starts. The missing
    // floor is met only inside the sequence, so the failure shows in the log and not in the task.
    EXPECT_TRUE(tower.IsCompleted() && tower.Result());
    EXPECT_TRUE(log().Contains("all-999"));
    EXPECT_FALSE(core().IsSequenceRunning());
    EXPECT_TRUE(core().IsCancelBattleComplete());
    outcomes.clear();
    core().RequestIdleBattle(false);
    RunFrames(1);
    EXPECT_TRUE(core().IsSequenceRunning());
    EXPECT_EQ(mostSequences, 1);
}

TEST_F(DirectorTest, ACancelAfterTheDecidingTickStillHandsTheWonFightOver) {
    Start();
    auto boss = core().RequestBossBattleAsync(false);
    // The deciding tick empties the registry, this probe with it (the last enemy may fall between
    // ticks, to a skill's routine, and the fight is decided only at the next tick).
    const auto probe = On(PassiveSkillType::CombatTime, [](const EventTriggerPassiveSkill&) {});
    RunUntil(
        [&] {
            // The mode is asked for as well, so that an empty registry before the boss fight has
            // begun is not taken for its end.
            return core().StateBattle() == BattleState::BossLoop &&
                   core().CountTriggerPassive(PassiveSkillType::CombatTime) == 0;
        },
        3000, "the boss fight's deciding tick");
    ASSERT_EQ(core().GetTotalCharacterByTeamId(IdTeam::Enemy), 0);
    // The fight is decided; its closing steps come in the next frame.
    core().CancelBattle();
    const int64_t decided = world().time().frameCount;
    RunToHandOver();
    ASSERT_FALSE(outcomes.empty());
    EXPECT_TRUE(outcomes.back().decided);
    EXPECT_TRUE(outcomes.back().isPlayerWin);
    // The hand-over wins against the late cancel: the cancel is not completed but dropped together
    // with its source.
    EXPECT_FALSE(core().IsCancelBattleComplete());
    EXPECT_EQ(core().CancellationBattle(), nullptr);
    // End animations and the one-second pause, not the cancel's stop.
    EXPECT_GE(world().time().frameCount - decided, 30);
}

TEST_F(DirectorTest, ACancelDuringAnIdleFightsClosingPauseEndsTheWaveAsCancelled) {
    Start();
    // Returns when the first wave reports its outcome, which is before its closing pause of one
    // second has run.
    RunFights(1);
    core().CancelBattle();
    // Longer than the 30 frames of the pause, so a next wave would have had time to start if the
    // cancel had been missed.
    RunFrames(40);
    EXPECT_TRUE(core().IsCancelBattleComplete());
    EXPECT_FALSE(core().IsSequenceRunning());
    // The wave had already reported its outcome, and the cancel adds no second one.
    EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(DirectorTest, HooksThatThrowAreLoggedAndTheFightsGoOn) {
    Start();
    // These replace the fixture's own hooks, so loading and outcomes are no longer filled; the
    // fight is followed through the sequence state instead.
    BattleSeams::Current().setSubLoadingState = [](bool) { throw std::runtime_error("HUD down"); };
    BattleSeams::Current().updateQuestProgress = [](auto, int) { throw std::runtime_error("quests down"); };
    core().battleEndedHook = [](const CoreManager::BattleOutcome&) {
        throw std::runtime_error("watcher down");
    };
    FightBoss();
    EXPECT_TRUE(log().Contains("HUD down"));
    EXPECT_TRUE(log().Contains("quests down"));
    EXPECT_TRUE(log().Contains("watcher down"));
    EXPECT_EQ(core().StateBattle(), BattleState::BossLoop);
}

TEST_F(DirectorTest, TheDirectorGoingMidFightEndsItsSequencesAndRequestsQuietly) {
    Start();
    RunFrames(10);
    view().holdEnvironment = true;
    core().RequestIdleBattle(true);
    auto boss = core().RequestBossBattleAsync(false);  // refused: the idle request prepares
    RunFrames(2);
    // Has to come before the director is destroyed, because the watch reads it at the end of every
    // frame.
    StopWatching();
    world().Destroy(core().gameObject());
    RunFrames(2);
    // The idle request was waiting for this load and resumes now that its director is gone; it
    // must end there without touching it or logging an error.
    view().ReleaseEnvironment();
    RunFrames(3);
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
}

TEST_F(DirectorTest, ForceStopGameEndsTheRunningSequenceThenStopsTheView) {
    Start();
    RunFrames(10);
    // The running fight is not cut off at once: it stops before its next tick, so frames have to
    // run before the task completes.
    auto stop = core().ForceStopGame();
    RunFrames(2);
    ASSERT_TRUE(stop.IsCompleted());
    stop.Result();
    EXPECT_EQ(view().forceStops, 1);
    EXPECT_FALSE(core().IsSequenceRunning());
    EXPECT_TRUE(core().IsCancelBattleComplete());
}

TEST_F(DirectorTest, AnIdleRequestAfterATowerFightBringsTheTeamBackToTheRoadsStart) {
    // The team leaves out the main character, which lets the checks below tell the tower's team
    // from the saved formation.
    player.tower.towerInfos["all"] = {1, {"card-CB01", "card-CH02"}};
    Start();
    auto tower = core().RequestTowerBattle(Define::TowerType::All);
    RunToHandOver();
    ASSERT_EQ(core().StateBattle(), BattleState::Tower);
    const size_t spawns = view().spawned.size();
    core().RequestIdleBattle(false);
    RunFrames(1);
    EXPECT_EQ(core().StateBattle(), BattleState::IdleLoop);
    // The tower's team goes on in the idle fight: it was re-placed, not respawned.
    EXPECT_TRUE(core().FindCharacter("Player_CB01"));
    EXPECT_FALSE(core().FindCharacter("Player_main00"));
    EXPECT_GT(view().spawned.size(), spawns);
    // The road begins again: this is the distance of a first wave.
    EXPECT_FLOAT_EQ(view().walks.back().nextBattleBase.z, 60.0f);
}

TEST_F(DirectorTest, TheCheatCodeWarpsOnlyWithThreeWordsAndTwoNumbers) {
    Start();
    // In turn: nothing at all, a number too few, a word for a number, a double blank, a word too
    // many, another command, and a number with a letter after it.
    for (const char* ignored : {"", "warpregion 2", "warpregion x 5", "warpregion  2 5", "warpregion 2 5 1",
                                "warp 2 5", "warpregion 2 5x"}) {
        core().InputCheatCode(ignored);
        EXPECT_TRUE(view().environments.size() == 1u) << ignored;  // the start's own map load
    }
    // The one input with the right form, and it is taken although the command word is in mixed
    // case.
    core().InputCheatCode("WarpRegion 2 5");
    RunFrames(1);
    EXPECT_TRUE(log().Contains("force change area 2 5"));
    // The load made at the start and the one for area 2.
    ASSERT_EQ(view().environments.size(), 2u);
    EXPECT_EQ(view().environments.back(), 2);
    EXPECT_EQ(mostSequences, 1);
}

TEST_F(DirectorTest, StatAndEquipmentUpdatesFollowThePlayerDocument) {
    Start();
    // The reference is kept throughout: an update changes the fighter already on the field and
    // does not spawn another.
    Character& hero = At("Player_CB01");
    core().RequestUpdateStatPlayer();  // the base stats as the document gives them, without bonuses
    // Read after an update, so that the later value differs from it by the level alone and not by
    // bonuses.
    const int before = hero.CharacterStat().baseStat.Attack;
    player.inventory.characterCards["card-CB01"].level = 40;
    // The main character's level comes from its own entry in the document, the others' from their
    // cards.
    player.mainCharacter.level = 20;
    core().RequestUpdateStatPlayer();
    EXPECT_EQ(hero.Model.Level(), 40);
    EXPECT_GT(hero.CharacterStat().baseStat.Attack, before);
    EXPECT_EQ(At("Player_main00").Model.Level(), 20);

    std::vector<std::string> redressed;
    BattleSeams::Current().change3DModel = [&](const std::string& id, const auto&) {
        redressed.push_back(id);
    };
    core().UpdateMainCharEquipments();
    // Other heroes stand on the field as well, but the equipment update changes the model of the
    // main character only.
    EXPECT_EQ(redressed, std::vector<std::string>{"Player_main00"});
}

}  // namespace
}  // namespace Brennic::Game::Logic
