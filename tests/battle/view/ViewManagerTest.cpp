/*
 * Tests the view manager from the outside: fighters are spawned and commands sent as the director
 * would do it, and the results are read from the recording HUD, the panels, the log, the animators
 * and the transforms. The first tests cover the pool of views and commands for unknown or failing
 * receivers, the later ones the walks between fights, the entrances, the boss screen, mass removal
 * and the forced stop. Time passes only while a test runs frames, thirty to a second, so the frame
 * counts decide whether something is checked before or after a delay. Cinematics are replaced by
 * hooks whose tasks the test completes itself.
 */
#include "battle/view/ViewManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/logic/ground/ActionNormal.h"
#include "battle/logic/ground/Actions.h"
#include "battle/logic/ground/CameraTarget.h"
#include "battle/view/CharacterView.h"
#include "battle/view/StageSeams.h"
#include "framework/pools/PoolManager.h"
#include "framework/sound/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Task.h"
#include "platform/core/TaskCompletionSource.h"
#include "platform/core/Transform.h"
#include "tests/battle/view/ViewFixture.h"

namespace Brennic::Game::View::Testing {
namespace {

using Define::BattleState;
using Define::IdTeam;
using Engine::Vector3;
using Ids = std::vector<std::string>;

// Reads each object's name through its reference, so all views passed in must still exist.
Ids Names(const std::vector<Engine::Ref<CharacterView>>& views) {
    Ids names;
    for (const auto& v : views)
        names.push_back(v->gameObject().name());
    return names;
}

// Gives the movement command both ends of the way. Equal ends describe a fighter that stands
// still.
Model::ActionTransitionBattle Walk(const std::string& id, Vector3 from, Vector3 to) {
    Model::ActionTransitionBattle walk(id);
    walk.FromBase = from;
    walk.ToTarget = to;
    return walk;
}

// Adds a recorder of camera choices to the battle fixture. It stays idle until a test installs it,
// so tests that ignore the camera keep the default hook.
class ViewManagerTest : public ViewTest {
protected:
    // The camera configurations the view chose, in order.
    std::vector<StageSeams::CameraSetting> settings;
    // The hook keeps a pointer to this test and appends to its list. It has to be installed before
    // the walk begins, or the first choice, Moving, would be missed.
    void RecordCameraSettings() {
        StageSeams::Current().changeCameraSetting = [this](StageSeams::CameraSetting s) {
            settings.push_back(s);
        };
    }
};

TEST_F(ViewManagerTest, ThePoolHoldsTenFreeViewsAndGrowsByOneForTheEleventhFighter) {
    EXPECT_EQ(hud().initCount, 1);
    EXPECT_EQ(Names(view().CachedCharacterViews()), (Ids{"Free0", "Free1", "Free2", "Free3", "Free4", "Free5",
                                                         "Free6", "Free7", "Free8", "Free9"}));
    for (const auto& pooled : view().CachedCharacterViews())
        EXPECT_FALSE(pooled->gameObject().activeSelf());

    // Slots 0 to 10 give eleven different enemy ids. Ten of them use up the prepared views, so the
    // pool has to grow once, and the new view is at index 10.
    std::vector<std::shared_ptr<Model::CharacterModel>> fighters;
    for (int i = 0; i < 11; ++i)
        fighters.push_back(Hero("TM1", IdTeam::Enemy, {}, i));
    view().SpawnCharacter(fighters);
    ASSERT_EQ(view().CachedCharacterViews().size(), 11u);
    CharacterView& eleventh = *view().CachedCharacterViews()[10];
    EXPECT_EQ(eleventh.gameObject().name(), "Enemy_TM1_10");
    EXPECT_TRUE(eleventh.gameObject().activeSelf());

    // The unknown id in the same call must not prevent the known one from being freed. The freed
    // view is named plain "Free", without a number.
    view().RemoveCharacter({"Enemy_TM1_10", "Nobody"});
    EXPECT_EQ(eleventh.gameObject().name(), "Free");
    EXPECT_FALSE(eleventh.gameObject().activeSelf());
    // The other ten views are still taken, so the next fighter must receive the one just freed and
    // the pool must stay at eleven.
    CharacterView& next = Spawn(Hero("TR1", IdTeam::Player));
    EXPECT_EQ(&next, &eleventh);
    EXPECT_EQ(view().CachedCharacterViews().size(), 11u);
}

TEST_F(ViewManagerTest, ARespawnedIdKeepsItsViewAndAnUnknownIdGetsAFreeViewThatStaysUnregistered) {
    // A player's id does not contain the slot, so both models are Player_TM1 and the second spawn
    // meets a registered id. The view is kept and moved to the new position.
    CharacterView& first = Spawn(Hero("TM1", IdTeam::Player, {0, 0, 1}));
    CharacterView& again = Spawn(Hero("TM1", IdTeam::Player, {2, 0, 3}));
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(first.transform().position(), Vector3(2, 0, 3));
    EXPECT_EQ(view().GetAllCharacterViews().Count(), 1u);

    // Asking for an unknown id returns a usable free view instead of null, but does not reserve
    // it: the view keeps its free name, stays inactive and is not entered under that id.
    CharacterView* stranger = view().GetCharacterView("Enemy_X_1");
    ASSERT_NE(stranger, nullptr);
    EXPECT_NE(stranger, &first);
    EXPECT_FALSE(stranger->gameObject().activeSelf());
    EXPECT_TRUE(stranger->gameObject().name().starts_with("Free"));
    EXPECT_FALSE(view().GetAllCharacterViews().ContainsKey("Enemy_X_1"));
}

TEST_F(ViewManagerTest, IdsWithoutAViewAreLoggedAndIgnoredAndKindsZeroAndTwentyOneChangeNothing) {
    CharacterView& fighter = Spawn(Hero("TM1", IdTeam::Enemy, {1, 0, 5}));
    // Spawning can already have added entries to the HUD's list, so the later check compares with
    // this count and not with zero.
    const size_t shownBefore = hud().shown.size();

    Model::ActionTakeDamage hit("Enemy_Gone_3");
    hit.DamageTake = 40;
    view().DoAction(hit);
    // Without a view there is no position to report, and the zero vector takes its place.
    EXPECT_EQ(view().GetPositionCharacterById("Enemy_Gone_3"), Vector3::zero);
    view().ShowPlayerSkillWhenBattleBoss({"Player_Gone"}, true);
    // With no view to stop, the cancel must be finished on return, before any frame has run.
    Engine::Task<void> cancel = view().CancelTransitionBattle({Walk("Enemy_Gone_3", {}, {})});
    EXPECT_TRUE(cancel.IsCompleted());
    EXPECT_TRUE(log().Contains("\"Enemy_Gone_3\""));
    EXPECT_TRUE(log().Contains("\"Player_Gone\""));

    // These two commands reach a known fighter and are accepted, yet show nothing: the HUD count,
    // the position and the animation state checked at the end stay as they were.
    view().DoAction(Model::ActionTransitionBattle(fighter.gameObject().name()));
    Model::ActionRemoveModifyStat removed(fighter.gameObject().name());
    removed.CharBeAffect = fighter.gameObject().name();
    removed.ListStatBonus = {Define::StatType::Attack};
    view().DoAction(removed);
    // A command whose class is not its kind's is the sender's fault: logged, not shown.
    Model::ActionDie wrongClass(fighter.gameObject().name());
    wrongClass.CharacterAction = Define::ActionCharacter::TakeDamage;
    view().DoAction(wrongClass);
    EXPECT_TRUE(log().Contains("is not of its kind's class"));

    EXPECT_EQ(hud().shown.size(), shownBefore);
    EXPECT_EQ(view().GetPositionCharacterById(fighter.gameObject().name()), Vector3(1, 0, 5));
    // An animator acts on triggers while frames run. Still being idle after three of them shows
    // that the mislabelled death command set no trigger either.
    RunFrames(3);
    EXPECT_EQ(AnimatorState(fighter), "idle");
}

TEST_F(ViewManagerTest, AFailingHudOrAFighterRemovedFromInsideACallNeverReachesTheLogic) {
    CharacterView& first = Spawn(Hero("TM1", IdTeam::Enemy, {}, 1));
    Spawn(Hero("TM1", IdTeam::Enemy, {}, 2));
    // From here on the HUD throws when it is asked for a damage number. The view manager has to
    // catch that, log it with the command and the fighter, and let DoAction return normally.
    hud().throwOnHpLost = true;
    Model::ActionTakeDamage hit("Enemy_TM1_1");
    hit.HealPercent = 0.5f;
    EXPECT_NO_THROW(view().DoAction(hit));
    EXPECT_TRUE(log().Contains("showing command 4 of \"Enemy_TM1_1\" failed: the damage numbers are gone"));
    // The failure is limited to the number: the health bar has still received its new value.
    EXPECT_FLOAT_EQ(dynamic_cast<RecordingBar*>(first.CurrentCharacterBar())->percent, 0.5f);

    // Removes both fighters while the view manager is in the middle of resetting all statuses. The
    // set it is walking over shrinks under it, including a fighter other than the one being
    // handled, and the loop has to cope with that.
    dynamic_cast<RecordingBar*>(first.CurrentCharacterBar())->onRemoveAll = [this] {
        view().RemoveCharacter({"Enemy_TM1_1", "Enemy_TM1_2"});
    };
    view().ResetAllStatusView();
    EXPECT_EQ(view().GetAllCharacterViews().Count(), 0u);
}

TEST_F(ViewManagerTest, WithoutAHudOrABossScreenFightersAreShownWithoutBarsOrPanels) {
    // Destroyed before the first spawn, so the fighter never gets a bar or a panel. The hud() and
    // screen() accessors must not be used after this point in the test.
    world().DestroyImmediate(hud().gameObject());
    world().DestroyImmediate(screen().gameObject());
    CharacterView& fighter = Spawn(Hero("TM1", IdTeam::Player));
    EXPECT_EQ(fighter.CurrentCharacterBar(), nullptr);
    EXPECT_EQ(fighter.PlayerViewInfo(), nullptr);
    // The sequence passes through status, damage, healing, skill panel, death and removal, so each
    // of these paths has to manage without a bar, a panel and a HUD. The error count at the end
    // covers them together.
    Model::ActionAddStatus poison("Player_TM1");
    poison.StatusId = "Poison";
    view().DoAction(poison);
    Model::ActionTakeDamage hit("Player_TM1");
    view().DoAction(hit);
    view().DoAction(Model::ActionHealHP("Player_TM1"));
    view().ShowPlayerSkillWhenBattleBoss({"Player_TM1"}, true);
    view().DoAction(Model::ActionDie("Player_TM1"));
    view().RemoveCharacter({"Player_TM1"});
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
}

TEST_F(ViewManagerTest, AHitShowsTheBarExceptForAPlayerFighterInTheIdleFight) {
    struct Case {
        BattleState state;
        IdTeam team;
        bool barShown;
    };
    // The idle fight hides the bar for player fighters but not for enemies. The other rows show
    // that neither the team nor the state alone decides it.
    const Case cases[] = {{BattleState::IdleLoop, IdTeam::Player, false},
                          {BattleState::IdleLoop, IdTeam::Enemy, true},
                          {BattleState::BossLoop, IdTeam::Player, true},
                          {BattleState::Dungeon, IdTeam::Enemy, true},
                          {BattleState::Tower, IdTeam::Player, true}};
    int slot = 0;
    for (const Case& c : cases) {
        view().ChangeBattleState(c.state);
        // The rising slot gives the enemies separate ids, Enemy_TM1_1 and Enemy_TM1_3. The player
        // rows all use Player_TM1, so from the third row on a view whose bar may already have been
        // shown is spawned again, and its bar must be hidden once more.
        CharacterView& fighter = Spawn(Hero("TM1", c.team, {}, slot++));
        auto* bar = dynamic_cast<RecordingBar*>(fighter.CurrentCharacterBar());
        ASSERT_NE(bar, nullptr);
        EXPECT_FALSE(bar->gameObject().activeSelf()) << "a spawned fighter's bar starts hidden";
        Model::ActionTakeDamage hit(fighter.gameObject().name());
        hit.DamageTake = 25;
        hit.HealPercent = 0.75f;
        hit.TeamId = c.team;
        view().DoAction(hit);
        EXPECT_EQ(bar->gameObject().activeSelf(), c.barShown) << static_cast<int>(c.state);
        // The value is updated even when the bar stays hidden, so it is right whenever the bar
        // appears later.
        EXPECT_FLOAT_EQ(bar->percent, 0.75f);
        EXPECT_EQ(hud().shown.back(), "damage:25@" + fighter.gameObject().name());
    }
}

TEST_F(ViewManagerTest, StatChangesAndSkillEffectsFloatOnTheFightersTheyTouch) {
    Spawn(Hero("TM1", IdTeam::Player));
    Spawn(Hero("TR1", IdTeam::Enemy, {0, 0, 10}, 1));
    // Drops what spawning recorded, so that the whole list can be compared below.
    hud().shown.clear();

    // The command's own id is the giver, but the texts must float over the fighter in
    // CharBeAffect. There is one text per stat, in the order of the list.
    Model::ActionAddModifyStat buff("Player_TM1");
    buff.CharBeAffect = "Enemy_TR1_1";
    buff.ListStatBonus = {Define::StatType::Attack, Define::StatType::Defence, Define::StatType::Critical};
    view().DoAction(buff);
    Model::ActionActiveInstanceSkill instance("Player_TM1");
    instance.InstanceType = Define::InstanceSkillType::DealDamage;
    // The unknown id in the middle is skipped and the fighter after it still gets its text.
    instance.ListCharBeAffect = {"Enemy_TR1_1", "Nobody", "Player_TM1"};
    view().DoAction(instance);

    EXPECT_EQ(hud().shown,
              (Ids{"stat:Attack@Enemy_TR1_1", "stat:Defence@Enemy_TR1_1", "stat:Critical@Enemy_TR1_1",
                   "skill:DealDamage@Enemy_TR1_1", "skill:DealDamage@Player_TM1"}));
}

TEST_F(ViewManagerTest, TheWalkTakesFightersAndCameraToTheNextFightAndThenChoosesTheFightsCamera) {
    struct Case {
        BattleState state;
        bool isBoss;
        StageSeams::CameraSetting expected;
    };
    // The last two boss rows differ from the dungeon row only in the state: the boss flag selects
    // a boss camera, and the dungeon has one of its own.
    const Case cases[] = {{BattleState::IdleLoop, false, StageSeams::CameraSetting::NormalCombat},
                          {BattleState::BossLoop, true, StageSeams::CameraSetting::BossCombat},
                          {BattleState::Tower, true, StageSeams::CameraSetting::BossCombat},
                          {BattleState::Dungeon, true, StageSeams::CameraSetting::BossDungeonCombat}};
    RecordCameraSettings();
    CharacterView& walker = Spawn(Hero("TM1", IdTeam::Player, {0, 0, 0}));
    CharacterView& stayer = Spawn(Hero("TR1", IdTeam::Enemy, {2, 0, 30}, 1));
    auto& camera = world().Get<Logic::CameraTarget>();
    // Start of the current walk. It grows by 10 after each case, so the four walks run from 0 to
    // 10, 10 to 20, 20 to 30 and 30 to 40, and each starts where the one before ended.
    float base = 0;
    for (const Case& c : cases) {
        settings.clear();
        view().ChangeBattleState(c.state);
        const Vector3 next(0, 0, base + 10);
        camera.SetPosition({0, 0, base});
        // Put far away from the walk's start on purpose. With the walker at z 99, a z below base +
        // 1 straight after the call proves that it was set to FromBase without waiting for a
        // frame.
        walker.transform().SetPosition({5, 0, 99});
        Engine::Task<void> walk =
            view().TransitionToNextBattle({Walk("Player_TM1", {0, 0, base}, {1, 0, base + 10}),
                                           Walk("Enemy_TR1_1", {2, 0, 30}, {2, 0, 30})},
                                          next, c.isBoss);
        EXPECT_EQ(walker.CurrentState(), CharacterView::CharacterState::Transition);
        EXPECT_LT(walker.transform().position().z, base + 1) << "the walker starts at its base at once";
        // The camera switches to Moving within the call itself. The setting for the fight must
        // come as a second entry after the arrival.
        EXPECT_EQ(settings, std::vector{StageSeams::CameraSetting::Moving});
        // The limit is generous: at roughly five units a second the 10 units take about 60 frames.
        ASSERT_TRUE(RunUntil([&] { return walk.IsCompleted(); }, 200, "the walk"));
        EXPECT_FALSE(walk.IsFaulted());
        EXPECT_EQ(walker.transform().position(), Vector3(1, 0, base + 10));
        EXPECT_EQ(stayer.transform().position(), Vector3(2, 0, 30))
            << "no teleport when the walk stands still";
        EXPECT_EQ(camera.GetPosition(), next);
        EXPECT_EQ(walker.CurrentState(), CharacterView::CharacterState::Battle);
        EXPECT_EQ(settings, (std::vector{StageSeams::CameraSetting::Moving, c.expected}));
        base += 10;
    }
}

TEST_F(ViewManagerTest, ACancelledWalkEndsWhereItStandsAndACancelWithoutAWalkReturnsAtOnce) {
    RecordCameraSettings();
    CharacterView& walker = Spawn(Hero("TM1", IdTeam::Player));
    auto& camera = world().Get<Logic::CameraTarget>();
    camera.SetPosition({});

    // No walk has been started yet, so there is nothing to wait for and the task is complete on
    // return.
    Engine::Task<void> idle = view().CancelTransitionBattle({Walk("Player_TM1", {}, {})});
    EXPECT_TRUE(idle.IsCompleted());

    const std::vector walks{Walk("Player_TM1", {0, 0, 0}, {0, 0, 60})};
    Engine::Task<void> walk = view().TransitionToNextBattle(walks, {0, 0, 60}, false);
    // One second of a 60 unit walk. At about five units a second the camera should be near z 5,
    // and the bounds of 3 and 7 leave room for how the first frames are counted.
    RunFrames(30);
    const float cameraZ = camera.GetPosition().z;
    EXPECT_GT(cameraZ, 3.0f);
    EXPECT_LT(cameraZ, 7.0f);
    Engine::Task<void> cancel = view().CancelTransitionBattle(walks);
    // Both tasks have to end: the cancel, and the walk it interrupts. The walk ends normally and
    // not as a fault, so code waiting for it simply continues.
    ASSERT_TRUE(RunUntil([&] { return cancel.IsCompleted() && walk.IsCompleted(); }, 5, "the cancel"));
    EXPECT_FALSE(walk.IsFaulted());
    const Vector3 stoppedAt = walker.transform().position();
    // Ten more frames would reveal a movement that is still running, because the fighter or the
    // camera would have advanced.
    RunFrames(10);
    EXPECT_EQ(walker.transform().position(), stoppedAt);
    EXPECT_FLOAT_EQ(camera.GetPosition().z, cameraZ);
    EXPECT_EQ(settings, std::vector{StageSeams::CameraSetting::Moving})
        << "a cancelled walk keeps the camera";
}

TEST_F(ViewManagerTest, AWalkStartedDuringAnotherTakesTheCameraOver) {
    Spawn(Hero("TM1", IdTeam::Player));
    auto& camera = world().Get<Logic::CameraTarget>();
    camera.SetPosition({});
    // A long walk, 60 units or 12 s, so it is far from its end when the second one begins after 10
    // frames.
    Engine::Task<void> first =
        view().TransitionToNextBattle({Walk("Player_TM1", {}, {0, 0, 60})}, {0, 0, 60}, false);
    RunFrames(10);
    Engine::Task<void> second =
        view().TransitionToNextBattle({Walk("Player_TM1", {}, {0, 0, 5})}, {0, 0, 5}, false);
    // One frame is enough for the first walk to notice that it has been replaced and to finish its
    // task.
    RunFrames(1);
    EXPECT_TRUE(first.IsCompleted()) << "the first walk ends as cancelled";
    ASSERT_TRUE(RunUntil([&] { return second.IsCompleted(); }, 60, "the second walk"));
    EXPECT_EQ(camera.GetPosition(), Vector3(0, 0, 5));
    // 400 frames are 13.3 s, more than the full 12 s of the first walk. Had its camera or fighter
    // movement survived, they would be heading for z 60 by now instead of staying at 5.
    RunFrames(400);  // past the end of the first walk's 12 s
    EXPECT_EQ(camera.GetPosition(), Vector3(0, 0, 5)) << "the first walk's camera move no longer runs";
    EXPECT_EQ(ViewOf("Player_TM1").transform().position(), Vector3(0, 0, 5)) << "nor its fighter's walk";
}

TEST_F(ViewManagerTest, TheBossEntranceShowsTheHeroesAtOnceAndTheBossesASecondAfterTheCinematic) {
    std::vector<Vector3> marks;
    int bosses = 0;
    // Stands for the cinematic: its task stays open until the test completes it. The hook captures
    // these locals by reference, so it may only be called while this test is running.
    Engine::TaskCompletionSource<void> lights;
    StageSeams::Current().startCinematicBossAsync = [&](std::vector<Vector3> noticePos, int spawnCount,
                                                        Vector3, int) {
        marks = std::move(noticePos);
        bosses = spawnCount;
        return lights.GetTask();
    };
    auto hero = Hero("TM1", IdTeam::Player, {1, 0, 2});
    auto boss = Hero("TR1", IdTeam::Enemy, {0, 0, 20}, 3);
    CharacterView& heroView = Spawn(hero);
    CharacterView& bossView = Spawn(boss);
    // Hides both fighters first, so that it is visible which of them the entrance brings back and
    // when.
    view().ShowCharacters({"Player_TM1", "Enemy_TR1_3"}, false);
    // Gives the hero a movement before the entrance. The idle state checked later then shows that
    // the entrance ended the run.
    Model::ActionMoveTo step("Player_TM1");
    step.TargetMove = {1, 0, 2};
    view().DoAction(step);

    Engine::Task<void> entrance = view().CinematicPhaseBoss({hero, boss}, {"Enemy_TR1_3"}, {}, 1);
    // The hero is back on return, while the boss is held back. The single mark, at the hero's x
    // and z, shows that the boss adds none.
    EXPECT_TRUE(heroView.gameObject().activeSelf());
    EXPECT_FALSE(bossView.gameObject().activeSelf());
    EXPECT_EQ(marks, std::vector{Vector3(1, 1.5f, 2)});
    EXPECT_EQ(bosses, 1);
    RunFrames(3);
    EXPECT_EQ(AnimatorState(heroView), "idle") << "the entrance stops every fighter's run";

    // The second of waiting starts only when the cinematic's task completes. After 28 frames the
    // boss must still be hidden, and the five further frames cover the rest of the second.
    lights.TrySetResult();
    RunFrames(28);  // 0.93 s
    EXPECT_FALSE(bossView.gameObject().activeSelf());
    ASSERT_TRUE(RunUntil([&] { return entrance.IsCompleted(); }, 5, "the entrance"));
    EXPECT_TRUE(bossView.gameObject().activeSelf());
}

TEST_F(ViewManagerTest, TheTowerEntranceShowsTheFloorsFightersASecondAfterTheCinematic) {
    Engine::TaskCompletionSource<void> appeared;
    StageSeams::Current().startCinematicTowerAsync = [&](Vector3) { return appeared.GetTask(); };
    CharacterView& guard = Spawn(Hero("TR1", IdTeam::Enemy, {0, 0, 20}, 1));
    view().ShowCharacters({"Enemy_TR1_1"}, false);
    Engine::Task<void> entrance = view().CinematicPhaseTower({"Enemy_TR1_1", "Nobody"}, {});
    // These ten frames and the 28 below make 38, more than a second in total. The guard being
    // still hidden after them shows that the delay counts from the end of the cinematic and not
    // from the call.
    RunFrames(10);
    appeared.TrySetResult();
    RunFrames(28);
    EXPECT_FALSE(guard.gameObject().activeSelf());
    ASSERT_TRUE(RunUntil([&] { return entrance.IsCompleted(); }, 5, "the entrance"));
    EXPECT_TRUE(guard.gameObject().activeSelf());
}

TEST_F(ViewManagerTest, TheBossScreenIsFilledAndThePanelsShownInTheirSlotsOrder) {
    // The formation holds card ids, while the fighters spawned from them are found under
    // Player_CB01 and Player_CH02.
    player.formation.formationHeroes = {"card-CB01", "card-CH02"};
    core().SpawnPlayerCharacter(player.formation.formationHeroes);
    core().InitDataView();
    core().StateBattle(BattleState::BossLoop);
    EXPECT_FALSE(screen().groupShown) << "a fight other than the idle one hides the screen's buttons";

    // Asked for once before the director has prepared the characters' data and once after it. Both
    // calls fill the screen, and the second entry is compared, since it is the one made from the
    // prepared data.
    view().ShowPlayerSkillWhenBattleBoss({"Player_CB01", "Player_CH02"}, true);
    core().InitDataCharacter();
    view().ShowPlayerSkillWhenBattleBoss({"Player_CB01", "Player_CH02"}, true);
    ASSERT_EQ(screen().filled.size(), 2u);
    // Built in the order that RecordingBossScreen writes: enemy buffs before player buffs, then
    // the player's combat power before the enemy's.
    const std::string expected =
        std::to_string(core().GetListTeamBuffIdByTeamId(IdTeam::Enemy).size()) + "/" +
        std::to_string(core().GetListTeamBuffIdByTeamId(IdTeam::Player).size()) + " state 1 cp " +
        std::to_string(core().GetCombatPowerByTeamId(IdTeam::Player)) + ":" +
        std::to_string(core().GetCombatPowerByTeamId(IdTeam::Enemy)) + " info " +
        std::to_string(core().GetCurrentStageBattle());
    EXPECT_EQ(screen().filled[1], expected);
    EXPECT_GT(core().GetCombatPowerByTeamId(IdTeam::Player), 0);
    auto* first = dynamic_cast<RecordingPanel*>(ViewOf("Player_CB01").PlayerViewInfo());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->fighter, "Player_CB01");
    EXPECT_EQ(first->calls.back(), "Show");

