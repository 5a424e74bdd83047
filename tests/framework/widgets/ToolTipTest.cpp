/*
 * Tests the tooltip layer of a HUD: holding a finger on an element with a tip, placing the panels
 * inside a border, listing items in reused cells, reading reward strings and closing with the back
 * key. The fixture builds the whole layer in code and wires the controller to it. Tests either go
 * through the input device, frame by frame, or call the controller directly. Showing takes a few
 * frames, as the panel stays transparent until it has been placed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/widgets/ItemCellView.h"
#include "framework/widgets/ToolTip.h"
#include "framework/widgets/ToolTipController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputDevice.h"
#include "platform/ui/Text.h"
#include "tests/framework/scenes/ScreenTest.h"

namespace Screens::Testing {
namespace {

using Brennic::Ui::ItemCellView;
using Brennic::Ui::ToolTip;
using Brennic::Ui::ToolTipController;

// An item cell that shows what it was given; it knows every item but "UNKNOWN".
class ProbeCell final : public ItemCellView {
public:
    std::string id;
    // Stays -1 until Init accepts an item, which keeps "not set" apart from a count of 0.
    int count = -1;
    // An unknown item hides the cell and leaves id and count as they were, so check activeSelf
    // before relying on those two.
    bool Init(const std::string& itemId, int stack) override {
        if (itemId == "UNKNOWN") {
            gameObject().SetActive(false);
            return false;
        }
        id = itemId;
        count = stack;
        return true;
    }
};

// A HUD canvas with the tooltip layer: the text panel, the item panel whose "Cells" hold the
// template cell and the "not available" mark (always the last child), and the border the panels
// stay inside (centred on 540, 960, 1000 x 1800). A button with a tooltip key and one without.
class ToolTipTest : public ScreenTest {
protected:
    // The cell template has to exist first, because BuildLayer places a copy of it in the item
    // panel.
    ToolTipTest() {
        cellTemplate = Engine::MakeUITemplate("Cell", [](Engine::GameObject& root) {
            root.AddComponent<Engine::UI::Image>();
            root.AddComponent<ProbeCell>();
        });
        auto layer = Engine::MakeUITemplate("Hud", [this](Engine::GameObject& root) { BuildLayer(root); });
        hud = &Engine::Instantiate(layer);
        tooltips = hud->GetComponent<ToolTipController>();
        RunFrames(1);
    }

    // Builds the content of a HUD template and wires the controller to it. It uses canvasScale and
    // cellTemplate, so both have to be set beforehand. The constructor uses it with scale 1, the
    // scale test with 2.
    void BuildLayer(Engine::GameObject& root) {
        root.AddComponent<Engine::UI::Canvas>().scaleFactor = canvasScale;
        auto rect = [](Engine::GameObject& o) -> Engine::RectTransform& {
            return static_cast<Engine::RectTransform&>(o.transform());
        };
        // Both buttons need a Selectable, since Select() looks one up and calls it unchecked. They
        // differ in the ToolTip component, which carries the key.
        Engine::GameObject& button = Engine::GameObject::CreateUI("WithTip", &root.transform());
        button.AddComponent<Engine::UI::Image>();
        button.AddComponent<ToolTip>().LocalizedKey = "TOOLTIP_FLOAT_CUR1";
        Engine::GameObject& plain = Engine::GameObject::CreateUI("WithoutTip", &root.transform());
        plain.AddComponent<Engine::UI::Image>();
        plain.AddComponent<Engine::UI::Button>();

        Engine::GameObject& layerObject = Engine::GameObject::CreateUI("ToolTip", &root.transform());
        layerObject.AddComponent<Engine::UI::CanvasGroup>();
        Engine::GameObject& border = Engine::GameObject::CreateUI("Border", &layerObject.transform());
        rect(border).sizeDelta = Engine::Vector2(1000, 1800);
        // Spans x 40..1040 and y 60..1860 at scale 1; the placement numbers in the tests follow
        // from this.
        border.transform().localPosition = Engine::Vector3(540, 960, 0);
        Engine::GameObject& textPanel = Engine::GameObject::CreateUI("TextPanel", &layerObject.transform());
        rect(textPanel).sizeDelta = Engine::Vector2(400, 200);
        auto& text =
            Engine::GameObject::CreateUI("Text", &textPanel.transform()).AddComponent<Engine::UI::Text>();
        Engine::GameObject& itemPanel = Engine::GameObject::CreateUI("ItemPanel", &layerObject.transform());
        rect(itemPanel).sizeDelta = Engine::Vector2(400, 200);
        Engine::GameObject& cells = Engine::GameObject::CreateUI("Cells", &itemPanel.transform());
        // Added before the mark, so the cell starts as child 0 and the mark as child 1, the order
        // the list has to keep as it grows.
        Engine::GameObject& first = Engine::Instantiate(cellTemplate, &cells.transform());
        Engine::GameObject& unavailable = Engine::GameObject::CreateUI("Unavailable", &cells.transform());
        // The layer starts switched off; a test that finds it active knows the controller did it.
        layerObject.SetActive(false);

        // Sits on the root and not on the layer, because the layer is inactive while no tip shows
        // and the controller still has to follow touches then.
        auto& controller = root.AddComponent<ToolTipController>();
        controller.rootToolTip = &rect(layerObject);
        controller.toolTipPanel = &rect(textPanel);
        controller.toolTipText = &text;
        controller.borderRect = &rect(border);
        controller.toolTipItemPanel = &rect(itemPanel);
        // The cell already in the panel is the first list entry; cellTemplate serves for the
        // further ones.
        controller.templateCell = first.GetComponent<ProbeCell>();
        controller.cellTemplate = cellTemplate;
        controller.unavailablePanel = &unavailable;
    }

    // These helpers search by path on each call and dereference the result unchecked. They reach
    // just the HUD named "Hud", so the scaled one is tested through its own reference.
    Engine::GameObject& Layer() { return *FindByPath("Hud/ToolTip"); }
    Engine::GameObject& TextPanel() { return *FindByPath("Hud/ToolTip/TextPanel"); }
    Engine::GameObject& ItemPanel() { return *FindByPath("Hud/ToolTip/ItemPanel"); }
    Engine::Transform& Cells() { return FindByPath("Hud/ToolTip/ItemPanel/Cells")->transform(); }
    void Select(const char* name) {
        FindByPath(std::string("Hud/") + name)->GetComponent<Engine::UI::Selectable>()->Select();
    }
    Engine::UI::InputDevice& input() { return world().Get<Engine::UI::InputDevice>(); }
    // Throws when the list is shorter than i and gives null for a cell of another type, so tests
    // check the list size first where it may vary.
    ProbeCell* Cell(size_t i) { return dynamic_cast<ProbeCell*>(tooltips->listItems.at(i).Get()); }

    // Frames from the touch until the text panel shows (0 when it did not within `limit`).
    int FramesUntilShown(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            RunFrames(1);
            if (TextPanel().activeInHierarchy())
                return frame;
        }
        return 0;
    }

    float canvasScale = 1;
    Engine::TemplatePtr cellTemplate;
    Engine::GameObject* hud = nullptr;
    ToolTipController* tooltips = nullptr;
};

TEST_F(ToolTipTest, AHoldShowsTheTipAfterTheSameNumberOfFramesAtAnyFrameRate) {
    // The first frame at which the summed fixed steps exceed the threshold.
    int expected = 0;
    // About 0.5 / 0.02 = 25 steps, but whether it takes 25 or 26 depends on how the float sum
    // rounds. Adding up in the same way avoids a fixed number that could be off by one.
    for (float sum = 0; sum <= 0.5f; sum += 0.02f)
        ++expected;
    for (double step : {1.0 / 30, 1.0 / 120, 1.0 / 10}) {
        SCOPED_TRACE(step);
        // The wait counts frames, not seconds: the same count has to come out at all three steps,
        // although at a tenth of a second per frame it lasts about two and a half seconds.
        clock().SetStep(step);
        // A tip left open by the previous round would make FramesUntilShown return 1.
        tooltips->OnToolTipCancel();
        Select("WithTip");
        input().BeginTouch(0, Engine::Vector2(540, 900));
        EXPECT_EQ(FramesUntilShown(60), expected);
        EXPECT_EQ(FindByPath("Hud/ToolTip/TextPanel/Text")->GetComponent<Engine::UI::Text>()->text,
                  "TOOLTIP_FLOAT_CUR1");
        // Lifting the finger ends the hold, so the next round begins with a new touch.
        input().EndTouch(0);
        RunFrames(2);
    }
}

TEST_F(ToolTipTest, AShortTouchOrAnElementWithoutTipShowsNothing) {
    Select("WithTip");
    input().BeginTouch(0, Engine::Vector2(540, 900));
    // Ten frames are well short of the roughly 25 needed. The 40 after the release show that the
    // wait does not run on without the finger.
    RunFrames(10);  // a third of a second
    input().EndTouch(0);
    RunFrames(40);
    EXPECT_FALSE(Layer().activeSelf());

    // Held long on a plain button: nothing, and the timer does not start again while the same
    // finger stays down.
    Select("WithoutTip");
    input().BeginTouch(0, Engine::Vector2(540, 900));
    RunFrames(40);
    EXPECT_FALSE(Layer().activeSelf());
    // The selection now has a tip, but the finger has been down since before, so no new wait
    // begins.
    Select("WithTip");
    RunFrames(40);
    EXPECT_FALSE(Layer().activeSelf());
    input().EndTouch(0);
    RunFrames(1);
    // A new touch starts the wait afresh, and 40 frames are enough for it to end.
    input().BeginTouch(0, Engine::Vector2(540, 900));
    RunFrames(40);
    EXPECT_TRUE(TextPanel().activeInHierarchy());
}

TEST_F(ToolTipTest, PanelsArePlacedInsideTheBorderOnTheThirdFrame) {
    struct Case {
        const char* name;
        Engine::Vector2 touch;
        Engine::Vector2 placed;
    };
    // Border 40..1040 across, top at 1860; the panel, 400 x 200, hangs from its bottom middle.
    const std::vector<Case> cases = {
        {"inside", {540, 900}, {540, 901}},
        {"out on the left", {100, 500}, {240, 501}},
        {"out on the right", {1000, 500}, {840, 501}},
        {"out above", {540, 1800}, {540, 1660}},
        {"out on the left and above", {50, 1859}, {240, 1660}},
    };
    auto& group = *Layer().GetComponent<Engine::UI::CanvasGroup>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tooltips->OnTouchBegin(c.touch);
        // The touch is over before the message is shown, so the controller has to remember the
        // last position.
        tooltips->OnTouchEnd();
        tooltips->ShowToolTipMessage("Ready text");
        // Nothing closes the tip between cases, so from the second case on the alpha has to drop
        // from 1 back to 0. This hides the panel until it is in its new place.
        EXPECT_FLOAT_EQ(group.alpha, 0);
        RunFrames(1);
        EXPECT_FLOAT_EQ(group.alpha, 0);
        RunFrames(1);
        EXPECT_FLOAT_EQ(group.alpha, 1);
        const Engine::Vector3 at = TextPanel().transform().position();
        EXPECT_EQ(Engine::Vector2(at.x, at.y), c.placed);
        // The stored touch position is replaced by the corrected one, which the scale test below
        // also reads.
        EXPECT_EQ(tooltips->touchPosition, c.placed);
    }
    EXPECT_EQ(FindByPath("Hud/ToolTip/TextPanel/Text")->GetComponent<Engine::UI::Text>()->text, "Ready text");
}

TEST_F(ToolTipTest, TheBorderAndPanelSizesFollowTheCanvasScale) {
    // Set before the template is made, since BuildLayer applies it. The HUD from the constructor
    // keeps its scale of 1.
    canvasScale = 2;
    auto layer = Engine::MakeUITemplate("Hud2", [this](Engine::GameObject& root) { BuildLayer(root); });
    ToolTipController& scaled = *Engine::Instantiate(layer).GetComponent<ToolTipController>();
    RunFrames(1);
    // The first HUD still exists; the controller created last is the one Instance() returns.
    EXPECT_EQ(ToolTipController::Instance(), &scaled);
    // Border 2000 wide (-460..1540), panel 800 wide: a touch at -200 is pushed right to -60; with
    // the sizes unscaled it would have gone to 240.
    scaled.OnTouchBegin(Engine::Vector2(-200, 0));
    scaled.ShowToolTipMessage("x");
    RunFrames(2);
    EXPECT_FLOAT_EQ(scaled.touchPosition.x, -60);
}

TEST_F(ToolTipTest, TheItemListGrowsHidesTheRestAndKeepsTheMarkLast) {
    // The panel starts with one cell, so four more have to be made. The last argument tells
    // whether the items are available: false shows the mark, true hides it.
    tooltips->ShowTooltipItem(std::vector<std::string>{"CUR1", "CUR2", "CUR3", "CUR5", "CUR6"},
                              std::vector<int>{1, 2, 3, 5, 6}, false);
    EXPECT_TRUE(ItemPanel().activeInHierarchy());
    ASSERT_EQ(tooltips->listItems.size(), 5u);
    EXPECT_EQ(Cells().childCount(), 6u);
    // New cells have to go in before the mark; simply appended, they would end up behind it.
    EXPECT_EQ(Cells().GetChild(5)->name(), "Unavailable");
    EXPECT_TRUE(FindByPath("Hud/ToolTip/ItemPanel/Cells/Unavailable")->activeSelf());
    EXPECT_EQ(Cell(4)->id, "CUR6");
    EXPECT_EQ(Cell(4)->count, 6);

    // Fewer items do not shrink the list. Cells 3 and 4 are only hidden, ready for a longer list.
    tooltips->ShowTooltipItem(std::vector<std::string>{"CUR8", "CUR9", "CUR10"}, std::vector<int>{8}, true);
    EXPECT_EQ(tooltips->listItems.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(Cell(i)->gameObject().activeSelf(), i < 3) << i;
    // The list of counts may be shorter than the list of items: the single 8 belongs to CUR8.
    EXPECT_EQ(Cell(0)->count, 8);
    EXPECT_EQ(Cell(2)->count, 0);  // no count given for it
    EXPECT_FALSE(FindByPath("Hud/ToolTip/ItemPanel/Cells/Unavailable")->activeSelf());
}

TEST_F(ToolTipTest, ARewardStringSkipsEntriesItCannotReadAndCellsSkipUnknownItems) {
    // Entries are split at ";" and read as id-count. CUR1-500 and CUR6-7 can be read and fill
    // cells 0 and 1, because entries that cannot be read take up no cell. UNKNOWN-3 can be read
    // too, so it gets cell 2, but the cell itself refuses the id and hides.
    tooltips->ShowTooltipItem("CUR1-500;;broken;CUR2-abc;-5;CUR6-7;UNKNOWN-3;", true);
    ASSERT_GE(tooltips->listItems.size(), 3u);
    EXPECT_EQ(Cell(0)->id, "CUR1");
    EXPECT_EQ(Cell(0)->count, 500);
    EXPECT_EQ(Cell(1)->id, "CUR6");
    EXPECT_FALSE(Cell(2)->gameObject().activeSelf());
    // The log quotes the whole faulty entry: no count, a count that is not a number, and no id.
    EXPECT_TRUE(log().Contains("\"broken\""));
    EXPECT_TRUE(log().Contains("\"CUR2-abc\""));
    EXPECT_TRUE(log().Contains("\"-5\""));
}

TEST_F(ToolTipTest, TheBackKeyClosesAnOpenTipFirstThenTheTopScreen) {
    StartWithIdleTab();
    AddScreen("s_popupQuest");
    Run(manager().Popup("s_popupQuest"));
    tooltips->ShowToolTipMessage("Ready text");
    // Long enough for the panel to be placed and visible, so the key meets an open tip.
    RunFrames(3);
    input().PressKey(Engine::UI::KeyCode::Escape);
    RunFrames(2);
    EXPECT_FALSE(Layer().activeSelf());
    EXPECT_FALSE(TextPanel().activeSelf());
    // The first press must be used up by the tip; if it also reached the screen manager, the popup
    // would close with it.
    EXPECT_EQ(StackKeys(), std::vector<std::string>{"s_popupQuest"});
    input().PressKey(Engine::UI::KeyCode::Escape);
    RunUntil([&] { return StackKeys().empty(); }, 60, "the popup to close");
}

}  // namespace
}  // namespace Screens::Testing
