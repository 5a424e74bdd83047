/*
 * Checks that the widget shortcuts write to the right property of a canvas group, rect transform,
 * image or scroll view, and stop when the widget is gone. As in the other tween tests, a tween is
 * made, frames of a quarter second run, and the property is read back from the widget. Switching
 * the time scale between 0 and 1 separates the real-time fade from the tweens on scaled time.
 */
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/ui/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "tests/support/WorldTest.h"

namespace Engine {
namespace {

class UiTweenTest : public Testing::WorldTest {
protected:
    UiTweenTest() { clock().SetStep(0.25); }
};

TEST_F(UiTweenTest, WidgetShortcutsDriveTheirValues) {
    GameObject& panel = GameObject::CreateUI("panel");
    // The downcast relies on CreateUI giving the object a RectTransform.
    auto& rect = static_cast<RectTransform&>(panel.transform());
    auto& group = panel.AddComponent<UI::CanvasGroup>();
    auto& image = panel.AddComponent<UI::Image>();
    group.alpha = 0;
    rect.anchoredPosition = Vector2(0, -1920);
    image.SetFillAmount(1);
    Tweens::Fade(group, 1, 1).SetEase(Ease::InOutQuad).SetUpdate(true);
    Tweens::AnchorPos(rect, Vector2::zero, 1).SetEase(Ease::Linear);
    Tweens::SizeDelta(rect, Vector2(300, 100), 1).SetEase(Ease::Linear);
    Tweens::FillAmount(image, 0.5f, 1).SetEase(Ease::Linear);
    // The cast names the base class, so this is a fade of the image as a graphic, not of the
    // canvas group on the same object.
    Tweens::Fade(static_cast<UI::Graphic&>(image), 0, 1).SetEase(Ease::Linear);
    world().time().timeScale = 0;  // only the real-time fade runs
    RunFrames(2);
    EXPECT_FLOAT_EQ(group.alpha, 0.5f);
    EXPECT_EQ(rect.anchoredPosition, Vector2(0, -1920));
    world().time().timeScale = 1;
    RunFrames(1);
    // The fade has now run for 0.75 s, and InOutQuad gives 0.875 there.
    EXPECT_FLOAT_EQ(group.alpha, 0.875f);
    // The other tweens have had one frame, a quarter of their way: -1920 * 0.75 = -1440, and the
    // fill amount is 1 - 0.25 * 0.5 = 0.875.
    EXPECT_EQ(rect.anchoredPosition, Vector2(0, -1440));
    EXPECT_EQ(rect.sizeDelta, Vector2(150, 100));
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.875f);
    EXPECT_FLOAT_EQ(image.color.a, 0.75f);
    // The fade changes alpha alone and leaves the colour channels as they were.
    EXPECT_FLOAT_EQ(image.color.r, 1);
    RunFrames(3);
    EXPECT_EQ(rect.anchoredPosition, Vector2::zero);
    EXPECT_FLOAT_EQ(group.alpha, 1);
}

TEST_F(UiTweenTest, FadeDiesWithItsWidget) {
    GameObject& panel = GameObject::CreateUI("panel");
    auto& group = panel.AddComponent<UI::CanvasGroup>();
    bool completed = false;
    Tween fade = Tweens::Fade(group, 0, 1).OnComplete([&] { completed = true; });
    RunFrames(1);
    // The group is gone as soon as this returns, so the reference must not be used below, and the
    // tween has to end without completing.
    world().DestroyImmediate(panel);
    RunFrames(5);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(UiTweenTest, ScrollPositionGlides) {
    GameObject& view = GameObject::CreateUI("view");
    static_cast<RectTransform&>(view.transform()).sizeDelta = Vector2(100, 100);
    GameObject& content = GameObject::CreateUI("content", &view.transform());
    auto& contentRect = static_cast<RectTransform&>(content.transform());
    contentRect.sizeDelta = Vector2(100, 500);
    auto& scroll = view.AddComponent<UI::ScrollRect>();
    scroll.content = &contentRect;
    // With a view of 100 and content of 500 units, 400 are hidden vertically. Position 1 is the
    // top and 0 the bottom.
    scroll.horizontal = false;
    scroll.SetVerticalNormalizedPosition(1);
    // The later numbers assume a start at the top, so the test stops here if that fails.
    ASSERT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-4f);
    Tweens::VerticalNormalizedPos(scroll, 0, 1).SetEase(Ease::Linear);
    RunFrames(2);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.5f, 1e-4f);
    RunFrames(2);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0, 1e-4f);
    // This tween sets both axes. Its vertical part goes from 0 to 1 in half a second, so one frame
    // brings it to the middle.
    Tweens::NormalizedPos(scroll, Vector2(0, 1), 0.5f).SetEase(Ease::Linear);
    RunFrames(1);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace Engine
