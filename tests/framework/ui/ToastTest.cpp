#include <string>

#include <gtest/gtest.h>

#include "framework/ui/ToastMessageController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tests/support/WorldTest.h"

namespace {

using Brennic::Ui::ToastMessageController;

// The HUD's toast: a canvas that stays active, holding the frame with its group and label.
class ToastTest : public Engine::Testing::WorldTest {
protected:
    ToastTest() {
        Engine::GameObject& hud = Engine::GameObject::CreateUI("Hud");
        hud.AddComponent<Engine::UI::Canvas>();
        frame = &Engine::GameObject::CreateUI("Frame", &hud.transform());
        group = &frame->AddComponent<Engine::UI::CanvasGroup>();
        label = &Engine::GameObject::CreateUI("Label", &frame->transform()).AddComponent<Engine::UI::Text>();
        frame->SetActive(false);
        toast = &hud.AddComponent<ToastMessageController>();
        toast->canvasGroup = group;
        toast->textMessage = label;
        toast->borderFrame = static_cast<Engine::RectTransform*>(&frame->transform());
    }

    // Frames of 1/30 s.
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 30 + 0.5)); }

    Engine::GameObject* frame = nullptr;
    Engine::UI::CanvasGroup* group = nullptr;
    Engine::UI::Text* label = nullptr;
    ToastMessageController* toast = nullptr;
};

TEST_F(ToastTest, AToastFadesInHoldsAndFadesOutInOnePointSixSecondsOfRealTime) {
    for (float timeScale : {1.0f, 0.0f, 2.0f}) {
        SCOPED_TRACE(timeScale);
        world().time().timeScale = timeScale;
        toast->PopupToastMessage("STRING_COMING_SOON text");
        EXPECT_EQ(label->text, "STRING_COMING_SOON text");
        EXPECT_TRUE(frame->activeSelf());
        EXPECT_FLOAT_EQ(group->alpha, 0);
        RunSeconds(0.15);
        EXPECT_GT(group->alpha, 0.2f);
        EXPECT_LT(group->alpha, 0.8f);
        RunSeconds(0.25);
        EXPECT_FLOAT_EQ(group->alpha, 1);
        RunSeconds(1.0);  // 1.4 s: fading out
        EXPECT_LT(group->alpha, 1);
        EXPECT_TRUE(frame->activeSelf());
        RunSeconds(0.3);  // 1.7 s
        EXPECT_FALSE(frame->activeSelf());
        EXPECT_FLOAT_EQ(group->alpha, 0);
        RunSeconds(0.5);
    }
}

TEST_F(ToastTest, ANewToastRestartsWithItsTextAndItsOwnFullTime) {
    toast->PopupToastMessage("first");
    RunSeconds(0.8);
    ASSERT_FLOAT_EQ(group->alpha, 1);
    toast->PopupToastMessage("second");
    EXPECT_EQ(label->text, "second");
    EXPECT_FLOAT_EQ(group->alpha, 0);
    RunSeconds(0.6);  // 1.4 s: the first toast would be fading out now
    EXPECT_FLOAT_EQ(group->alpha, 1);
    RunSeconds(0.6);  // 2.0 s: past the first toast's end, 1.2 s into the second
    EXPECT_TRUE(frame->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 1);
    RunSeconds(0.6);  // 2.6 s: 1.8 s after the second began
    EXPECT_FALSE(frame->activeSelf());

    // A new toast during the fade-out also starts over.
    toast->PopupToastMessage("third");
    RunSeconds(1.4);
    EXPECT_LT(group->alpha, 1);
    toast->PopupToastMessage("fourth");
    EXPECT_FLOAT_EQ(group->alpha, 0);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

}  // namespace
