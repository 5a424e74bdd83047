/*
 * Tests the path of the Escape key from the input device through SceneManagerSupporter to a
 * screen. The supporter passes a press through a row of gates, then offers it to an open tooltip,
 * and after that hands it to the top of the popup stack, or to the last active tab if the stack is
 * empty. The journal records the callbacks that screens receive, and StackKeys shows what is still
 * open. The later tests cover which instance survives when a second supporter or tutorial manager
 * appears.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/scenes/SceneManagerSupporter.h"
#include "framework/scenes/TutorialManager.h"
#include "platform/ui/InputDevice.h"
#include "tests/framework/scenes/ScreenTest.h"

namespace Screens::Testing {
namespace {

using Brennic::Rpg::SceneManager::SceneManagerSupporter;
using Strings = std::vector<std::string>;

class BackKeyTest : public ScreenTest {
protected:
    // Only registers the key; the supporter reacts in the frames run afterwards.
    void PressBack() { world().Get<Engine::UI::InputDevice>().PressKey(Engine::UI::KeyCode::Escape); }
    SceneManagerSupporter& supporter() { return *SceneManagerSupporter::Instance(); }
};

// The six entries in the table and the tooltip make up the seven gates.
TEST_F(BackKeyTest, SevenGatesInOrderDropThePress) {
    StartWithIdleTab();
    AddScreen("s_p");
    Run(manager().Popup("s_p"));

    bool blocking = false;
    int blockQueries = 0;
    bool tooltipOpen = true;
    int tooltipQueries = 0;
    SceneManagerSupporter::SetBlockTouchQuery([&] {
        ++blockQueries;
        return blocking;
    });
    // Asking has a side effect: the first call closes the tooltip and returns true, and later
    // calls return false. The count therefore shows whether a press got this far.
    SceneManagerSupporter::SetToolTipKeyBack([&] {
        ++tooltipQueries;
        const bool wasOpen = tooltipOpen;
        tooltipOpen = false;
        return wasOpen;
    });
    Engine::GameObject& tutorialObject = world().CreateObject("Tutorial");
    tutorialObject.AddComponent<TutorialManager>();
    // Starts inactive, so the tutorial gate is open until its own case switches it on.
    tutorialObject.SetActive(false);

    struct Gate {
        const char* name;
        // True shuts the gate and false opens it again, so one gate at a time is shut.
        std::function<void(bool)> set;
        bool pressKey = true;
        bool blockAsked = true;  // the touch blocker is asked before this gate decides
    };
    // Listed in the order they are checked. The disabled flag comes before the touch blocker, so
    // the blocker is not asked in that case. The key itself is checked later, so the blocker is
    // asked even in frames without a press.
    const std::vector<Gate> gates = {
        {"back key disabled", [&](bool on) { supporter().DisableBackKeyStatus = on; }, true, false},
        {"touches blocked", [&](bool on) { blocking = on; }},
        {"tutorial showing", [&](bool on) { tutorialObject.SetActive(on); }},
        {"no key pressed", [](bool) {}, false},
        {"transition shield up",
         [&](bool on) {
             if (on)
                 transition().ShieldOn();
             else
                 transition().ShieldOff();
         }},
        {"loading screen active", [&](bool on) { manager().loadingActive = on; }},
    };
    for (const Gate& gate : gates) {
        SCOPED_TRACE(gate.name);
        gate.set(true);
        // Reset for each gate, so the check below counts just the frames in which this gate was
        // shut.
        blockQueries = 0;
        if (gate.pressKey)
            PressBack();
        RunFrames(2);
        EXPECT_EQ(blockQueries > 0, gate.blockAsked);
        gate.set(false);
        // Dropped, not queued: nothing happens once the gate opens either.
        RunFrames(2);
        // The tooltip comes last in the row, so a press stopped by an earlier gate must not reach
        // it.
        EXPECT_EQ(tooltipQueries, 0);
        EXPECT_EQ(journal->Count("s_p", "OnKeyBack"), 0);
        EXPECT_EQ(StackKeys(), (Strings{"s_p"}));
    }

    // The open tooltip takes the press and only closes itself.
    PressBack();
    RunFrames(2);
    EXPECT_FALSE(tooltipOpen);
    EXPECT_EQ(tooltipQueries, 1);
    EXPECT_EQ(journal->Count("s_p", "OnKeyBack"), 0);
    EXPECT_EQ(StackKeys(), (Strings{"s_p"}));

    // Nothing in the way: the top of the stack gets it and its default closes the top.
    PressBack();
    RunFrames(2);
    EXPECT_EQ(journal->Count("s_p", "OnKeyBack"), 1);
    EXPECT_TRUE(StackKeys().empty());
}

TEST_F(BackKeyTest, APressWhileAPopupOpensIsDroppedAndALaterOneClosesIt) {
    StartWithIdleTab();
    AddScreen("s_p");
    auto opening = manager().Popup("s_p");
    // Pressed while the popup is still on its way up: the press must close neither that popup nor
    // anything else.
    PressBack();
    RunFrames(1);
    ASSERT_NE(Screen("s_p"), nullptr);
    RunFrames(2);
    Run(std::move(opening));
    EXPECT_EQ(StackKeys(), (Strings{"s_p"}));
    EXPECT_EQ(journal->Count("s_p", "OnKeyBack"), 0);

    PressBack();
    RunFrames(1);
    EXPECT_TRUE(StackKeys().empty());
}

TEST_F(BackKeyTest, WithAnEmptyStackTheLastActiveTabGetsThePress) {
    StartWithIdleTab();
    PressBack();
    RunFrames(1);
    // The whole journal is compared, so the press leads to these two calls in this order and no
    // others.
    EXPECT_EQ(journal->entries, (Strings{"s_idle_menu:OnKeyBack", "s_idle_menu:OnTopView"}));
}

TEST_F(BackKeyTest, TheDefaultBackActionClosesTheTopNotTheScreenItself) {
    StartWithIdleTab();
    AddScreen("s_a");
    AddScreen("s_b");
    Run(manager().Popup("s_a"));
    Run(manager().Popup("s_b"));
    // Called on the lower screen, yet s_b is the one that closes: the default acts on the stack,
    // not on the screen that received the key.
    Screen("s_a")->OnKeyBack();
    EXPECT_EQ(StackKeys(), (Strings{"s_a"}));
}

TEST_F(BackKeyTest, TheFirstWatcherOutlivesItsManagerAndIgnoresTheKeyWithoutOne) {
    StartWithIdleTab();
    SceneManagerSupporter* first = SceneManagerSupporter::Instance();
    ASSERT_NE(first, nullptr);
    // Serves as a mark on this instance; it is lifted below so that the press without a manager is
    // not simply stopped by the first gate.
    first->DisableBackKeyStatus = true;

    world().Destroy(manager().gameObject());
    RunFrames(1);
    EXPECT_EQ(Manager::Instance(), nullptr);
    first->DisableBackKeyStatus = false;
    PressBack();
    RunFrames(2);  // no manager: nothing to hand the press to

    // Set again before the new manager starts: finding it still true afterwards shows that the old
    // watcher was neither replaced nor reset.
    first->DisableBackKeyStatus = true;
    StartManager();
    RunFrames(1);
    EXPECT_EQ(SceneManagerSupporter::Instance(), first);
    EXPECT_EQ(world().FindObjectsOfType<SceneManagerSupporter>(true).size(), 1u);
    EXPECT_TRUE(first->DisableBackKeyStatus);
    EXPECT_EQ(manager().sceneSupporter(), nullptr);  // the new manager's own watcher went away
}

// The reverse of the supporter's rule: here the newer component stays and the older one is gone
// after a frame.
TEST_F(BackKeyTest, TheNewestTutorialManagerTakesOver) {
    EXPECT_EQ(TutorialManager::Instance(), nullptr);
    Engine::GameObject& old = world().CreateObject("Tutorial");
    old.AddComponent<TutorialManager>();
    Engine::GameObject& newer = world().CreateObject("Tutorial");
    auto& current = newer.AddComponent<TutorialManager>();
    RunFrames(1);
    EXPECT_EQ(TutorialManager::Instance(), &current);
    EXPECT_EQ(world().FindObjectsOfType<TutorialManager>(true).size(), 1u);
    EXPECT_TRUE(current.IsActive());
    newer.SetActive(false);
    EXPECT_FALSE(current.IsActive());
    // Hiding the object changes IsActive but does not give up the instance.
    EXPECT_EQ(TutorialManager::Instance(), &current);
}

}  // namespace
}  // namespace Screens::Testing
