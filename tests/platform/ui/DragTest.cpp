/*
 * Presses, drags and releases a pointer on widgets and checks which events they get and how far a
 * scroll view moves. The fixture builds the canvas, list and button, and its listeners record
 * clicks and scroll positions. Gestures act at once, between frames, while the change report and
 * the glide of a released list need frames to run. A test that wants either must therefore call
 * RunFrames after the gesture.
 */
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/ScrollRect.h"
#include "tests/platform/ui/UiTest.h"

namespace Engine::UI {
namespace {

// A canvas with a 400 x 400 scroll view whose content is a 1200-unit-tall list, top-aligned, holding
// one button.
class DragTest : public Testing::UiTest {
protected:
    DragTest() {
        Canvas& canvas = MakeCanvas("Canvas", 0);
        scroll = &MakeWidget<ScrollRect>("Scroll", canvas.transform());
        Rect(scroll->gameObject()).sizeDelta = {400, 400};
        GameObject& list = GameObject::CreateUI("Content", &scroll->transform());
        RectTransform& rect = Rect(list);
        // The anchors span the top edge of the view, so a width of 0 in sizeDelta means as wide as
        // the view. With the pivot at the top, anchoredPosition.y is how far the list has been
        // scrolled up, from 0 to 1200 - 400 = 800.
        rect.anchorMin = {0, 1};
        rect.anchorMax = {1, 1};
        rect.pivot = {0.5f, 1};
        rect.sizeDelta = {0, 1200};
        rect.anchoredPosition = Vector2::zero;
        scroll->content = &rect;
        item = &MakeWidget<Button>("Item", list.transform());
        item->onClick.AddListener([this] { ++clicks; });
        scroll->onValueChanged.AddListener([this](Vector2 p) { positions.push_back(p); });
        // This first frame must not report a scroll change, because a test below expects positions
        // to be empty until its own drag is reported.
        RunFrames(1);
    }

    ScrollRect* scroll = nullptr;
    Button* item = nullptr;
    int clicks = 0;
    // Normalized positions in the order in which onValueChanged reported them.
    std::vector<Vector2> positions;
};

TEST_F(DragTest, DragSurfaceGetsTheWholeGestureWithDeltas) {
    // The surface goes under the canvas, beside the scroll view and not inside it, so no list
    // takes over its drag.
    auto& surface =
        MakeWidget<EventTrigger>("Surface", scroll->transform().parent()->gameObject().transform());
    std::vector<std::string> events;
    // Builds a listener that writes the event's name, x position and x delta, cut to whole
    // numbers. The list is captured by reference and the name by value, since the listener
    // outlives this call.
    auto note = [&](const char* name) {
        return [&events, name](PointerEventData& e) {
            events.push_back(std::string(name) + " " + std::to_string(static_cast<int>(e.position.x)) + "," +
                             std::to_string(static_cast<int>(e.delta.x)));
        };
    };
    surface.onPointerDown.AddListener(note("down"));
    surface.onBeginDrag.AddListener(note("begin"));
    surface.onDrag.AddListener(note("drag"));
    surface.onEndDrag.AddListener(note("end"));
    surface.onPointerUp.AddListener(note("up"));
    surface.onPointerClick.AddListener(note("click"));

    PointerGesture gesture = PointerGesture::Press(surface.gameObject(), Vector2(100, 500));
    // The first move sends both begin and drag, with the same delta of 10: 100 + 10 = 110. The
    // second one sends drag alone, to 106.
    EXPECT_TRUE(gesture.Drag({10, 0}));
    RunFrames(1);  // a drag may span frames
    EXPECT_TRUE(gesture.Drag({-4, 0}));
    gesture.Release();
    // Pressed and dragged by the same object: the release still clicks it.
    EXPECT_EQ(events, (std::vector<std::string>{"down 100,0", "begin 110,10", "drag 110,10", "drag 106,-4",
                                                "up 106,0", "click 106,0", "end 106,0"}));
}

TEST_F(DragTest, DraggingAListItemScrollsTheListAndDoesNotClickTheItem) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // the top
    // The offsets add up to 100 units upwards, and 1 - 100 / 800 = 0.875. The list takes over the
    // drag, so the item loses its press and gets no click.
    EXPECT_TRUE(Drag(item->gameObject(), {{0, 60}, {0, 40}}));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(item->IsPressed());
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.875f);  // 100 of the 800 hidden units
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);     // the content fits across: no move
    EXPECT_TRUE(positions.empty()) << "the change is reported in the late update";
    RunFrames(2);
    // Two frames passed but there is one report, so a position that stays the same is not reported
    // again.
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_FLOAT_EQ(positions[0].y, 0.875f);

    // The content stops at its bottom edge.
    Drag(item->gameObject(), {{0, 5000}});
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);

    // Setting the position moves the content; a tap on the item still clicks it.
    scroll->SetVerticalNormalizedPosition(0.5f);
    // Half of the 800 hidden units.
    EXPECT_FLOAT_EQ(Rect(scroll->content.Get()->gameObject()).anchoredPosition.y, 400);
    EXPECT_TRUE(Tap(item->gameObject()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(DragTest, ReleasedListGlidesUntilStopped) {
    PointerGesture gesture = PointerGesture::Press(item->gameObject());
    gesture.Drag({0, 30});
    RunFrames(1);  // the late update measures the speed of the drag
    // The order matters: the glide starts from the speed measured during the drag, so a frame must
    // run between the drag and the release.
    gesture.Release();
    EXPECT_GT(scroll->velocity.y, 0);
    const float released = scroll->verticalNormalizedPosition();
    RunFrames(3);
    const float glided = scroll->verticalNormalizedPosition();
    // The content moves on upwards, which lowers the normalized position towards 0, the bottom.
    EXPECT_LT(glided, released);
    scroll->StopMovement();
    RunFrames(3);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), glided);
}

TEST_F(DragTest, BlockedDragDeliversNothing) {
    // This canvas has order 100 against 0 for the list's canvas, and its stretched image covers
    // the item. The gesture cannot reach the item, so Drag returns false.
    Canvas& top = MakeCanvas("Blocker", 100);
    GameObject& layer = GameObject::CreateUI("Layer", &top.transform());
    Stretch(layer);
    layer.AddComponent<Image>();
    EXPECT_FALSE(Drag(item->gameObject(), {{0, 60}}));
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
}

}  // namespace
}  // namespace Engine::UI
