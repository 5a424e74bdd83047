/*
 * Drives the shield that lies over the screens through its states and checks what each one lets
 * through. The tests read the state and the shield image's alpha between frames, while the probe
 * screens' journal tells which hooks ran. The fade time given at the start picks the path: with 0
 * a scene change enters SCENE_LOADING at once, with 0.3 it passes through SHIELD_FADE_OUT first
 * and SHIELD_FADE_IN afterwards. Calls that have to be watched midway are started and stepped by
 * frames instead of being run to their end.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/scenes/SceneManagerSupporter.h"
#include "platform/ui/InputDevice.h"
#include "platform/ui/PointerGesture.h"
#include "tests/framework/scenes/ScreenTest.h"

namespace Screens::Testing {
namespace {

using State = SceneTransition::State;
using Strings = std::vector<std::string>;

class SceneTransitionTest : public ScreenTest {
protected:
    // Looks the child up on each call, so it stays right after RestartWorld and a new manager.
    // Needs a started manager whose transition object has a child named "Image".
    Engine::UI::Image& ShieldImage() {
        return *transition()
                    .gameObject()
                    .transform()
                    .Find("Image")
                    ->gameObject()
                    .GetComponent<Engine::UI::Image>();
    }
};

TEST_F(SceneTransitionTest, TheShieldDoesNotCountAndDoesNotCutAFade) {
    StartManager();
    SceneTransition& shield = transition();
    EXPECT_EQ(shield.state, State::SHIELD_OFF);
    EXPECT_FALSE(shield.gameObject().activeSelf());

    shield.ShieldOn();
    // Raised twice but lowered once below: the shield is a flag, so a single ShieldOff undoes any
    // number of raises.
    shield.ShieldOn();
    EXPECT_EQ(shield.state, State::SHIELD_ON);
    EXPECT_TRUE(shield.Active());
    EXPECT_TRUE(manager().ActiveShield());
    shield.ShieldOff();
    EXPECT_EQ(shield.state, State::SHIELD_OFF);
    EXPECT_FALSE(shield.gameObject().activeSelf());
    EXPECT_FALSE(manager().ActiveShield());

    // Without a fade time a fade-out goes straight to loading, and a shield cannot interrupt it.
    shield.FadeOutScene();
    EXPECT_EQ(shield.state, State::SCENE_LOADING);
    EXPECT_TRUE(shield.Active());
    shield.ShieldOn();
    shield.ShieldOff();
    EXPECT_EQ(shield.state, State::SCENE_LOADING);
}

TEST_F(SceneTransitionTest, TheRaisedShieldIsClearButCatchesEveryTouch) {
    StartWithIdleTab();
    AddScreen("s_p");
    Run(manager().Popup("s_p"));
    Engine::GameObject& button = *ButtonOf("s_p");
    // An empty reason means that the button can be tapped; this rules out another obstacle before
    // the shield goes up.
    EXPECT_TRUE(Engine::UI::WhyNotTappable(button).empty());

    transition().ShieldOn();
    RunFrames(1);
    // The image blocks by lying in front, not by being visible, so alpha 0 must not let the tap
    // through to the screen.
    EXPECT_FLOAT_EQ(ShieldImage().color.a, 0);
    EXPECT_NE(Engine::UI::WhyNotTappable(button).find("covered"), std::string::npos);
    EXPECT_FALSE(Engine::UI::Tap(button));
    EXPECT_EQ(journal->Count("s_p", "Tap"), 0);
    transition().ShieldOff();
    EXPECT_TRUE(Engine::UI::Tap(button));
    EXPECT_EQ(journal->Count("s_p", "Tap"), 1);
}

TEST_F(SceneTransitionTest, ATabLoadedByASwitchFadesInAndIsShownAgainAtTheFadesEnd) {
    struct Case {
        float fadeTime;
        int shownCalls;
    };
    // The show itself gives one OnShown. A fade adds a second at its end, hence 1 call for a time
    // of 0 and 2 for 0.3.
    for (const Case& c : {Case{0, 1}, Case{0.3f, 2}}) {
        SCOPED_TRACE(c.fadeTime);
        RestartWorld();
        // The fixture's constructor set up only the first world, so each round registers the
        // resources and makes the event system again.
        Brennic::Rpg::SceneManager::RegisterSceneResources(world());
        Engine::GameObject& system = world().CreateObject("EventSystem");
        system.AddComponent<Engine::UI::EventSystem>();
        journal->Clear();
        StartWithIdleTab(c.fadeTime);
        AddScreen(kBase);

        // The task is kept rather than run at once, because the fade has to be inspected as soon
        // as the tab is registered; running it at the end still rethrows its error.
        auto switching = manager().AsyncTabView(kBase);
        RunUntil([&] { return Screen(kBase) != nullptr; });
        if (c.fadeTime > 0) {
            EXPECT_EQ(transition().state, State::SHIELD_FADE_IN);
            RunFrames(1);
            EXPECT_GT(ShieldImage().color.a, 0.5f);  // from opaque towards clear
            // A shield lowered meanwhile leaves the fade running.
            transition().ShieldOff();
            EXPECT_EQ(transition().state, State::SHIELD_FADE_IN);
            // After one frame and these six the fade is still under way with one OnShown; four
            // more frames end it and bring the second.
            RunFrames(6);
            EXPECT_TRUE(transition().Active());
            EXPECT_EQ(journal->Count(kBase, "OnShown"), 1);
            RunFrames(4);
        }
        EXPECT_EQ(transition().state, State::SHIELD_OFF);
        EXPECT_FALSE(transition().gameObject().activeSelf());
        EXPECT_EQ(journal->Count(kBase, "OnShown"), c.shownCalls);
        Run(std::move(switching));
    }
}

TEST_F(SceneTransitionTest, ASceneChangeFadesOutLoadsTheSceneAndFadesIn) {
    StartWithIdleTab(0.3f);
    AddScreen("s_next");
    transition().LoadScene("s_next", false);
    EXPECT_EQ(transition().state, State::SHIELD_FADE_OUT);
    RunFrames(5);
    EXPECT_EQ(transition().state, State::SHIELD_FADE_OUT);
    // Loading has to wait for the fade-out to finish, so five frames into it the scene's screen
    // must not exist yet.
    EXPECT_EQ(Screen("s_next"), nullptr);
    RunUntil([&] { return Screen("s_next") != nullptr; }, 20);
    EXPECT_EQ(transition().state, State::SHIELD_FADE_IN);
    RunUntil([&] { return transition().state == State::SHIELD_OFF; }, 20);
    // Shown by its own show (it registered as a view) and by the fade's end, which names it.
    EXPECT_EQ(journal->Count("s_next", "OnShown"), 2);
    EXPECT_EQ(manager().CurrentSceneName, "s_next");
}

TEST_F(SceneTransitionTest, ASceneChangeWithoutAFadeTimeEndsOnceTheSceneIsUp) {
    StartWithIdleTab();
    AddScreen("s_next");
    transition().LoadScene("s_next", false);
    EXPECT_EQ(transition().state, State::SCENE_LOADING);
    EXPECT_TRUE(manager().ActiveShield());
    RunUntil([&] { return Screen("s_next") != nullptr; }, 10);
    EXPECT_EQ(transition().state, State::SHIELD_OFF);
    EXPECT_FALSE(manager().ActiveShield());

    // Touches and the back key work again.
    EXPECT_TRUE(Engine::UI::Tap(*ButtonOf("s_next")));
    world().Get<Engine::UI::InputDevice>().PressKey(Engine::UI::KeyCode::Escape);
    RunFrames(1);
    EXPECT_EQ(journal->Count("s_next", "OnKeyBack"), 1);
}

TEST_F(SceneTransitionTest, AClearingSceneChangePutsAwayEveryScreenAndLoadsTheSceneAlone) {
    StartWithIdleTab();
    AddScreen("s_a");
    AddScreen("s_b");
    AddScreen("s_next");
    Run(manager().Popup("s_a"));
    Run(manager().AsyncView("s_b", false));
    journal->Clear();

    transition().LoadScene("s_next", true);
    // The screens are hidden from the top of the stack down and unregistered within the call
    // itself; their scenes are only checked once the new one is up.
    EXPECT_EQ(journal->entries, (Strings{"s_b:OnHidden", "s_a:OnHidden"}));
    EXPECT_EQ(manager().RegisteredController("s_a"), nullptr);
    RunUntil([&] { return Screen("s_next") != nullptr; }, 10);
    EXPECT_EQ(world().GetSceneByName("s_a"), nullptr);
    EXPECT_EQ(world().GetSceneByName(kIdle), nullptr);
    EXPECT_EQ(Manager::Instance(), &manager());  // persistent
    EXPECT_EQ(StackKeys(), (Strings{"s_next"}));
    EXPECT_EQ(transition().state, State::SHIELD_OFF);
}

TEST_F(SceneTransitionTest, ASceneChangeToASceneWithoutAScreenEndsWithAnError) {
    for (bool clearAll : {false, true}) {
        SCOPED_TRACE(clearAll ? "clearing" : "keeping the screens");
        RestartWorld();
        Brennic::Rpg::SceneManager::RegisterSceneResources(world());
        Engine::GameObject& system = world().CreateObject("EventSystem");
        system.AddComponent<Engine::UI::EventSystem>();
        // The clearing round loads the scene alone and unloads the others, so the event system
        // must be persistent to outlive it.
        world().DontDestroyOnLoad(system);
        StartWithIdleTab();
        world().RegisterScene("s_bare", [] { Engine::GameObject::Create("Scenery"); });
        transition().LoadScene("s_bare", clearAll);
        EXPECT_EQ(transition().state, State::SCENE_LOADING);
        RunUntil([&] { return world().Find("Scenery") != nullptr; }, 10);
        // No screen registers here to end the change, so the transition must leave SCENE_LOADING
        // by itself, or the shield would block input for good.
        RunFrames(2);
        EXPECT_EQ(transition().state, State::SHIELD_OFF);
        EXPECT_FALSE(manager().ActiveShield());
        EXPECT_TRUE(log().Contains("\"s_bare\""));
    }
}

}  // namespace
}  // namespace Screens::Testing
