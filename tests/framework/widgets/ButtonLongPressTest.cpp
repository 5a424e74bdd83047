/*
 * Presses a long-press button through the pointer system and records what it fires and when. The
 * fixture's listeners append to `events`, and Hold plays one whole press, counting frames so that
 * a hold can be matched with its moment in that press. A press ends up as either holds or a click,
 * never both, in the cases run here.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/widgets/ButtonLongPress.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerGesture.h"
#include "tests/support/WorldTest.h"

namespace {

using Brennic::Ui::Helper::ButtonLongPress;

// A canvas with one long-press button that records when it fired, in seconds of the press.
class ButtonLongPressTest : public Engine::Testing::WorldTest {
protected:
    ButtonLongPressTest() {
        Engine::GameObject::Create("EventSystem").AddComponent<Engine::UI::EventSystem>();
        Engine::GameObject& canvas = Engine::GameObject::CreateUI("Canvas");
        canvas.AddComponent<Engine::UI::Canvas>();
        object = &Engine::GameObject::CreateUI("Button", &canvas.transform());
        object->AddComponent<Engine::UI::Image>();
        button = &object->AddComponent<ButtonLongPress>();
        button->OnClick().AddListener([this] { events.push_back("click"); });
        // Stamps the hold with the frame counter that Hold advances, so "hold@15" means it fired
        // during the 15th frame of the press.
        button->OnHold().AddListener([this] { events.push_back("hold@" + std::to_string(frames)); });
        RunFrames(1);
    }

    // Presses, keeps the finger down for `frameCount` frames of 1/30 s and lifts it.
    void Hold(int frameCount) {
        // Clears the last press, so a test sees the events of the latest Hold alone.
        events.clear();
        auto gesture = Engine::UI::PointerGesture::Press(*object);
        ASSERT_TRUE(gesture.pressed());
        for (frames = 1; frames <= frameCount; ++frames)
            RunFrames(1);
        gesture.Release();
    }

    Engine::GameObject* object = nullptr;
    ButtonLongPress* button = nullptr;
    std::vector<std::string> events;
    // Counts from 1 within a press and is set before the frame runs, so listeners see the number
    // of the current frame.
    int frames = 0;
};

// A fourth hold would be due at 1.25 s, or 37.5 frames, so a press of 36 frames gives exactly
// three.
TEST_F(ButtonLongPressTest, RepeatingHoldFiresEveryQuarterSecondAfterTheFirstHalfAndNoClick) {
    button->intervalHolding = true;
    Hold(36);  // 1.2 s
    // 0.5 s, 0.75 s and 1.0 s are frames 15, 22.5 and 30; a hold fires on the first frame at or past.
    ASSERT_EQ(events.size(), 3u);
    for (size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ(events[i].substr(0, 5), "hold@");
    const int first = std::stoi(events[0].substr(5));
    EXPECT_GE(first, 15);
    EXPECT_LE(first, 16);
    // The ideal gap is 7.5 frames, but holds fire on whole frames, so one frame either way is
    // allowed.
    EXPECT_NEAR(std::stoi(events[1].substr(5)) - first, 7.5, 1);
    EXPECT_NEAR(std::stoi(events[2].substr(5)) - first, 15, 1);

    Hold(9);  // 0.3 s
    EXPECT_EQ(events, std::vector<std::string>{"click"});
}

// Repeating is off by default. The second long press shows that the hold is armed again, and the
// press of 3 frames (0.1 s) ends as a click.
TEST_F(ButtonLongPressTest, WithoutRepeatAPressHoldsOnceAndTheNextPressStartsAgain) {
    Hold(36);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].substr(0, 5), "hold@");
    Hold(36);
    EXPECT_EQ(events.size(), 1u);
    Hold(3);
    EXPECT_EQ(events, std::vector<std::string>{"click"});
}

TEST_F(ButtonLongPressTest, AButtonThatIsNotInteractableNeitherHoldsNorClicks) {
    button->interactable = false;
    events.clear();
    // Presses directly because Hold asserts that the press took, which is not the point here. 30
    // frames make 1 s, twice the hold time.
    auto gesture = Engine::UI::PointerGesture::Press(*object);
    RunFrames(30);
    gesture.Release();
    EXPECT_TRUE(events.empty());
}

// A negative required time becomes 0, and the bonus is kept between 0 and the required time. The
// first case also shows that the bonus is measured against the corrected value: -1 becomes 0,
// which pulls 0.25 down to 0.
TEST_F(ButtonLongPressTest, AuthoredTimesAreKeptInRangeWhenTheButtonWakes) {
    struct Case {
        float required;
        float bonus;
        float keptRequired;
        float keptBonus;
    };
    for (const Case& c :
         std::vector<Case>{{-1, 0.25f, 0, 0}, {0.5f, 0.9f, 0.5f, 0.5f}, {0.5f, -0.1f, 0.5f, 0}}) {
        // The values are set in the template so that they are in place when the copy wakes, which
        // is when they are brought into range.
        auto authored = Engine::MakeUITemplate("Other", [c](Engine::GameObject& root) {
            auto& made = root.AddComponent<ButtonLongPress>();
            made.holdTimeRequired = c.required;
            made.intervalBonusTime = c.bonus;
        });
        auto& made = *Engine::Instantiate(authored).GetComponent<ButtonLongPress>();
        EXPECT_FLOAT_EQ(made.holdTimeRequired, c.keptRequired);
        EXPECT_FLOAT_EQ(made.intervalBonusTime, c.keptBonus);
    }
}

}  // namespace
