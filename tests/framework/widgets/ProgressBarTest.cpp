/*
 * Drives a ProgressBarUI through its two SetProgress forms and its timed RunProgress, and reads
 * the result from the horizontal scale of the fill and from the label text. The fixture builds a
 * small screen and wires the bar by hand. The tests cover limiting the fill to 0..1, restarting a
 * run midway, and a fill set while the screen is hidden, which is drawn a frame after it shows
 * again.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/widgets/ProgressBarUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "tests/support/WorldTest.h"

namespace {

using Brennic::Ui::ProgressBarUI;

// A screen holding a bar: its frame, the fill inside it and the label.
class ProgressBarTest : public Engine::Testing::WorldTest {
protected:
    // The bar's references are assigned after AddComponent, and two frames then pass so that the
    // tests start from a bar that has already been through its first updates.
    ProgressBarTest() {
        screen = &Engine::GameObject::CreateUI("Screen");
        Engine::GameObject& frame = Engine::GameObject::CreateUI("Bar", &screen->transform());
        Engine::GameObject& fill = Engine::GameObject::CreateUI("Fill", &frame.transform());
        label = &Engine::GameObject::CreateUI("Label", &frame.transform()).AddComponent<Engine::UI::Text>();
        bar = &frame.AddComponent<ProgressBarUI>();
        bar->barParent = static_cast<Engine::RectTransform*>(&frame.transform());
        bar->barFill = static_cast<Engine::RectTransform*>(&fill.transform());
        bar->progressText = label;
        RunFrames(2);
    }

    // The fill is a scale, not a width: 0.25 means a quarter of the bar.
    float Fill() const { return bar->barFill->localScale.x; }

    Engine::GameObject* screen = nullptr;
    ProgressBarUI* bar = nullptr;
    Engine::UI::Text* label = nullptr;
};

TEST_F(ProgressBarTest, BothFormsFillTheBarAndLabelIt) {
    struct Case {
        int current;
        int total;
        float fill;
        std::string label;
    };
    const std::vector<Case> counts = {
        {2, 8, 0.25f, "2/8"}, {7, 5, 1, "7/5"},  // above the total: full
        {3, 0, 1, "3/0"},                        // no total: full
        {0, 0, 0, "0/0"},                        // nothing of nothing: empty, not a broken number
        {-2, 4, 0, "-2/4"},
    };
    for (const Case& c : counts) {
        SCOPED_TRACE(c.label);
        bar->SetProgress(c.current, c.total);
        EXPECT_FLOAT_EQ(Fill(), c.fill);
        // Progress may stretch the fill along x only; a change in y would alter its height.
        EXPECT_FLOAT_EQ(bar->barFill->localScale.y, 1);
        EXPECT_EQ(label->text, c.label);
    }

    struct Fraction {
        float progress;
        float fill;
        std::string label;
    };
    const std::vector<Fraction> fractions = {
        {0.5f, 0.5f, "50.00 %"},
        {1.5f, 1, "150.00 %"},
        {-0.2f, 0, "-20.00 %"},
    };
    for (const Fraction& c : fractions) {
        SCOPED_TRACE(c.label);
        bar->SetProgress(c.progress);
        EXPECT_FLOAT_EQ(Fill(), c.fill);
        // The stored progress is the limited value, while the label prints the one passed in: 1.5
        // is kept as 1 but reads "150.00 %".
        EXPECT_FLOAT_EQ(bar->currentProgress, c.fill);
        EXPECT_EQ(label->text, c.label);
    }

    // A bar without a label only fills.
    bar->progressText = nullptr;
    // The label keeps the text of the last fraction row, which shows that the old label is no
    // longer written to.
    bar->SetProgress(1, 4);
    EXPECT_FLOAT_EQ(Fill(), 0.25f);
    EXPECT_EQ(label->text, "-20.00 %");
}

TEST_F(ProgressBarTest, ASecondRunStartsWhereTheFirstStoppedAndKeepsTheLabel) {
    bar->SetProgress(0, 10);
    // The run moves the fill towards 1 without touching the label, which still reads "0/10" at the
    // end.
    bar->RunProgress(1);
    RunFrames(3);  // 0.1 s of 0.2 s
    const float stopped = Fill();
    EXPECT_GT(stopped, 0.1f);
    EXPECT_LT(stopped, 1);
    bar->RunProgress(0);
    // Read before another frame runs: starting the second run must not make the fill jump to 1 or
    // 0.
    EXPECT_FLOAT_EQ(Fill(), stopped);
    RunFrames(1);
    EXPECT_LT(Fill(), stopped);
    // Ten frames of a thirtieth of a second exceed the 0.2 s run, so the fill has to be exactly at
    // its target.
    RunFrames(10);
    EXPECT_FLOAT_EQ(Fill(), 0);
    EXPECT_EQ(label->text, "0/10");
}

TEST_F(ProgressBarTest, AFillSetWhileHiddenIsDrawnOneFrameAfterShowing) {
    screen->SetActive(false);
    bar->SetProgress(3, 4);
    EXPECT_TRUE(bar->needRefreshOnEnable);
    // Something redrew the fill while the bar was away (a stale layout, an older value).
    bar->barFill->localScale.x = 0.1f;
    screen->SetActive(true);
    // Activation alone does not redraw. The stale 0.1 stays until a frame has run, then 3/4 gives
    // 0.75 and the flag is cleared.
    EXPECT_FLOAT_EQ(Fill(), 0.1f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Fill(), 0.75f);
    EXPECT_FALSE(bar->needRefreshOnEnable);

    // Set while shown: no redraw is owed.
    bar->SetProgress(1, 4);
    EXPECT_FALSE(bar->needRefreshOnEnable);
}

}  // namespace
