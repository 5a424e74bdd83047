/*
 * Exercises the game restart through the seam the server manager calls, with the battle stop and
 * the overlay menu replaced by lambdas. A test first sets up the world and the seams, then starts
 * the restart and runs frames until its task ends. The expected order is a battle stop awaited to
 * its end, then the removal of the screens, the manager and the overlay object; a stop that throws
 * ends the restart there. Whether there is a battle to stop depends on a CoreManager being
 * present.
 */
#include "ui/widgets/GameRestart.h"

#include <gtest/gtest.h>

#include "battle/logic/director/CoreManager.h"
#include "framework/events/EventBase.h"
#include "framework/events/EventObsever.h"
#include "framework/scenes/TutorialManager.h"
#include "server/manager/ServerSeams.h"
#include "tests/framework/scenes/ScreenTest.h"
#include "ui/widgets/GameFlowSeams.h"

namespace Brennic::Rpg::Utils {
namespace {

using Game::GameFlowSeams;

// A listener of the bus that counts what it hears.
struct Listener : IRegister {
    int heard = 0;
    void OnEvent(const EventBase&) override { ++heard; }
};

class RestartTest : public Screens::Testing::ScreenTest {
protected:
    // Fills the seam that Restart() calls through ServerSeams, so it has to run before a test
    // starts a restart.
    RestartTest() { GameRestart::FillSeam(world()); }

