/*
 * Covers several small widgets and helpers: shortening of numbers, anchors that follow the safe
 * area, scrolling to a position, info buttons that open a help popup, and the touch effect. The
 * number test needs no world, while the others share an empty fixture on top of ScreenTest and
 * build the objects they need. Tests that depend on time step the frames themselves, so their
 * expectations rest on how many frames have run.
 */
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/scenes/Global.h"
#include "framework/sound/AudioSourcePool.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/FrameworkResources.h"
#include "framework/ui/InfoScene.h"
#include "framework/widgets/ButtonFeatureInfo.h"
#include "framework/widgets/NumberFormatter.h"
#include "framework/widgets/SafeAreaHelper.h"
#include "framework/widgets/ScrollRectUtil.h"
#include "framework/widgets/TouchScreenEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/media/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputDevice.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "tests/framework/scenes/ScreenTest.h"

namespace Screens::Testing {
namespace {

using Brennic::Ui::NumberFormatter;
using Brennic::Ui::ScrollRectUtil;
using Brennic::Ui::Helper::SafeAreaHelper;

// Shortening starts at 10,000 and moves to the next unit at 10,000 of the current one, so up to
// four digits stay in front of K and M. The division drops the remainder: 25999 gives "25K".
// Negative numbers stay written out, as -25000 does, and B has no larger unit after it, which is
// why the largest 64-bit value still ends in B.
TEST(NumberFormatterTest, CountsAreCutNeverRounded) {
    struct Case {
        std::int64_t number;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0, "0"},
        {9999, "9999"},
        {-25000, "-25000"},
        {10000, "10K"},
        {15000, "15K"},
        {25999, "25K"},
        {9'999'999, "9999K"},
        {10'000'000, "10M"},
        {12'345'678, "12M"},
        {9'999'999'999, "9999M"},
        {10'000'000'000, "10B"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036B"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberFormatter::NumberFormat(c.number), c.text) << c.number;
}

class SmallWidgetsTest : public ScreenTest {};

TEST_F(SmallWidgetsTest, SafeAreaAnchorsFollowTheCutOuts) {
    // The anchors are fractions of this resolution, so it has to be set before a panel is measured
    // against it.
    Engine::UI::Screen::SetResolution(2400, 1080);
    auto panels = Engine::MakeUITemplate("Hud", [](Engine::GameObject& root) {
        auto& top = static_cast<Engine::RectTransform&>(
            Engine::GameObject::CreateUI("Top", &root.transform()).transform());
        root.AddComponent<SafeAreaHelper>().modifiedPanels = {&top};
    });
    struct Case {
        const char* name;
        Engine::UI::Rect area;
        Engine::Vector2 min;
        Engine::Vector2 max;
    };
    // An area is x, y, width and height. With the notch the left anchor is 80 / 2400 and the right
    // one (80 + 2240) / 2400 = 2320 / 2400; the full height gives 0 and 1.
    const std::vector<Case> cases = {
        {"notch on the left", {80, 0, 2240, 1080}, {80.0f / 2400, 0}, {2320.0f / 2400, 1}},
        {"no cut-outs", {0, 0, 2400, 1080}, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before Instantiate, because the helper reads the area when it wakes; set
        // later, the new copy would still have the previous anchors.
        Engine::UI::Screen::SetSafeArea(c.area);
        Engine::GameObject& hud = Engine::Instantiate(panels);  // applied when it wakes
        auto& top = static_cast<Engine::RectTransform&>(*hud.transform().Find("Top"));
        EXPECT_EQ(top.anchorMin, c.min);
        EXPECT_EQ(top.anchorMax, c.max);
        // Undoing stretches the panel over the whole parent again, whatever the area was.
        hud.GetComponent<SafeAreaHelper>()->UnApplySafeArea();
        EXPECT_EQ(top.anchorMin, Engine::Vector2(0, 0));
        EXPECT_EQ(top.anchorMax, Engine::Vector2(1, 1));
    }
}

TEST_F(SmallWidgetsTest, ScrollToJumpsOrGlidesAndStopsTheInertia) {
    Engine::GameObject& view = Engine::GameObject::CreateUI("View");
    auto& viewRect = static_cast<Engine::RectTransform&>(view.transform());
    viewRect.sizeDelta = Engine::Vector2(100, 100);
    Engine::GameObject& content = Engine::GameObject::CreateUI("Content", &view.transform());
    auto& contentRect = static_cast<Engine::RectTransform&>(content.transform());
    // Content larger than the 100 x 100 view leaves 300 units to scroll along both axes; without
    // that room a normalized position would have nothing to move.
    contentRect.sizeDelta = Engine::Vector2(400, 400);
    auto& scroll = view.AddComponent<Engine::UI::ScrollRect>();
    scroll.content = &contentRect;
    scroll.SetNormalizedPosition(Engine::Vector2(1, 0));  // bottom right
    RunFrames(1);

    // Left over speed would go on moving the content and pull it off the requested position, so
    // ScrollTo has to clear it at once.
    scroll.velocity = Engine::Vector2(50, 50);
    // The vertical target comes before the horizontal one: 1, 0 means top left, the corner
    // opposite to the start, reached over half a second.
    ScrollRectUtil::ScrollTo(scroll, 1, 0, 0.5f);
    EXPECT_EQ(scroll.velocity, Engine::Vector2::zero);
    RunFrames(7);  // about a quarter of a second: on the way
    EXPECT_GT(scroll.verticalNormalizedPosition(), 0.05f);
    EXPECT_LT(scroll.verticalNormalizedPosition(), 0.95f);
    // Together with the first seven this makes 16 frames, about 0.53 s, just past the 0.5 s glide.
    RunFrames(9);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-4);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0, 1e-4);

    // A duration of 0 takes effect within the call; no frame runs before the check.
    ScrollRectUtil::ScrollTo(scroll, 0, 1, 0);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0, 1e-4);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 1, 1e-4);
}

TEST_F(SmallWidgetsTest, EachInfoButtonOpensTheHelpPopupWithItsOwnKey) {
    // The popup's resources have to be registered before a button asks for it, and the idle tab
    // gives the screen manager its starting state.
    Brennic::Ui::RegisterFrameworkResources(world());
    StartWithIdleTab();
    auto& quest = Engine::GameObject::CreateUI("QuestInfo").AddComponent<ButtonFeatureInfo>();
    quest.localizedKey = "INFO_QUEST";
    auto& tower = Engine::GameObject::CreateUI("TowerInfo").AddComponent<ButtonFeatureInfo>();
    tower.localizedKey = "INFO_TOWER";
    const std::string key(Brennic::Game::Constant::Global::SceneName::PopupInfo);
    // Two buttons with different keys prove that the text comes from the button pressed and not
    // from the popup's previous use.
    for (ButtonFeatureInfo* button : {&quest, &tower}) {
        button->OnClicked();
        RunUntil([&] { return StackKeys() == std::vector<std::string>{key}; }, 60, "the help popup");
        // No text tables are loaded, so the content shows the key itself.
        EXPECT_EQ(FindByPath(key + "/Canvas/Box/Content")->GetComponent<Engine::UI::Text>()->text,
                  button->localizedKey);
        // Waiting for an empty stack matters: the next round waits for a stack holding just this
        // key, which a popup still closing would satisfy too early.
        manager().Close();
        RunUntil([&] { return StackKeys().empty(); }, 60, "the popup to close");
    }
}

TEST_F(SmallWidgetsTest, OnlyTheFirstTouchOfTheFrameGetsASoundAndABurst) {
    using Brennic::External::SoundManager::SoundManager;
    SoundManager::RegisterResources(world());
    // The touch sound needs a live SoundManager, since `playing` below looks through the sources
    // of its pool.
    Engine::Instantiate(world().resources().LoadTemplate("SoundManager"));
    auto effect = Engine::MakeUITemplate("TouchEffect", [](Engine::GameObject& root) {
        auto& canvas = root.AddComponent<Engine::UI::Canvas>();
        canvas.scaleFactor = 2;
        Engine::GameObject& burst = Engine::GameObject::CreateUI("Burst", &root.transform());
        auto& particle = burst.AddComponent<Engine::ParticleSystem>();
        // With this off, a playing particle system can only have been started by the touch.
        particle.main.playOnAwake = false;
        particle.main.loop = false;
        auto& touch = root.AddComponent<TouchScreenEffect>();
        touch.canvas = &canvas;
        touch.touchScreenParticle = &particle;
    });
    Engine::GameObject& root = Engine::Instantiate(effect);
    auto& particle = *root.transform().Find("Burst")->gameObject().GetComponent<Engine::ParticleSystem>();
    // Counts the sources now playing the touch clip. Empty slots in the pool are skipped, and
    // other sounds do not count.
    auto playing = [&] {
        int count = 0;
        for (const auto& source : SoundManager::Instance()->audioSourcePool->listAudioSource)
            count += source && source->isPlaying() && source->clip->name == "touch_screen";
        return count;
    };
    RunFrames(1);
    auto& input = world().Get<Engine::UI::InputDevice>();
    input.BeginTouch(0, Engine::Vector2(300, 500));
    RunFrames(1);
    EXPECT_TRUE(particle.isPlaying());
    // The screen position is divided by the canvas scale of 2: (300, 500) becomes (150, 250).
    EXPECT_EQ(particle.transform().localPosition, Engine::Vector3(150, 250, 0));
    EXPECT_EQ(playing(), 1);

    // A second finger while the first is down: no new burst.
    particle.Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    input.BeginTouch(1, Engine::Vector2(900, 900));
    RunFrames(1);
    EXPECT_FALSE(particle.isPlaying());
    EXPECT_EQ(particle.transform().localPosition, Engine::Vector3(150, 250, 0));
    // It lives on across a scene load.
    EXPECT_EQ(&root.scene(), &world().persistentScene());
}

}  // namespace
}  // namespace Screens::Testing
