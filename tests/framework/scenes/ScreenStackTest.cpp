/*
 * Exercises the screen stack through the manager's calls and checks the stack's keys, the canvas
 * depths, the shield and the order of the hooks. A first opening loads a scene over several
 * frames, so the tests wait for it with Run, while a screen already registered is applied inside
 * the call. Popups and views are pushed; main tabs sit beneath the stack and are switched without
 * changing it. Where a whole journal is compared, it was cleared after the set-up, so the match
 * covers just the step under test and also proves that no other hook ran.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerGesture.h"
#include "tests/framework/scenes/ScreenTest.h"

namespace Screens::Testing {
namespace {

using Strings = std::vector<std::string>;

class ScreenStackTest : public ScreenTest {
protected:
    // Reads the first canvas, which is the lowest one once an opening has ranked them. The screen
    // must be registered and have at least one canvas.
    int DepthOf(const std::string& key) { return Screen(key)->canvasArray.front()->sortingOrder; }
    bool IsActive(const std::string& key) { return Screen(key)->gameObject().activeSelf(); }
};

// A popup's depth is 2000 plus the number of screens already stacked, a view's is 1 plus that
// number. With three screens below, the popup gets 2003 and the view 4; on an empty stack they get
// 2000 and 1.
TEST_F(ScreenStackTest, DepthBandsFollowTheStackSizeAtTheCall) {
    StartWithIdleTab();
    for (const char* key : {"s_p", "s_v", "s_a", "s_b", "s_c"})
        AddScreen(key);

    Run(manager().Popup("s_p"));
    EXPECT_EQ(DepthOf("s_p"), 2000);
    // Closing empties the stack again, so the view that follows is also measured against a size of
    // 0.
    manager().Close();
    Run(manager().AsyncView("s_v", false));
    EXPECT_EQ(DepthOf("s_v"), 1);
    manager().Close();

    Run(manager().Popup("s_a"));
    Run(manager().Popup("s_b"));
    Run(manager().AsyncView("s_c", false));
    ASSERT_EQ(StackKeys(), (Strings{"s_a", "s_b", "s_c"}));
    Run(manager().Popup("s_p"));
    EXPECT_EQ(DepthOf("s_p"), 2003);
    manager().Close();
    Run(manager().AsyncView("s_v", false));
    EXPECT_EQ(DepthOf("s_v"), 4);
    EXPECT_EQ(Screen("s_v")->SceneData.SceneType, SceneType::VIEW);
    EXPECT_TRUE(Screen("s_v")->SceneData.InStack);
}

TEST_F(ScreenStackTest, CanvasesAreRankedByTheirAuthoredOrderKeepingEqualOnesInPlace) {
    StartWithIdleTab();
    // Canvas1 and Canvas2 share order 3 and keep their places, Canvas0 with 5 goes last. The ranks
    // 0, 1 and 2 are then added to the popup's 2000, so the authored numbers decide the order but
    // not the final depth.
    AddScreen("s_three", {.canvasOrders = {5, 3, 3}});
    Run(manager().Popup("s_three"));
    auto order = [&](const char* canvas) {
        return FindByPath(std::string("s_three/") + canvas)->GetComponent<Engine::UI::Canvas>()->sortingOrder;
    };
    EXPECT_EQ(order("Canvas1"), 2000);
    EXPECT_EQ(order("Canvas2"), 2001);
    EXPECT_EQ(order("Canvas0"), 2002);
    ProbeScreen& screen = *Screen("s_three");
    // The array itself is reordered too, not only the sorting orders, so its first entry is the
    // lowest canvas and its last the highest.
    ASSERT_EQ(screen.canvasArray.size(), 3u);
    EXPECT_EQ(screen.canvasArray[0]->gameObject().name(), "Canvas1");
    EXPECT_EQ(screen.canvasArray[2]->gameObject().name(), "Canvas0");
    EXPECT_EQ(screen.HighestSortingOrder(), 2002);
}

TEST_F(ScreenStackTest, FirstOpeningLoadsTheSceneLaterOnesApplyWithinTheCall) {
    StartWithIdleTab();
    AddScreen("s_p");
    auto first = manager().Popup("s_p");
    // Until the scene is loaded there is no controller to call, so the shield is already up while
    // the registry still has no entry.
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_TRUE(manager().ActiveShield());
    EXPECT_EQ(manager().RegisteredController("s_p"), nullptr);
    Run(std::move(first));
    EXPECT_NE(world().GetSceneByName("s_p"), nullptr);
    EXPECT_EQ(journal->entries, (Strings{"s_p:OnAwake", "s_p:OnActive", "s_p:OnShown"}));
    EXPECT_FALSE(manager().ActiveShield());
    EXPECT_EQ(manager().CurrentSceneView, "s_p");

    manager().Close();
    journal->Clear();
    auto data = std::make_shared<Data>();
    auto second = manager().Popup("s_p", data);
    // Registered and hidden: applied inside the call, ready at once.
    EXPECT_EQ(journal->entries, (Strings{"s_p:OnActive", "s_p:OnShown"}));
    EXPECT_TRUE(second.IsCompleted());
    // The very same object reaches OnActive, not a copy of it.
    EXPECT_EQ(Screen("s_p")->lastData, data);
    EXPECT_TRUE(IsActive("s_p"));
}

TEST_F(ScreenStackTest, AnOpeningWaitsForTheScreenToBeReady) {
    StartWithIdleTab();
    // OnActive leaves IsAsyncComplete false here, so the screen is registered but the opening's
    // task goes on waiting until the flag is set by hand below.
    AddScreen("s_slow", {.readyOnActive = false});
    auto opening = manager().Popup("s_slow");
    RunFrames(5);
    EXPECT_NE(Screen("s_slow"), nullptr);
    EXPECT_FALSE(opening.IsCompleted());
    Screen("s_slow")->IsAsyncComplete = true;
    RunFrames(1);
    EXPECT_TRUE(opening.IsCompleted());
}

TEST_F(ScreenStackTest, PopupAndCloseEndsWithTheCloseAndTheDefaultResultIsNull) {
    StartWithIdleTab();
    AddScreen("s_pause");
    // Unlike Popup, this task does not end when the screen is shown but when it is closed, and it
    // takes a frame after Close to notice.
    auto waiting = manager().PopupAndClose("s_pause");
    RunFrames(5);
    EXPECT_FALSE(waiting.IsCompleted());
    manager().Close();
    RunFrames(1);
    EXPECT_TRUE(waiting.IsCompleted());

    // Run also returns null for an unfinished task, but it fails the test in that case, so this
    // null really is the screen's result. No Close is needed here for the task to end.
    auto result = Run(manager().PopupWithReturnedData("s_pause"));
    EXPECT_EQ(result, nullptr);
}

TEST_F(ScreenStackTest, ClosingTheOnlyPopupBringsTheMainTabBack) {
    StartWithIdleTab();
    AddScreen("s_p");
    Run(manager().Popup("s_p"));
    journal->Clear();
    manager().Close();
    // The closed screen is hidden before the one that comes to the front is told. With the stack
    // empty that is the main tab, which gets OnTopView but no second OnShown.
    EXPECT_EQ(journal->entries, (Strings{"s_p:OnHidden", "s_idle_menu:OnTopView"}));
    EXPECT_FALSE(IsActive("s_p"));
    EXPECT_TRUE(StackKeys().empty());
    EXPECT_EQ(manager().CurrentSceneView, kIdle);
    EXPECT_EQ(manager().CurrentSceneController(), Screen(kIdle));
    EXPECT_FALSE(manager().ActiveShield());
    // Kept loaded and registered for its next opening.
    EXPECT_NE(Screen("s_p"), nullptr);
}

TEST_F(ScreenStackTest, ClosingByKeyRemovesOnlyThatScreenAndTellsTheTop) {
    StartWithIdleTab();
    for (const char* key : {"s_view", "s_teamBuff", "s_other"})
        AddScreen(key);
    Run(manager().AsyncView("s_view", false));
    Run(manager().Popup("s_teamBuff"));
    Run(manager().Popup("s_other"));
    journal->Clear();

    manager().Close("s_teamBuff");
    EXPECT_EQ(StackKeys(), (Strings{"s_view", "s_other"}));
    // The top screen gets OnTopView although it was on top before; a screen must therefore cope
    // with the hook arriving without a change of place.
    EXPECT_EQ(journal->entries, (Strings{"s_teamBuff:OnHidden", "s_other:OnTopView"}));
    EXPECT_EQ(manager().CurrentSceneView, "s_other");
}

TEST_F(ScreenStackTest, ClosingAKeyThatIsNotOnTheStackChangesNothing) {
    StartWithIdleTab();
    AddScreen("s_a");
    AddScreen("s_b");
    Run(manager().Popup("s_a"));
    journal->Clear();

    manager().Close("s_nowhere");
    EXPECT_EQ(StackKeys(), (Strings{"s_a"}));
    EXPECT_TRUE(journal->entries.empty());
    EXPECT_EQ(transition().state, SceneTransition::State::SHIELD_OFF);

    // A shield raised by an opening in flight stays up.
    auto opening = manager().Popup("s_b");
    // Without a raised shield the check after the Close would prove nothing, so the test stops
    // here if it is down.
    ASSERT_EQ(transition().state, SceneTransition::State::SHIELD_ON);
    manager().Close("s_nowhere");
    EXPECT_EQ(transition().state, SceneTransition::State::SHIELD_ON);
    Run(std::move(opening));
    EXPECT_EQ(transition().state, SceneTransition::State::SHIELD_OFF);
}

TEST_F(ScreenStackTest, ClosingAnEmptyStackOnlyBringsTheTabBack) {
    StartWithIdleTab();
    // There is nothing to pop, yet the call must neither fail nor leave the shield up; the tab is
    // told as after any last close.
    manager().Close();
    EXPECT_EQ(journal->entries, (Strings{"s_idle_menu:OnTopView"}));
    EXPECT_FALSE(manager().ActiveShield());
}

TEST_F(ScreenStackTest, AFullScreenViewPutsAwayTheScreenBelowUntilItCloses) {
    StartWithIdleTab();
    AddScreen("s_view");
    AddScreen("s_full");
    Run(manager().AsyncView("s_view", false));
    journal->Clear();
    Run(manager().AsyncView("s_full", true));
    // The view below is hidden only after the new one has been shown, so there is no moment at
    // which neither is visible.
    EXPECT_EQ(journal->entries,
              (Strings{"s_full:OnAwake", "s_full:OnActive", "s_full:OnShown", "s_view:OnHidden"}));
    EXPECT_FALSE(IsActive("s_view"));
    EXPECT_TRUE(IsActive(kIdle));  // only the screen right below is put away
    EXPECT_EQ(StackKeys(), (Strings{"s_view", "s_full"}));

    journal->Clear();
    manager().Close();
    // The screen below is made active again and gets OnTopView only; OnActive and OnShown belong
    // to an opening, so work done there is not repeated on the way back.
    EXPECT_EQ(journal->entries, (Strings{"s_full:OnHidden", "s_view:OnTopView"}));
    EXPECT_TRUE(IsActive("s_view"));
}

TEST_F(ScreenStackTest, AFullScreenViewOnAnEmptyStackPutsAwayTheTab) {
    StartWithIdleTab();
    AddScreen("s_full");
    Run(manager().AsyncView("s_full", true));
    // With no stacked screen below it, the full-screen view treats the main tab as the screen to
    // put away.
    EXPECT_EQ(journal->Count(kIdle, "OnHidden"), 1);
    EXPECT_FALSE(IsActive(kIdle));
    journal->Clear();
    manager().Close();
    EXPECT_EQ(journal->entries, (Strings{"s_full:OnHidden", "s_idle_menu:OnTopView"}));
    EXPECT_TRUE(IsActive(kIdle));
}

TEST_F(ScreenStackTest, AnAutoDestroyedPopupIsUnloadedAndLoadedAfreshNextTime) {
    StartWithIdleTab();
    AddScreen("s_once", {.autoDestroy = true});
    Run(manager().Popup("s_once"));
    journal->Clear();
    manager().Close();
    EXPECT_EQ(journal->entries, (Strings{"s_idle_menu:OnTopView"}));  // no OnHidden when unloaded
    // The registration goes within the Close, the scene itself by the next frame. Between the two,
    // a lookup by key must not find the dying screen.
    EXPECT_EQ(manager().RegisteredController("s_once"), nullptr);
    RunFrames(1);
    EXPECT_EQ(world().GetSceneByName("s_once"), nullptr);

    Run(manager().Popup("s_once"));
    EXPECT_EQ(journal->Count("s_once", "OnAwake"), 1);
    EXPECT_EQ(StackKeys(), (Strings{"s_once"}));

    // Opened again in the frame it closed, while its old scene is still being unloaded.
    manager().Close();
    auto again = manager().Popup("s_once");
    Run(std::move(again));
    // The journal was last cleared before the first close, so the two counts are the two reloads.
    // A second OnAwake proves that a new screen was built and the one being unloaded was not
    // reused.
    EXPECT_EQ(journal->Count("s_once", "OnAwake"), 2);
    EXPECT_EQ(StackKeys(), (Strings{"s_once"}));
    EXPECT_TRUE(IsActive("s_once"));
}

TEST_F(ScreenStackTest, AScreenOpenedTwiceTakesTwoCloses) {
    StartWithIdleTab();
    AddScreen("s_p");
    Run(manager().Popup("s_p"));
    Run(manager().Popup("s_p"));
    // The stack may hold the same controller more than once, so a key is no unique handle on an
    // entry, and each Close takes off one of them.
    EXPECT_EQ(StackKeys(), (Strings{"s_p", "s_p"}));
    manager().Close();
    EXPECT_EQ(StackKeys(), (Strings{"s_p"}));
    manager().Close();
    EXPECT_TRUE(StackKeys().empty());
}

TEST_F(ScreenStackTest, MainTabsSwitchUnderTheStack) {
    StartWithIdleTab();
    AddScreen(kBase);
    AddScreen("s_p");
    Run(manager().Popup("s_p"));
    journal->Clear();

    // First switch: the tab is loaded, handled as a plain scene, and not told it became active.
    Run(manager().AsyncTabView(kBase));
    // The old tab is told it is inactive and then hidden before the new one wakes. The exact list
    // also shows that the popup in front receives no hook from the switch.
    EXPECT_EQ(journal->entries,
              (Strings{"s_idle_menu:OnTabViewActive(false)", "s_idle_menu:OnHidden", "s_base_menu:OnAwake",
                       "s_base_menu:OnActive", "s_base_menu:OnShown"}));
    EXPECT_EQ(manager().lastActiveTab, kBase);
    EXPECT_EQ(manager().CurrentSceneName, kBase);
    EXPECT_EQ(manager().CurrentSceneController(), Screen(kBase));
    EXPECT_EQ(StackKeys(), (Strings{"s_p"}));  // the popup stays in front
    EXPECT_TRUE(IsActive("s_p"));
    EXPECT_EQ(DepthOf(kBase), 0);

    // Back to a loaded tab.
    journal->Clear();
    Run(manager().AsyncTabView(kIdle));
    // A loaded tab skips OnAwake and, unlike on its first switch, ends with OnTabViewActive(true).
    // Code that relies on that hook does not run for a tab's first showing.
    EXPECT_EQ(journal->entries,
              (Strings{"s_base_menu:OnTabViewActive(false)", "s_base_menu:OnHidden", "s_idle_menu:OnActive",
                       "s_idle_menu:OnShown", "s_idle_menu:OnTabViewActive(true)"}));
    EXPECT_EQ(manager().CurrentSceneView, kIdle);
    EXPECT_FALSE(IsActive(kBase));

    // The tab that is already active is deactivated and activated again.
    journal->Clear();
    Run(manager().AsyncTabView(kIdle));
    EXPECT_EQ(journal->entries,
              (Strings{"s_idle_menu:OnTabViewActive(false)", "s_idle_menu:OnHidden", "s_idle_menu:OnActive",
                       "s_idle_menu:OnShown", "s_idle_menu:OnTabViewActive(true)"}));
    EXPECT_TRUE(IsActive(kIdle));
    EXPECT_EQ(StackKeys(), (Strings{"s_p"}));
}

TEST_F(ScreenStackTest, EventSystemsAreDestroyedOrHandedOverAsEachTypeSays) {
    StartWithIdleTab();
    AddScreen("s_p");
    AddScreen(kBase);
    Run(manager().Popup("s_p"));
    // The popup drops its reference during the opening, while the object itself is gone after a
    // further frame, hence the lookup by path only then.
    EXPECT_EQ(Screen("s_p")->eventSystem.Get(), nullptr);
    RunFrames(1);
    EXPECT_EQ(FindByPath("s_p/EventSystem"), nullptr);

    // A tab loaded by a switch keeps its own, enabled and moved to the root of its scene.
    Run(manager().AsyncTabView(kBase));
    Engine::UI::EventSystem* own = Screen(kBase)->eventSystem.Get();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isActiveAndEnabled());
    // As a root it no longer hangs under the tab's own object, which the next switch deactivates;
    // it is still active and enabled after that.
    EXPECT_EQ(own->transform().parent(), nullptr);

    // A tab re-activated by a switch takes over the current scene's.
    Run(manager().AsyncTabView(kIdle));
    // The reference moves rather than being shared: the tab being left ends up with none, so there
    // is one owner at a time.
    EXPECT_EQ(Screen(kIdle)->eventSystem.Get(), own);
    EXPECT_EQ(Screen(kBase)->eventSystem.Get(), nullptr);
    EXPECT_TRUE(own->isActiveAndEnabled());
}

TEST_F(ScreenStackTest, AMainTabOpenedAsAViewIsNeverPushed) {
    StartWithIdleTab();
    EXPECT_TRUE(StackKeys().empty());
    // The set-up opened the idle tab through AsyncView as full screen. It becomes the current view
    // and carries that type, but takes no stack entry, so Close cannot pop it.
    EXPECT_EQ(manager().CurrentSceneView, kIdle);
    EXPECT_EQ(Screen(kIdle)->SceneData.SceneType, SceneType::VIEW_FULL_SCREEN);
}

TEST_F(ScreenStackTest, ASecondOpeningOfAScreenStillLoadingIsRefusedAndLogged) {
    StartWithIdleTab();
    AddScreen("s_p");
    auto first = manager().Popup("s_p", std::make_shared<Data>());
    // Only the first call passes an argument, so a non-null lastData later tells which of the two
    // commands was applied.
    auto second = manager().Popup("s_p");
    EXPECT_TRUE(log().Contains("already pending"));
    Run(std::move(first));
    // The refused opening still completes and does not throw, so a caller awaiting it is not left
    // hanging; the refusal shows in the log alone.
    Run(std::move(second));
    EXPECT_EQ(journal->Count("s_p", "OnAwake"), 1);
    EXPECT_NE(Screen("s_p")->lastData, nullptr);  // the first command stayed
    EXPECT_EQ(StackKeys(), (Strings{"s_p"}));
}

TEST_F(ScreenStackTest, AnOpeningOfASceneWithoutItsControllerFailsAndLowersTheShield) {
    StartWithIdleTab();
    world().RegisterScene("s_empty", [] { Engine::GameObject::CreateUI("Nothing"); });
    auto opening = manager().Popup("s_empty");
    // Waits with RunUntil instead of Run, which would rethrow the error before it could be
    // checked.
    RunUntil([&] { return opening.IsCompleted(); });
    EXPECT_THROW(opening.Result(), std::runtime_error);
    EXPECT_FALSE(manager().ActiveShield());
}

TEST_F(ScreenStackTest, AScenePrefixNamesTheScenesOfKeysNotExemptFromIt) {
    StartWithIdleTab();
    AddScreen("x_p");
    AddScreen("s_q");
    manager().ScenePrefix = "x_";
    manager().ignorePrefixList = {"s_q"};
    // The key "p" becomes the scene "x_p", while "s_q" is on the exempt list and is used as it
    // stands. The stack then shows the full scene names.
    Run(manager().Popup("p"));
    Run(manager().Popup("s_q"));
    EXPECT_EQ(StackKeys(), (Strings{"x_p", "s_q"}));
}

TEST_F(ScreenStackTest, ASecondManagerDestroysItself) {
    Manager& first = StartManager();
    // The object destroys itself during the frames below, so this reference must not be used after
    // them.
    Engine::GameObject& second =
        Engine::Instantiate(world().resources().LoadTemplate("Setting/SceneManager"));
    RunFrames(2);
    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_EQ(world().FindObjectsOfType<Manager>(true).size(), 1u);
    (void)second;
    // The second manager's transition has to go with it, or a second shield would remain.
    EXPECT_EQ(world().FindObjectsOfType<SceneTransition>(true).size(), 1u);
}

TEST_F(ScreenStackTest, TheOverlayIsLoadedOnceAsAFixedLayerAboveTheTabs) {
    StartWithIdleTab();
    AddScreen("s_overlay_menu");
    manager().InitOverlayMainMenu();
    // The call hands back no task to wait on, so frames are run until the overlay is loaded.
    RunFrames(2);
    Controller* overlay = manager().tabController();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay, Screen("s_overlay_menu"));
    EXPECT_TRUE(manager().tabActive);
    EXPECT_TRUE(overlay->gameObject().activeSelf());
    // The fixed 50 lies between a tab's 0 and the popups' 2000, whatever the stack holds. The
    // overlay is not pushed and does not become the current view.
    EXPECT_EQ(DepthOf("s_overlay_menu"), 50);
    EXPECT_TRUE(StackKeys().empty());
    EXPECT_EQ(manager().CurrentSceneView, kIdle);
    EXPECT_EQ(&overlay->gameObject().scene(), &world().persistentScene());

    overlay->gameObject().SetActive(false);
    // A second call finds the overlay loaded and only activates it again; the single OnAwake below
    // shows that no other copy was made.
    manager().InitOverlayMainMenu();
    RunFrames(2);
    EXPECT_TRUE(overlay->gameObject().activeSelf());
    EXPECT_EQ(journal->Count("s_overlay_menu", "OnAwake"), 1);
}

TEST_F(ScreenStackTest, ResetAllUnloadsEveryScreenAndForgetsThem) {
    StartWithIdleTab();
    AddScreen("s_p");
    AddScreen("s_v");
    AddScreen("s_overlay_menu");
    manager().InitOverlayMainMenu();
    Run(manager().Popup("s_p"));
    Run(manager().AsyncView("s_v", false));
    // Drops what the set-up logged, so that the count at the end covers ResetAll alone.
    log().Clear();

    Run(manager().ResetAll());
    // One key for each way of being open: popup, view, main tab and overlay. The overlay was moved
    // to the persistent scene, so for it the registry check is the telling one.
    for (const char* key : {"s_p", "s_v", kIdle, "s_overlay_menu"}) {
        EXPECT_EQ(world().GetSceneByName(key), nullptr) << key;
        EXPECT_EQ(manager().RegisteredController(key), nullptr) << key;
    }
    EXPECT_TRUE(StackKeys().empty());
    EXPECT_EQ(log().Count(Engine::LogLevel::Warning), 0u);
}

TEST_F(ScreenStackTest, AnArgumentOfTheWrongClassIsATypeError) {
    class Expected : public Data {};
    // Not a ProbeScreen, so Screen() would return null for it; StackKeys still works, as it asks
    // only for SceneName.
    class Strict final : public Controller {
    public:
        std::string SceneName() const override { return "s_strict"; }
        void OnActive(std::shared_ptr<Data> data) override {
            // Throws for a plain Data object, and then the ready flag below is never set; the
            // opening has to end through the error instead of waiting for the flag.
            DataAs<Expected>(data);
            IsAsyncComplete = true;
        }
    };
    StartWithIdleTab();
    world().RegisterScene("s_strict",
                          [] { Engine::GameObject::CreateUI("s_strict").AddComponent<Strict>(); });
    // Loading: the failure is logged and the frame loop goes on.
    Forget(manager().Popup("s_strict", std::make_shared<Data>()));
    RunFrames(3);
    EXPECT_TRUE(log().Contains("s_strict: the opening argument is not of the screen's argument class"));
    EXPECT_FALSE(manager().ActiveShield());
    EXPECT_TRUE(StackKeys().empty());
    // Registered: the awaiting caller gets the error.
    auto opening = manager().Popup("s_strict");
    ASSERT_TRUE(opening.IsCompleted());
    EXPECT_THROW(opening.Result(), std::invalid_argument);
    EXPECT_FALSE(manager().ActiveShield());
    // The failed openings leave nothing behind.
    Run(manager().Popup("s_strict", std::make_shared<Expected>()));
    // A single entry shows that neither failed opening was pushed, and that the same screen opens
    // normally once the argument fits.
    EXPECT_EQ(StackKeys(), (Strings{"s_strict"}));
}

}  // namespace
}  // namespace Screens::Testing
