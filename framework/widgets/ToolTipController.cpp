/*
 * Times a held touch and shows floating text or item panels near it. Update feeds the first touch
 * into the hold timer, and a completed hold shows the localised text of the selected element's
 * ToolTip. Direct calls for a message or an item list skip the timer but follow the same path:
 * activate the layer, activate the panel, then start PlacePanel. That routine shares the touch
 * position, the canvas scale and the layer's canvas group with the rest, so Start must have read
 * the last two before a panel is placed.
 */
#include "framework/widgets/ToolTipController.h"

#include <optional>

#include "framework/scenes/SceneManagerSupporter.h"
#include "framework/ui/UiTexts.h"
#include "framework/widgets/ItemCellView.h"
#include "framework/widgets/ToolTip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/text/TextParse.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"

namespace Brennic::Ui {

namespace {

void SetActive(const Engine::Ref<Engine::RectTransform>& rect, bool active) {
    if (Engine::RectTransform* shown = rect.Get())
        shown->gameObject().SetActive(active);
}

}  // namespace

void ToolTipController::OnSingletonAwake() {
    // Registering the template cell as cell 0 makes the first item reuse it instead of cloning; an
    // authored list is left alone.
    if (listItems.empty() && templateCell)
        listItems.push_back(templateCell);
    // The callback looks up the instance when the key is pressed and captures nothing, so it does
    // not depend on this controller staying alive. With no controller the key is reported as
    // unused.
    Rpg::SceneManager::SceneManagerSupporter::SetToolTipKeyBack([] {
        ToolTipController* controller = Instance();
        return controller && controller->CheckKeyBack();
    });
}

void ToolTipController::Start() {
    if (Engine::RectTransform* root = rootToolTip.Get()) {
        toolTipGroup = root->GetComponent<Engine::UI::CanvasGroup>();
        if (const Engine::UI::Canvas* canvas = Engine::UI::Canvas::Of(root->gameObject()))
            scaleFactor = canvas->scaleFactor;
    }
}

void ToolTipController::Update() {
    using Engine::UI::Input;
    using Engine::UI::TouchPhase;
    if (Input::touchCount() > 0) {
        const Engine::UI::Touch touch = Input::GetTouch(0);
        if (touch.phase == TouchPhase::Began)
            OnTouchBegin(touch.position);
        else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
            OnTouchEnd();
    }
    // Checked after the touch is read, so a release in this frame cancels the hold before more
    // time is added.
    if (!isStartTouching)
        return;
    holdingTime += GetWorld().time().fixedDeltaTime;
    // The comparison is strict and the frame of the touch's start counts. With a step of 0.125 and
    // a threshold of 0.5, the fourth frame only reaches 0.5 and the fifth shows the tooltip.
    // Clearing the flag then limits each touch to one showing.
    if (holdingTime > thresHoldTime) {
        ShowHoldTooltip();
        holdingTime = 0;
        isStartTouching = false;
    }
}

void ToolTipController::OnTouchBegin(const Engine::Vector2& position) {
    isStartTouching = true;
    holdingTime = 0;
    touchPosition = position;
}

void ToolTipController::OnTouchEnd() {
    isStartTouching = false;
}

// The element comes from the event system's current selection, not from a hit test at the touch
// position. Without a selection, or with one that has no ToolTip, nothing is shown.
void ToolTipController::ShowHoldTooltip() {
    const Engine::UI::EventSystem* system = Engine::UI::EventSystem::current();
    const Engine::GameObject* selected = system ? system->currentSelectedGameObject() : nullptr;
    const ToolTip* tip = selected ? selected->GetComponent<ToolTip>() : nullptr;
    if (!tip)
        return;
    ShowToolTipMessage(Localize(tip->LocalizedKey));
}

void ToolTipController::ShowLayer() {
    SetActive(rootToolTip, true);
}

void ToolTipController::ShowToolTipMessage(const std::string& message) {
    if (Engine::UI::Text* text = toolTipText.Get())
        text->text = message;
    ShowLayer();
    SetActive(toolTipPanel, true);
    StartCoroutine(PlacePanel(toolTipPanel));
}

// Parses the reward string into two parallel lists and hands them to the list overload.
// "CUR1-500;CUR2-10" gives the ids CUR1 and CUR2 with the counts 500 and 10.
void ToolTipController::ShowTooltipItem(std::string_view rewardString, bool available) {
    std::vector<std::string> ids;
    std::vector<int> counts;
    for (std::string_view entry : Engine::Text::Split(rewardString, ";")) {
        if (entry.empty())
            continue;
        const std::vector<std::string_view> parts = Engine::Text::Split(entry, "-");
        const std::optional<int> amount = parts.size() >= 2 ? Engine::Text::ParseInt(parts[1]) : std::nullopt;
        // Both values are checked before either is stored, which keeps ids and counts at matching
        // indexes.
        if (parts[0].empty() || !amount) {
            Engine::Log::Warning("Tooltip: reward entry \"" + std::string(entry) + "\" of \"" +
                                 std::string(rewardString) + "\" skipped: it needs an item id and an amount");
            continue;
        }
        ids.emplace_back(parts[0]);
        counts.push_back(*amount);
    }
    ShowTooltipItem(ids, counts, available);
}

void ToolTipController::ShowTooltipItem(const std::vector<std::string>& itemIds,
                                        const std::vector<int>& itemCounts, bool available) {
    ShowLayer();
    SetActive(toolTipItemPanel, true);
    for (size_t i = 0; i < itemIds.size(); ++i) {
        // The list grows by one cell per pass, so the index can equal its size but not exceed it.
        // Three items with one existing cell make clones at indexes 1 and 2.
        if (i == listItems.size()) {
            ItemCellView* first = templateCell.Get();
            if (!first || !cellTemplate) {
                Engine::Log::Error("Tooltip: no item cell template; " + std::to_string(itemIds.size() - i) +
                                   " item(s) not shown");
                // Cells already filled stay visible, and the panel is still placed.
                break;
            }
            Engine::Transform* parent = first->transform().parent();
            Engine::GameObject& clone = Engine::Instantiate(*cellTemplate, parent);
            // One place before the end, which keeps the parent's last child behind the new cell in
            // sibling order.
            if (parent)
                clone.transform().SetSiblingIndex(static_cast<int>(parent->childCount()) - 2);
            listItems.emplace_back(clone.GetComponent<ItemCellView>());
        }
        ItemCellView* cell = listItems[i].Get();
        if (!cell)
            continue;
        cell->gameObject().SetActive(true);
        cell->Init(itemIds[i], i < itemCounts.size() ? itemCounts[i] : 0);
    }
    // Cells left over from a longer list would otherwise still show their old items.
    for (size_t i = itemIds.size(); i < listItems.size(); ++i) {
        if (ItemCellView* cell = listItems[i].Get())
            cell->gameObject().SetActive(false);
    }
    if (Engine::GameObject* mark = unavailablePanel.Get())
        mark->SetActive(!available);
    StartCoroutine(PlacePanel(toolTipItemPanel));
}

// Returning false leaves the key to the caller; the layer's own active flag decides whether a
// tooltip is open.
bool ToolTipController::CheckKeyBack() {
    const Engine::RectTransform* root = rootToolTip.Get();
    if (!root || !root->gameObject().activeSelf())
        return false;
    OnToolTipCancel();
    return true;
}

// Both panels are switched off along with the layer, because activating the layer for the next
// tooltip would otherwise bring back the panel used before.
void ToolTipController::OnToolTipCancel() {
    SetActive(rootToolTip, false);
    SetActive(toolTipPanel, false);
    SetActive(toolTipItemPanel, false);
}

Engine::Routine ToolTipController::PlacePanel(Engine::Ref<Engine::RectTransform> panel) {
    // The group stays transparent while the layout settles, so the panel is not seen at its old
    // place or size.
    if (Engine::UI::CanvasGroup* group = toolTipGroup.Get())
        group->alpha = 0;
    co_yield nullptr;
    if (Engine::RectTransform* rect = panel.Get())
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    co_yield nullptr;
    if (Engine::UI::CanvasGroup* group = toolTipGroup.Get())
        group->alpha = 1;
    Engine::RectTransform* rect = panel.Get();
    const Engine::RectTransform* border = borderRect.Get();
    if (!rect || !border)
        co_return;
    // Sizes are multiplied by the canvas scale to match the units of positions and touches: a
    // width of 100 at scale 2 counts as 200. The edges lie half a size from the border's position,
    // which requires that position to be its centre.
    const Engine::Vector2 borderSize = border->rectSize() * scaleFactor;
    const Engine::Vector2 size = rect->rectSize() * scaleFactor;
    const Engine::Vector3 center = border->position();
    const float borderLeft = center.x - borderSize.x / 2;
    const float borderRight = center.x + borderSize.x / 2;
    const float borderTop = center.y + borderSize.y / 2;

    // The panel hangs from the middle of its bottom edge.
    Engine::Vector2 at = touchPosition + Engine::Vector2(0, 1);
    // With a border from 0 to 1000 and a panel 200 wide, a touch at x 50 would put the left edge
    // at -50, so the middle moves to 100.
    if (at.x - size.x / 2 < borderLeft)
        at.x = borderLeft + size.x / 2;
    else if (at.x + size.x / 2 > borderRight)
        at.x = borderRight - size.x / 2;
    if (at.y + size.y > borderTop)
        at.y = borderTop - size.y;
    // The adjusted point replaces the touch, so a placement without a new touch in between starts
    // from here.
    touchPosition = at;
    rect->SetPosition(Engine::Vector3(at.x, at.y, rect->position().z));
}

}  // namespace Brennic::Ui
