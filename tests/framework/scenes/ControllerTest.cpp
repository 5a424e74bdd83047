/*
 * Tests how a screen slides in and out, how it gets its click shields and camera, and how taps on
 * a shield close screens. Most tests start an idle tab, add scenes by key, and open or close them
 * through the manager while stepping frames by hand. Popup returns a running operation, so a test
 * can either run it to its end or keep it and look at the panel halfway. Panel positions, journal
 * entries and the number of live tweens then show which slide is in charge.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/media/Camera.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/PointerGesture.h"
#include "tests/framework/scenes/ScreenTest.h"

namespace Screens::Testing {
namespace {

using Strings = std::vector<std::string>;
using Engine::Vector2;

class ControllerTest : public ScreenTest {
protected:
    // The scene must already be loaded and have a Panel under Canvas0, because the lookup result
    // is used without a check.
    Vector2 PanelAt(const std::string& key) {
        return static_cast<Engine::RectTransform&>(FindByPath(key + "/Canvas0/Panel")->transform())
            .anchoredPosition;
    }
    static void ExpectAt(Vector2 actual, Vector2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 0.01f);
        EXPECT_NEAR(actual.y, expected.y, 0.01f);
    }
};

TEST_F(ControllerTest, TheSlideTimeComesFromTheManagerOrIsHalfASecond) {
    struct Case {
        float configured;
        float used;
    };
    // Zero and negative times fall back to 0.5, while a positive one such as 0.25 is used as
    // given.
    for (const Case& c : {Case{0, 0.5f}, Case{-1, 0.5f}, Case{0.25f, 0.25f}}) {
        SCOPED_TRACE(c.configured);
        // The time is handed over when the manager starts, so each case needs a fresh world, with
        // its scene resources and event system set up again.
        RestartWorld();
        Brennic::Rpg::SceneManager::RegisterSceneResources(world());
        world().CreateObject("EventSystem").AddComponent<Engine::UI::EventSystem>();
        StartManager(0, c.configured);
        AddScreen("s_slide", {.hasTransition = true});
        Run(manager().Popup("s_slide"));
        EXPECT_FLOAT_EQ(Screen("s_slide")->transitionAnim.animationTime, c.used);
    }
}

TEST_F(ControllerTest, AScreenSlidesInFromItsEdgeAndReportsTheEndsOfItsSlides) {
    StartWithIdleTab();
    AddScreen("s_slide", {.hasTransition = true, .direction = AnimationDirection::FROM_BOTTOM});
    auto opening = manager().Popup("s_slide");
    RunUntil([&] { return Screen("s_slide") != nullptr; });
    // The canvas is as tall as the screen, 1920 units.
    EXPECT_FLOAT_EQ(Screen("s_slide")->transitionAnim.ScreenHeight(), 1920);
    // The panel starts one full screen height below its resting place.
    ExpectAt(PanelAt("s_slide"), {0, -1920});
    EXPECT_EQ(journal->Count("s_slide", "OnShown"), 0);
    EXPECT_TRUE(manager().ActiveShield());
    // Half a second is 15 frames, so the slide is still moving after 14 and has ended after two
    // more.
    RunFrames(14);
    EXPECT_EQ(journal->Count("s_slide", "OnShown"), 0);
    EXPECT_LT(PanelAt("s_slide").y, 0);
    RunFrames(2);
    EXPECT_EQ(journal->Count("s_slide", "OnShown"), 1);
    ExpectAt(PanelAt("s_slide"), {0, 0});
    EXPECT_FALSE(manager().ActiveShield());
    Run(std::move(opening));

    manager().Close();
    // The flag changes as soon as Close is called, but OnHidden waits for the end of the slide.
    EXPECT_TRUE(Screen("s_slide")->IsClosePopup);
    EXPECT_EQ(journal->Count("s_slide", "OnHidden"), 0);
    RunFrames(5);
    EXPECT_LT(PanelAt("s_slide").y, 0);
    // The 5 frames above and up to 12 here leave a little room around the 15 frames of the slide.
    RunUntil([&] { return journal->Count("s_slide", "OnHidden") == 1; }, 12);
    ExpectAt(PanelAt("s_slide"), {0, -1920});
    EXPECT_FALSE(Screen("s_slide")->gameObject().activeSelf());
}

TEST_F(ControllerTest, AHideDuringTheShowSlideReplacesItAndIsReportedAtItsOwnEnd) {
    StartWithIdleTab();
    AddScreen("s_slide", {.hasTransition = true, .direction = AnimationDirection::FROM_BOTTOM});
    // Opening and closing once first gets the scene loaded, so the second Popup can start sliding
    // without load time upsetting the frame counts.
    Run(manager().Popup("s_slide"));
    RunFrames(20);
    manager().Close();
    RunFrames(20);
    journal->Clear();

    // A slide of 0.5 s is 15 frames; the hide starts 5 frames into the show.
    auto opening = manager().Popup("s_slide");
    RunFrames(5);
    manager().Close();
    // The hide starts from the resting place, not from where the show had got to, so the panel
    // jumps to zero.
    ExpectAt(PanelAt("s_slide"), {0, 0});
    // A single live tween means the show was replaced; two would both move the panel.
    EXPECT_EQ(Engine::TweenManager::Current().ActiveCount(), 1u);
    // 5 and 10 frames make the 15 of the show, but just 10 of the 15 of the hide, so the panel
    // must still be on its way.
    RunFrames(10);  // where the show would have ended
    EXPECT_EQ(journal->Count("s_slide", "OnHidden"), 0);
    EXPECT_GT(PanelAt("s_slide").y, -1920);
    EXPECT_LT(PanelAt("s_slide").y, -100);
    RunUntil([&] { return journal->Count("s_slide", "OnHidden") == 1; }, 8);
    ExpectAt(PanelAt("s_slide"), {0, -1920});
    // Enough extra time for a late OnShown from the dropped slide to turn up, if there were one.
    RunFrames(20);
    EXPECT_EQ(journal->Count("s_slide", "OnShown"), 0);
    EXPECT_EQ(journal->Count("s_slide", "OnHidden"), 1);
    EXPECT_FALSE(manager().ActiveShield());
    EXPECT_EQ(Engine::TweenManager::Current().ActiveCount(), 0u);
}

TEST_F(ControllerTest, EachSlideDirectionTravelsTheCanvasSize) {
    struct Case {
        AnimationDirection direction;
        Vector2 out;
    };
    const Case cases[] = {
        {AnimationDirection::FROM_BOTTOM, {0, -1920}},
        {AnimationDirection::FROM_TOP, {0, 1920}},
        {AnimationDirection::FROM_RIGHT, {1080, 0}},
        {AnimationDirection::FROM_LEFT, {-1080, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        // Used without a panel or canvas: the start and end points are still worked out from a
        // size of 1080 by 1920.
        Brennic::Rpg::SceneManager::SceneCanvasAnimation slide;
        slide.animationDirection = c.direction;
        slide.Show();
        ExpectAt(slide.posStart, c.out);
        ExpectAt(slide.posEnd, {0, 0});
        EXPECT_EQ(slide.state,
                  Brennic::Rpg::SceneManager::SceneCanvasAnimation::State::IDLE);  // no panel: ends at once
        // Hiding swaps the ends, so a screen leaves by the edge it came from.
        slide.Hide();
        ExpectAt(slide.posStart, {0, 0});
        ExpectAt(slide.posEnd, c.out);
    }
}

TEST_F(ControllerTest, PopupsGetOneClickShieldPerCanvasOnce) {
    StartWithIdleTab();
    AddScreen("s_p", {.canvasOrders = {0, 1}});
    AddScreen("s_v");
    Run(manager().Popup("s_p"));
    manager().Close();
    // Opened a second time, so that a shield made at each opening would show up as a count of 2.
    Run(manager().Popup("s_p"));
    Run(manager().AsyncView("s_v", false));

    for (const char* canvas : {"s_p/Canvas0", "s_p/Canvas1"}) {
        SCOPED_TRACE(canvas);
        Engine::Transform& parent = FindByPath(canvas)->transform();
        int shields = 0;
        for (Engine::Transform* child : parent.children())
            shields += child->gameObject().name() == "Shield";
        EXPECT_EQ(shields, 1);
        // The first child is drawn behind its siblings, which leaves the popup's own controls
        // above the shield.
        Engine::GameObject& shield = parent.GetChild(0)->gameObject();
        ASSERT_EQ(shield.name(), "Shield");
        EXPECT_EQ(world().LayerToName(shield.layer()), "UI");
        auto& rect = static_cast<Engine::RectTransform&>(shield.transform());
        ExpectAt(rect.anchorMin, {0, 0});
        ExpectAt(rect.anchorMax, {1, 1});
        // With the anchors stretched over the parent, these offsets push the shield 2 units past
        // it on all four sides.
        ExpectAt(rect.offsetMin(), {-2, -2});
        ExpectAt(rect.offsetMax(), {2, 2});
        EXPECT_FLOAT_EQ(shield.GetComponent<Engine::UI::Image>()->color.a, manager().ShieldColor.a);
    }
    EXPECT_TRUE(Screen("s_p")->createdShields);
    EXPECT_EQ(FindByPath("s_v/Canvas0/Shield"), nullptr);  // views have none
}

TEST_F(ControllerTest, CanvasesRenderThroughTheInterfaceCamera) {
    StartWithIdleTab();
    AddScreen("s_p", {.canvasOrders = {0, 1}});
    ASSERT_TRUE(manager().cameraUi);
    Run(manager().Popup("s_p"));
    for (const auto& canvas : Screen("s_p")->canvasArray) {
        EXPECT_EQ(canvas->worldCamera.Get(), manager().cameraUi.Get());
        EXPECT_FLOAT_EQ(canvas->planeDistance, 10);
    }
    // Without a camera nothing changes.
    manager().Close();
    // A value other than 10, so any write by the next opening would be noticed.
    Screen("s_p")->canvasArray.front()->planeDistance = 100;
    manager().cameraUi = nullptr;
    Run(manager().Popup("s_p"));
    EXPECT_FLOAT_EQ(Screen("s_p")->canvasArray.front()->planeDistance, 100);
}

TEST_F(ControllerTest, TappingAShieldClosesTheTopOfTheStackAndNothingBelowItCanBeTapped) {
    StartWithIdleTab();
    AddScreen("s_p");
    AddScreen("s_v");
    Run(manager().Popup("s_p"));
    Engine::GameObject& shield = *FindByPath("s_p/Canvas0/Shield");
    // The shield covers the whole canvas, so the idle tab's button below it gets no tap.
    EXPECT_FALSE(Engine::UI::Tap(*ButtonOf(kIdle)));
    EXPECT_TRUE(Engine::UI::Tap(*ButtonOf("s_p")));  // the popup's own buttons lie above its shield

    // A view opened afterwards lies below the popup's band: the shield closes the view, the top.
    Run(manager().AsyncView("s_v", false));
    // The tap closes whatever is on top of the stack, not the popup that owns the shield. The
    // first tap removes s_v and the second removes s_p.
    EXPECT_TRUE(Engine::UI::Tap(shield));
    EXPECT_EQ(StackKeys(), (Strings{"s_p"}));
    EXPECT_TRUE(Engine::UI::Tap(shield));
    EXPECT_TRUE(StackKeys().empty());
    // With the popup gone its shield no longer blocks, and the tab's button can be tapped again.
    EXPECT_TRUE(Engine::UI::Tap(*ButtonOf(kIdle)));
}

}  // namespace
}  // namespace Screens::Testing
