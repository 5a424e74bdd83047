/*
 * Simulates taps and checks which of them reach a button, given covering layers, canvas orders,
 * group settings and switched-off parts. Buttons built by MakeButton add to one shared click
 * counter, so a test can compare what Tap returns with the listeners that really ran. The
 * table-driven tests restart the world for each case, add an event system again, build the
 * hierarchy, clear the counter and tap once. The remaining tests cover failing listeners, labels,
 * a press split from its release, the choice of the current event system and the size of root
 * canvases.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTest.h"

namespace Engine::UI {
namespace {

// Screens: canvases of some order holding full-screen images and buttons with labels.
class TapTest : public Testing::UiTest {
protected:
    // Without fullScreen the rect stays as CreateUI made it, so the image covers only part of the
    // canvas.
    Image& MakeImage(const std::string& name, Transform& parent, bool fullScreen) {
        GameObject& o = GameObject::CreateUI(name, &parent);
        if (fullScreen)
            Stretch(o);
        return o.AddComponent<Image>();
    }
    // The image from MakeWidget catches the touch. The label is a child object of its own, so a
    // tap can land on it as well as on the button. The listener counts for the fixture, whichever
    // button was clicked.
    Button& MakeButton(const std::string& name, Transform& parent) {
        auto& button = MakeWidget<Button>(name, parent);
        button.onClick.AddListener([this] { ++clicks; });
        GameObject::CreateUI("Label", &button.transform()).AddComponent<Text>().text = name;
        return button;
    }

    // Shared by the buttons of MakeButton. The fixture outlives a restarted world, so tests that
    // loop over cases set it back to 0 before each tap.
    int clicks = 0;
};

// Order 3000 puts the blocker above the screen's 10, so the button can only be reached once the
// layer is inactive or its group stops blocking raycasts.
TEST_F(TapTest, ButtonUnderABlockingLayerOfAHigherCanvasCannotBeClickedUntilTheLayerHides) {
    Canvas& screen = MakeCanvas("Screen", 10);
    MakeImage("Background", screen.transform(), true);
    Button& button = MakeButton("Play", screen.transform());

    Canvas& top = MakeCanvas("Blocker", 3000);
    GameObject& layer = GameObject::CreateUI("Layer", &top.transform());
    Stretch(layer);
    auto& group = layer.AddComponent<CanvasGroup>();
    group.alpha = 0;  // an invisible layer still catches every touch
    // The group alone has nothing to hit; this image is the surface that the touch lands on.
    layer.AddComponent<Image>();

    EXPECT_FALSE(Tap(button.gameObject()));
    EXPECT_EQ(clicks, 0);
    // The explanation names the object that catches the touch, here the layer and not its canvas.
    EXPECT_NE(WhyNotTappable(button.gameObject()).find("covered by \"Layer\""), std::string::npos)
        << WhyNotTappable(button.gameObject());

    layer.SetActive(false);
    EXPECT_TRUE(Tap(button.gameObject()));
    EXPECT_EQ(clicks, 1);

    // A layer that lets touches through does not block either.
    layer.SetActive(true);
    // The layer is active and full-screen again, so the group's flag alone decides that the next
    // tap gets through.
    group.blocksRaycasts = false;
    EXPECT_TRUE(Tap(button.gameObject()));
    EXPECT_EQ(clicks, 2);
}

// Canvas order decides first, then hierarchy order within one canvas. Even a blocker on top
// matters only if it lies over the button and is a raycast target.
TEST_F(TapTest, WhatCoversWhat) {
    // Each case: where the full-screen blocker sits relative to the button's canvas (order 100).
    struct Case {
        const char* name;
        int blockerOrder;   // the blocker's canvas order; 100 puts it on the button's canvas
        bool blockerFirst;  // on the same canvas: before the button in hierarchy order
        bool fullScreen;
        bool raycastTarget;
        bool tappable;
    };
    const Case cases[] = {
        {"higher canvas", 200, false, true, true, false},
        {"lower canvas", 50, false, true, true, true},
        {"same canvas, later sibling", 100, false, true, true, false},
        {"same canvas, earlier sibling (a click shield)", 100, true, true, true, true},
        {"higher canvas, not full screen", 200, false, false, true, true},
        {"higher canvas, not a raycast target", 200, false, true, false, true},
    };
    // Traced for "higher canvas": 200 is not 100, so the blocker gets a canvas of its own above
    // the button's, the tap fails and clicks stays 0. With 50 the same blocker lies underneath and
    // clicks becomes 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartWorld();
        // The fixture's constructor served only the first world; a restarted one has no event
        // system until it is added here, and no tap works without it.
        AddEventSystem();
        Canvas& canvas = MakeCanvas("Canvas", 100);
        Transform* blockerParent = &canvas.transform();
        // With order 100 no second canvas is made and the blocker becomes a sibling of the button.
        if (c.blockerOrder != 100)
            blockerParent = &MakeCanvas("Other", c.blockerOrder).transform();
        // Creation order is sibling order, and later siblings lie on top. A blocker made here goes
        // below the button; one made after the button goes above it.
        Image* blocker = c.blockerFirst ? &MakeImage("Blocker", *blockerParent, c.fullScreen) : nullptr;
        Button& button = MakeButton("Button", canvas.transform());
        if (!blocker)
            blocker = &MakeImage("Blocker", *blockerParent, c.fullScreen);
        blocker->raycastTarget = c.raycastTarget;
        clicks = 0;
        EXPECT_EQ(Tap(button.gameObject()), c.tappable) << WhyNotTappable(button.gameObject());
        EXPECT_EQ(clicks, c.tappable ? 1 : 0);
    }
}

// A popup on canvas 2001 has a full-screen button behind its own content. That shield keeps taps
// from the canvas below, yet must not cover the popup's Ok button.
TEST_F(TapTest, ClickShieldBehindAPopupCatchesTapsBesideThePopup) {
    Canvas& screen = MakeCanvas("Home", 1);
    Button& below = MakeButton("Below", screen.transform());
    Canvas& popup = MakeCanvas("Popup", 2001);
    Button& ok = MakeButton("Ok", popup.transform());
    // The shield goes in as the canvas's first child, 2 units beyond each edge.
    GameObject& shield = GameObject::CreateUI("Shield", &popup.transform());
    // The offsets add 2 units on each side, so on a canvas of 1080 x 1920 the shield measures 1084
    // x 1924.
    Stretch(shield, {-2, -2}, {2, 2});
    shield.AddComponent<Image>();
    // The shield's button is not built by MakeButton, so its taps are counted here and not in
    // clicks.
    int shieldTaps = 0;
    shield.AddComponent<Button>().onClick.AddListener([&] { ++shieldTaps; });
    // The shield was created after Ok and would lie on top of it; as first sibling it goes behind.
    shield.transform().SetAsFirstSibling();

    // A tap that misses its target is not handed to whatever covers it: shieldTaps ends at 1, from
    // the tap aimed at the shield itself.
    EXPECT_FALSE(Tap(below.gameObject()));
    EXPECT_TRUE(Tap(shield));
    EXPECT_TRUE(Tap(ok.gameObject()));
    EXPECT_EQ(shieldTaps, 1);
    EXPECT_EQ(clicks, 1);
}

// The first case spoils nothing and must tap, which shows that the setup works and that the single
// change in each other case is what stops the click.
TEST_F(TapTest, InactiveOrNonInteractableButtonsNeverFire) {
    // Each case spoils one gate of a button on a panel of a canvas; the same button taps otherwise.
    struct Parts {
        // These point into the current case's world and are filled anew after each restart.
        Canvas* canvas;
        GameObject* panel;
        Button* button;
    };
    using Spoil = void (*)(Parts&);
    // The lambdas capture nothing, so they convert to the plain function pointer Spoil and reach
    // the objects through Parts alone.
    const std::pair<const char*, Spoil> cases[] = {
        {"nothing spoilt", [](Parts&) {}},
        {"button inactive", [](Parts& p) { p.button->gameObject().SetActive(false); }},
        {"parent inactive", [](Parts& p) { p.panel->SetActive(false); }},
        {"button component disabled", [](Parts& p) { p.button->SetEnabled(false); }},
        {"button not interactable", [](Parts& p) { p.button->interactable = false; }},
        {"group not interactable",
         [](Parts& p) { p.panel->AddComponent<CanvasGroup>().interactable = false; }},
        {"group blocks no raycasts",
         [](Parts& p) { p.panel->AddComponent<CanvasGroup>().blocksRaycasts = false; }},
        {"canvas disabled", [](Parts& p) { p.canvas->SetEnabled(false); }},
        {"no event system", [](Parts& p) { p.canvas->GetWorld().Find("EventSystem")->SetActive(false); }},
        {"no raycast target",
         [](Parts& p) {
             // Covers the label as well as the button's own image, because a tap caught by the
             // label would still reach the button.
             for (Graphic* g : p.button->gameObject().GetComponentsInChildren<Graphic>())
                 g->raycastTarget = false;
         }},
        {"scaled to nothing", [](Parts& p) { p.panel->transform().localScale = Vector3(0, 0, 1); }},
    };
    for (const auto& [name, spoil] : cases) {
        SCOPED_TRACE(name);
        RestartWorld();
        AddEventSystem();
        // Panel and button start as null since each needs its parent to exist first; both are set
        // before spoil runs.
        Parts parts{&MakeCanvas("Canvas", 0), nullptr, nullptr};
        parts.panel = &GameObject::CreateUI("Panel", &parts.canvas->transform());
        parts.button = &MakeButton("Button", parts.panel->transform());
        spoil(parts);
        clicks = 0;
        // Compares the text through std::string, as == on two char pointers would compare
        // addresses.
        const bool expected = std::string(name) == "nothing spoilt";
        EXPECT_EQ(Tap(parts.button->gameObject()), expected) << WhyNotTappable(parts.button->gameObject());
        EXPECT_EQ(clicks, expected ? 1 : 0);
    }
}

// An enabled outer group passes its limits down to the button. An enabled inner group that ignores
// its parents cuts both limits off, while a canvas that overrides sorting cuts off only the
// raycast one.
TEST_F(TapTest, CanvasGroupsCombineUpTheHierarchy) {
    // An outer group on the panel, an inner one on the button's holder.
    struct Case {
        const char* name;
        // Values given to the panel's group; with outerEnabled false the other two have no effect.
        bool outerInteractable, outerBlocks, outerEnabled;
        // The inner group forbids nothing itself. It matters only by ignoring its parents, and
        // only while it is enabled.
        bool innerIgnoresParents, innerEnabled;
        bool overrideCanvasBetween;  // the holder carries a canvas that overrides sorting
        bool tappable;
    };
    const Case cases[] = {
        {"outer forbids interaction", false, true, true, false, true, false, false},
        {"outer lets touches through", true, false, true, false, true, false, false},
        {"inner ignores the outer's interaction", false, true, true, true, true, false, true},
        {"inner ignores the outer's raycasts", true, false, true, true, true, false, true},
        {"a disabled inner group ignores nothing", false, true, true, true, false, false, false},
        {"a disabled outer group has no effect", false, false, false, false, true, false, true},
        {"raycasts stop at an overriding canvas", true, false, true, false, true, true, true},
        {"interaction does not stop there", false, true, true, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartWorld();
        AddEventSystem();
        Canvas& canvas = MakeCanvas("Canvas", 0);
        GameObject& panel = GameObject::CreateUI("Panel", &canvas.transform());
        auto& outer = panel.AddComponent<CanvasGroup>();
        outer.interactable = c.outerInteractable;
        outer.blocksRaycasts = c.outerBlocks;
        outer.SetEnabled(c.outerEnabled);
        GameObject& holder = GameObject::CreateUI("Holder", &panel.transform());
        auto& inner = holder.AddComponent<CanvasGroup>();
        inner.ignoreParentGroups = c.innerIgnoresParents;
        inner.SetEnabled(c.innerEnabled);
        // The canvas shares the holder with the inner group, so it stands between the button and
        // the outer group. With outerBlocks false the button is then tappable, with
        // outerInteractable false it is not.
        if (c.overrideCanvasBetween)
            holder.AddComponent<Canvas>().overrideSorting = true;
        Button& button = MakeButton("Button", holder.transform());
        clicks = 0;
        EXPECT_EQ(Tap(button.gameObject()), c.tappable) << WhyNotTappable(button.gameObject());
        EXPECT_EQ(clicks, c.tappable ? 1 : 0);
    }
}

// MakeButton adds its counting listener before the throwing one, so clicks is 1. The exception
// stays inside the event: Tap still returns true and the log names the button's object.
TEST_F(TapTest, AFailingListenerIsLoggedAndGoesNoFurther) {
    Button& button = MakeButton("Button", MakeCanvas("Canvas", 0).transform());
    button.onClick.AddListener([] { throw std::runtime_error("boom"); });
    EXPECT_TRUE(Tap(button.gameObject()));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log().Contains("event handler on \"Button\" failed: boom"));
}

// The label has no button of its own; the tap is handled by the button on its parent, and Tap
// counts that as a success for the label.
TEST_F(TapTest, ATapOnALabelReachesItsButton) {
    Canvas& canvas = MakeCanvas("Canvas", 0);
    Button& button = MakeButton("Button", canvas.transform());
    EXPECT_TRUE(Tap(button.transform().Find("Label")->gameObject()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(TapTest, APressSelectsTheWidgetAndHoldsItUntilReleased) {
    Canvas& canvas = MakeCanvas("Canvas", 0);
    Button& button = MakeButton("Hold", canvas.transform());
    Image& plain = MakeImage("Plain", canvas.transform(), false);
    EventSystem& system = *EventSystem::current();

    // Unlike Tap, this keeps the pointer down until Release, so the held state can be checked over
    // several frames.
    PointerGesture press = PointerGesture::Press(button.gameObject());
    EXPECT_TRUE(press.pressed());
    RunFrames(5);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(system.currentSelectedGameObject(), &button.gameObject());
    // The click comes with the release, which returns true only when it leads to one.
    EXPECT_TRUE(press.Release());
    EXPECT_FALSE(press.Release()) << "a second release does nothing";
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(clicks, 1);

    // Something covers the button between press and release: no click.
    PointerGesture covered = PointerGesture::Press(button.gameObject());
    // Order 5 puts this canvas above the button's 0 while the press is still held.
    Canvas& top = MakeCanvas("Top", 5);
    Stretch(MakeImage("Shield", top.transform(), true).gameObject());
    EXPECT_FALSE(covered.Release());
    EXPECT_EQ(clicks, 1);
    // Out of the way again, or the taps below would land on the shield.
    top.gameObject().SetActive(false);

    // A press on something that is not a selectable clears the selection; a disabled button takes
    // the press but is neither selected nor clicked.
    Tap(plain.gameObject());
    EXPECT_EQ(system.currentSelectedGameObject(), nullptr);
    button.interactable = false;
    EXPECT_FALSE(Tap(button.gameObject()));
    EXPECT_EQ(system.currentSelectedGameObject(), nullptr);
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Disabled);
}

// The current system is the one enabled longest. Switching the first off and on again puts it
// behind the second, and it takes over only when the second is destroyed.
TEST_F(TapTest, TheFirstEnabledEventSystemIsCurrent) {
    EventSystem* first = EventSystem::current();
    auto& second = GameObject::Create("Second").AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::current(), first);
    first->gameObject().SetActive(false);
    EXPECT_EQ(EventSystem::current(), &second);
    first->gameObject().SetActive(true);
    EXPECT_EQ(EventSystem::current(), &second);
    world().DestroyImmediate(second.gameObject());
    EXPECT_EQ(EventSystem::current(), first);
}

// A stretched panel shows the size of its root canvas: the screen size divided by the scale
// factor.
TEST_F(TapTest, RootCanvasesTakeTheScreenSize) {
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_EQ(Screen::safeArea(), UI::Rect(0, 0, 1080, 1920));
    Canvas& canvas = MakeCanvas("Canvas", 0);
    GameObject& panel = GameObject::CreateUI("Panel", &canvas.transform());
    Stretch(panel);
    EXPECT_EQ(Rect(panel).rectSize(), Vector2(1080, 1920));

    Screen::SetResolution(2400, 1080);
    Screen::SetSafeArea({80, 0, 2240, 1080});
    canvas.scaleFactor = 2;
    RunFrames(1);
    // 2400 / 2 = 1200 and 1080 / 2 = 540.
    EXPECT_EQ(Rect(panel).rectSize(), Vector2(1200, 540));
    EXPECT_EQ(Screen::currentResolution(), (Resolution{2400, 1080, 60}));
    // The safe area starts at 80 and is 2240 wide, so it ends at 2320, 80 short of the right edge.
    EXPECT_EQ(Screen::safeArea().xMax(), 2320);
}

}  // namespace
}  // namespace Engine::UI
