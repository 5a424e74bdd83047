/*
 * Feeds key and touch changes into the world's InputDevice and checks what Input reports frame by
 * frame. Injected changes wait in the device until the next frame takes them up, and changes that
 * would collide on one key or finger are spread over several frames. The tests therefore queue
 * their changes first, then run frames and compare the recorded states.
 */
#include <vector>

#include "platform/ui/Input.h"
#include "platform/ui/InputDevice.h"
#include "tests/support/WorldTest.h"

namespace Engine::UI {
namespace {

using InputTest = Testing::WorldTest;

// Records, in its Update, what Input says about the back key in each frame.
struct BackKeyProbe : Component {
    // One entry per frame in both lists, so an index is a frame number counted from the last
    // clear.
    std::vector<bool> down;
    std::vector<bool> held;
    void Update() override {
        down.push_back(Input::GetKeyDown(KeyCode::Escape));
        held.push_back(Input::GetKey(KeyCode::Escape));
    }
};

TEST_F(InputTest, BackKeyIsDownForExactlyOneFrame) {
    auto& probe = GameObject::Create("probe").AddComponent<BackKeyProbe>();
    auto& device = world().Get<InputDevice>();
    // A frame before the press gives the leading false in both lists.
    RunFrames(1);
    device.PressKey(KeyCode::Escape);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "an injected press waits for the next frame";
    RunFrames(3);
    EXPECT_EQ(probe.down, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(probe.held, (std::vector<bool>{false, true, false, false}));

    // Two presses in a row are two frames with the key down, with a frame up between them.
    probe.down.clear();
    // Both presses are queued before a frame runs. Without the frame up between them, the second
    // would not show as a new press.
    device.PressKey(KeyCode::Escape);
    device.PressKey(KeyCode::Escape);
    RunFrames(5);
    EXPECT_EQ(probe.down, (std::vector<bool>{true, false, true, false, false}));
}

TEST_F(InputTest, HeldKeysStayDownUntilReleased) {
    auto& device = world().Get<InputDevice>();
    device.HoldKey(KeyCode::LeftControl);
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftControl));
    // A press made while another key is held: the two keys keep separate states.
    device.PressKey(KeyCode::D);
    RunFrames(1);
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftControl));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::D));
    device.ReleaseKey(KeyCode::LeftControl);
    RunFrames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftControl));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftControl));
    // D was pressed, not held, so it goes up by itself one frame after it went down.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::D));
    RunFrames(1);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::LeftControl));
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesOneFrameEach) {
    auto& device = world().Get<InputDevice>();
    // The three changes of finger 3 take one frame each. The start of finger 7 does not wait for
    // them and arrives in the first frame, so two touches are counted from the start.
    device.BeginTouch(3, {10, 20});
    device.MoveTouch(3, {15, 20});
    device.EndTouch(3);
    device.BeginTouch(7, {100, 100});
    std::vector<TouchPhase> phases;
    std::vector<int> counts;
    for (int frame = 0; frame < 5; ++frame) {
        RunFrames(1);
        counts.push_back(Input::touchCount());
        // Canceled stands for a frame without touches, so that GetTouch is not called with an
        // index past the end.
        phases.push_back(Input::touchCount() > 0 ? Input::GetTouch(0).phase : TouchPhase::Canceled);
    }
    // An ended touch still counts in the frame that reports its end. After that finger 7 moves up
    // to index 0, where it has not moved since it began.
    EXPECT_EQ(counts, (std::vector<int>{2, 2, 2, 1, 1}));
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended,
                                               TouchPhase::Stationary, TouchPhase::Stationary}));
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);

    device.MoveTouch(7, {90, 130});
    RunFrames(1);
    // The delta is the new position less the old one: 90 - 100 = -10 and 130 - 100 = 30.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(-10, 30));

    // Changes of fingers that are not down are skipped with a warning; asking past the end is an error.
    device.EndTouch(42);
    RunFrames(1);
    EXPECT_TRUE(log().Contains("touch 42 changed while it was not down"));
    // The one touch that is down has finger 7, so the 0 comes from an empty touch returned for the
    // bad index.
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);
    EXPECT_TRUE(log().Contains("no such touch"));
}

}  // namespace
}  // namespace Engine::UI
