#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"
#include "platform/core/Template.h"
#include "platform/math/Vector2.h"

namespace Engine {
class GameObject;
class RectTransform;
namespace UI {
class CanvasGroup;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui {

class ItemCellView;

// The floating tooltips of a screen layer: a text panel shown when the player holds a finger on an
// element that carries a ToolTip (or when a screen asks with a ready text), and a panel listing
// item cells with an optional "not available" mark. Each panel is placed near the last touch,
// inside the border rectangle, over three frames. The back key closes an open tooltip first.
//
// The newest controller to wake is `Instance` (it lives with its screen, not across loads).
// Hold timing adds the engine's fixed simulation step once per rendered frame, so a hold lasts the
// same number of frames whatever the frame rate. Main thread only; a second request while a panel
// is being placed starts a second placement.
class ToolTipController final
    : public Engine::SingletonComponent<ToolTipController, Engine::SingletonPolicy::TakeOver,
                                        Engine::SingletonLifetime::Scene> {
public:
    // --- Authored ---------------------------------------------------------------------------------
    float thresHoldTime = 0.5f;
    // The tooltip layer; active while any floating tooltip shows. Its canvas group fades it.
    Engine::Ref<Engine::RectTransform> rootToolTip;
    Engine::Ref<Engine::RectTransform> toolTipPanel;
    Engine::Ref<Engine::UI::Text> toolTipText;
    // The area the panels must stay inside.
    Engine::Ref<Engine::RectTransform> borderRect;
    Engine::Ref<Engine::RectTransform> toolTipItemPanel;
    // The first item cell of the item panel, and the template further cells are made from.
    Engine::Ref<ItemCellView> templateCell;
    Engine::TemplatePtr cellTemplate;
    Engine::Ref<Engine::GameObject> unavailablePanel;

    // --- State ------------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::CanvasGroup> toolTipGroup;  // taken from the layer at start
    float scaleFactor = 1;                              // the layer canvas's, read at start
    bool isStartTouching = false;
    float holdingTime = 0;
    Engine::Vector2 touchPosition;
    // The item cells, the template cell first; they only grow.
    std::vector<Engine::Ref<ItemCellView>> listItems;

    // Shows `message` as it stands (not a key) in the text panel.
    void ShowToolTipMessage(const std::string& message);
    // Shows the item list of a reward string ("CUR1-500;CUR2-10"). An entry without an item id and a
    // whole amount is logged and skipped.
    void ShowTooltipItem(std::string_view rewardString, bool available);
    // One cell per id with its count (0 where `itemCounts` is shorter); the "not available" mark
    // shows when `available` is false. Cells beyond the shown ones are hidden and kept.
    void ShowTooltipItem(const std::vector<std::string>& itemIds, const std::vector<int>& itemCounts,
                         bool available);
    // The back key: hides an open tooltip layer and answers true (the key is used up).
    bool CheckKeyBack();
    // Hides the layer and both panels.
    void OnToolTipCancel();
    // A touch reported by a control: starts or stops the hold timer.
    void OnTouchBegin(const Engine::Vector2& position);
    void OnTouchEnd();

protected:
    void OnSingletonAwake() override;
    void Start() override;
    void Update() override;

private:
    void ShowHoldTooltip();
    void ShowLayer();
    Engine::Routine PlacePanel(Engine::Ref<Engine::RectTransform> panel);
};

}  // namespace Brennic::Ui
