#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/widgets/ItemCellView.h"
#include "platform/core/Object.h"

namespace Engine {
class GameObject;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::InGame {

// The small square cell of one configuration item (currency, material or consumable): rarity frame
// and background, icon, consumable tag, time-skip label and count. A tap calls `OnClicked` and then
// opens the item tooltip, unless `HideDefaultTooltip`. The check mark and the red dot belong to the
// owning screen. Hero and equipment cards are the reward cell's (RewardItems).
class InventoryItem final : public ItemCellView {
public:
    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Image> backgroundImage;
    Engine::Ref<Engine::UI::Image> borderImage;
    Engine::Ref<Engine::UI::Image> iconImage;
    Engine::Ref<Engine::UI::Image> tagImage;
    Engine::Ref<Engine::UI::Image> checkImage;
    Engine::Ref<Engine::UI::Text> txtId;
    Engine::Ref<Engine::UI::Text> txtStack;
    // Shown and hidden through its parent object.
    Engine::Ref<Engine::UI::Text> txtSpecial;
    Engine::Ref<Engine::GameObject> RedDot;

    // --- State ------------------------------------------------------------------------------------
    std::string currentId;
    bool HideDefaultTooltip = false;
    std::function<void(const std::string&)> OnClicked;

    // One reward entry, "<item id>-<amount>"; an entry without a whole amount is logged and the cell
    // hidden.
    bool Init(std::string_view rewardText);
    // Shows the item with its count (empty for 0). An id the item table lacks is logged and the cell
    // hidden.
    bool Init(const std::string& id, int stack) override;

    bool Checked() const;
    void SetChecked(bool checked);

    // Bound to the cell's button.
    void OnButtonClicked();
};

}  // namespace Brennic::Ui::InGame