    // The panel's place among its siblings by formation slot (any other slot: first).
    const std::pair<int, int> places[] = {{0, 1}, {1, 3}, {2, 0}, {3, 2}, {4, 4}, {7, 0}};
    // With five panels the positions run from 0 to 4. Slots 0 to 4 each have their own place, for
    // example slot 1 goes to position 3, and slot 7, which is outside the formation, falls back to
    // position 0.
    for (auto [slot, sibling] : places) {
        // Changes the model that the view already holds, so the next call has to read the slot
        // afresh and move the same panel.
        ViewOf("Player_CB01").CharacterModel()->SlotIndex = slot;
        view().ShowPlayerSkillWhenBattleBoss({"Player_CB01"}, true);
        EXPECT_EQ(first->transform().GetSiblingIndex(), sibling) << "slot " << slot;
    }
    view().ShowPlayerSkillWhenBattleBoss({"Player_CB01"}, false);
    EXPECT_EQ(first->calls.back(), "Hide");
    // Freeing the fighter also returns its panel: the name "Free" is what lets the screen lend it
    // again.
    view().RemoveCharacter({"Player_CB01"});
    EXPECT_EQ(first->gameObject().name(), "Free");
    EXPECT_FALSE(first->gameObject().activeSelf());
}

TEST_F(ViewManagerTest, RemovingEveryoneShowsTheirDeathsAndWaitsASecondWithoutFreeingTheViews) {
    auto a = Hero("TM1", IdTeam::Player);
    auto b = Hero("TR1", IdTeam::Enemy, {0, 0, 8}, 1);
    CharacterView& aView = Spawn(a);
    Spawn(b);
    Engine::Task<void> removal = view().RemoveAllCharacter({a, b});
    // Checked before any frame runs, while the trigger has been set but not yet used by the
    // animator.
    EXPECT_TRUE(Pending(aView, "TriggerDie"));
    // 29 frames stay just below one second, so the task must still be open, and it then has three
    // frames to finish.
    RunFrames(29);
    EXPECT_FALSE(removal.IsCompleted());
    ASSERT_TRUE(RunUntil([&] { return removal.IsCompleted(); }, 3, "the mass death"));
    // The removal shows the deaths but leaves the views registered, unlike RemoveCharacter, which
    // frees them.
    EXPECT_EQ(view().GetAllCharacterViews().Count(), 2u);
    EXPECT_TRUE(aView.gameObject().activeSelf()) << "the death clip lasts 1.2 s";
    // The death clip takes 1.2 s, or 36 frames, so it outlasts the one-second wait by about six.
    // The view is deactivated once the clip is over.
    ASSERT_TRUE(RunUntil([&] { return !aView.gameObject().activeSelf(); }, 8, "the end of the death clip"));
    EXPECT_EQ(Playing("FX_Die").size(), 2u);
    EXPECT_EQ(aView.gameObject().name(), "Player_TM1") << "a dead fighter stays registered";
}

TEST_F(ViewManagerTest, TheForcedStopEndsSkillsRoutinesEffectsAndPools) {
    CharacterView& caster = Spawn(Hero("TM1", IdTeam::Player));
    Spawn(Hero("TR1", IdTeam::Enemy, {0, 0, 6}, 1));
    // Leaves the skill's opening waiting: its effect is due after 0.5 s and no frame runs before
    // the stop. The swing of the attack that follows plays at once and puts an active object into
    // the pool.
    Model::ActionPlaySkill skill("Player_TM1");
    skill.TargetCharacterId = "Enemy_TR1_1";
    view().DoAction(skill);
    Model::ActionNormal::ActionNormalAttack swing("Player_TM1");
    swing.TargetCharacterId = "Enemy_TR1_1";
    view().DoAction(swing);
    ASSERT_EQ(Playing("FX_TM1_Swing").size(), 1u);
    External::SoundManager::SoundManager::Instance()->SetBgm(
        External::SoundManager::SoundManager::BgmId::Battle);

    Engine::Task<void> stop = view().ForceStopGame();
    EXPECT_TRUE(stop.IsCompleted());
    // Both stop triggers are set, since a skill and an attack were both begun.
    EXPECT_TRUE(Pending(caster, "TriggerStopSkill"));
    EXPECT_TRUE(Pending(caster, "TriggerStopAttack"));
    EXPECT_EQ(world().RunningRoutineCount(), 0u) << "the skill's delayed opening will not play";
    // The pooled objects are checked after one frame, which gives their destruction time to take
    // effect.
    RunFrames(1);
    EXPECT_EQ(External::PoolManager::Instance()->transform().childCount(), 0u)
        << "every pooled object is gone";
    // One second, twice the delay of the cast effect, so it would have appeared by now if its
    // routine had survived.
    RunFrames(30);
    EXPECT_TRUE(Playing("FX_TM1_Cast").empty());
}

}  // namespace
}  // namespace Brennic::Game::View::Testing