    // Runs the server manager's restart seam to its end; returns its task's failure text or "".
    std::string Restart(int maxFrames = 120) {
        Engine::Task<void> restart = Server::ServerSeams::Current().restartGame();
        RunUntil([&] { return restart.IsCompleted(); }, maxFrames, "the restart");
        // Result() rethrows what the task ended with, so a failure becomes text a test can
        // compare. An exception not derived from std::exception would pass through.
        try {
            restart.Result();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
    GameFlowSeams& seams() { return GameFlowSeams::Current(); }
};

TEST_F(RestartTest, DuringTheLoginOnlyTheBusIsEmptiedAndAnActiveTutorialHidden) {
    Listener listener;
    // The token stays in scope past the broadcast, so the silence checked below cannot come from
    // the token's destruction.
    Engine::Subscription token =
        EventSystem::EventObsever::Instance().RegisterEvent<EventItemChange>(&listener);
    Engine::GameObject& tutorialObject = world().CreateObject("Tutorial");
    tutorialObject.AddComponent<TutorialManager>();
    bool stopped = false;
    seams().forceStopBattle = [&]() -> Engine::Task<void> {
        stopped = true;
        co_return;
    };
    RunFrames(1);

    EXPECT_EQ(Restart(), "");
    EventSystem::EventObsever::Instance().BroadcastEvent(EventItemChange("CUR1", 1, 1));
    EXPECT_EQ(listener.heard, 0) << "listeners of persistent objects are gone too";
    EXPECT_FALSE(tutorialObject.activeSelf());
    EXPECT_NE(TutorialManager::Instance(), nullptr) << "the tutorial's object stays";
    EXPECT_FALSE(stopped) << "no battle director, no stop";
}

TEST_F(RestartTest, TheBattleStopsBeforeAnyScreenGoesThenTheManagerAndTheHudAreDestroyed) {
    StartWithIdleTab();
    AddScreen("s_popup");
    Run(manager().Popup("s_popup"));
    world().CreateObject("CoreManager").AddComponent<Game::Logic::CoreManager>();
    Engine::GameObject& hud = world().CreateObject("OverlayMenu");
    // An object marked this way survives scene changes, so unloading the screens would not remove
    // it; the restart has to destroy it itself.
    world().DontDestroyOnLoad(hud);
    seams().overlayMenu = [&]() -> Engine::GameObject* { return &hud; };
    std::vector<std::string> steps;
    seams().forceStopBattle = [&]() -> Engine::Task<void> {
        steps.push_back("stop begins");
        // The stop spans two frames on purpose. A restart that did not await it would tear the
        // popup down in between, and the second step would then read "gone" instead of "loaded".
        co_await Engine::NextFrame();
        co_await Engine::NextFrame();
        steps.push_back(std::string("stop ends with the popup ") +
                        (world().GetSceneByName("s_popup") ? "loaded" : "gone"));
    };
    RunFrames(1);

    EXPECT_EQ(Restart(), "");
    EXPECT_EQ(steps, (std::vector<std::string>{"stop begins", "stop ends with the popup loaded"}));
    // Gives the teardown one more frame to take effect before the world is looked at.
    RunFrames(1);
    EXPECT_EQ(world().GetSceneByName("s_popup"), nullptr);
    EXPECT_EQ(world().GetSceneByName(kIdle), nullptr);
    EXPECT_EQ(Screens::Testing::Manager::Instance(), nullptr);
    EXPECT_EQ(world().Find("OverlayMenu"), nullptr);
    EXPECT_NE(Game::Logic::CoreManager::Instance(), nullptr) << "the main game scene goes with the next load";

    // A second restart finds nothing left to tear down.
    steps.clear();
    // The first restart destroyed the object, so the earlier lambda would hand out a reference to
    // something gone.
    seams().overlayMenu = [] { return static_cast<Engine::GameObject*>(nullptr); };
    EXPECT_EQ(Restart(), "");
    // The CoreManager is still there, so the stop runs again and adds its two steps, although no
    // screens are left.
    EXPECT_EQ(steps.size(), 2u);
}

// The second call arrives while the first is suspended in the battle stop. It joins that run
// instead of starting another, so the stop is counted once and both tasks carry the same failure.
TEST_F(RestartTest, TwoRestartsAtOnceTearDownOnceAndBothEndWithIt) {
    StartWithIdleTab();
    world().CreateObject("CoreManager").AddComponent<Game::Logic::CoreManager>();
    int stops = 0;
    seams().forceStopBattle = [&]() -> Engine::Task<void> {
        ++stops;
        co_await Engine::NextFrame();
        // Thrown after a suspension, so both callers are already waiting when the failure comes.
        throw std::runtime_error("the view would not stop");
    };
    RunFrames(1);
    Engine::Task<void> first = Server::ServerSeams::Current().restartGame();
    Engine::Task<void> second = Server::ServerSeams::Current().restartGame();
    RunUntil([&] { return first.IsCompleted() && second.IsCompleted(); }, 10, "both restarts");
    EXPECT_EQ(stops, 1);
    EXPECT_THROW(first.Result(), std::runtime_error);
    EXPECT_THROW(second.Result(), std::runtime_error) << "the second ends as the first did";
    // Once it has ended, the next restart tears down again.
    EXPECT_EQ(Restart(), "the view would not stop");
    // The finished run is not kept: the third call made a stop of its own, which raises the count
    // from 1 to 2.
    EXPECT_EQ(stops, 2);
}

TEST_F(RestartTest, AFailedBattleStopFailsTheRestartAndSkipsTheRest) {
    StartWithIdleTab();
    world().CreateObject("CoreManager").AddComponent<Game::Logic::CoreManager>();
    seams().forceStopBattle = []() -> Engine::Task<void> {
        // The co_return after the throw is not reached, but it makes the lambda a coroutine.
        // Without it the exception would leave the call directly instead of being stored in the
        // task.
        throw std::runtime_error("the view would not stop");
        co_return;
    };
    RunFrames(1);
    EXPECT_EQ(Restart(), "the view would not stop");
    // The manager and the idle tab's scene still stand, because the teardown comes after the stop
    // that failed.
    EXPECT_NE(Screens::Testing::Manager::Instance(), nullptr);
    EXPECT_NE(world().GetSceneByName(kIdle), nullptr);
}

}  // namespace
}  // namespace Brennic::Rpg::Utils
