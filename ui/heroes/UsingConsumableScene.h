#pragma once

#include <memory>
#include <string>

#include "framework/scenes/Controller.h"
#include "framework/scenes/Data.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class CanvasGroup;
class Image;
class Slider;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::InGame {

class InventoryItem;

// The use popup of a consumable ("s_popupUsingConsumable"): the item, its name and description, a
// whole-number slider of uses (up to the count divided by the pieces one use takes) with minus and
// plus, and for idle-reward items the loot the chosen uses give. Confirming checks that the hero or
// equipment bag has room, sends one use request, applies the answer (spent and gained totals, new
// cards, the totem), closes and shows the gains. An item without a consumable row is shown read-only.
// A server error leaves the popup open and the document untouched. Main thread only.
class UsingConsumableScene final : public Rpg::SceneManager::Controller {
public:
    class ConsumableSceneData : public Rpg::SceneManager::Data {
    public:
        std::string ItemId;
    };

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<InventoryItem> itemView;
    Engine::Ref<Engine::UI::Text> itemNameText;
    Engine::Ref<Engine::UI::Text> itemDescriptionText;
    Engine::Ref<Engine::UI::Slider> amountSlider;
    Engine::Ref<Engine::UI::Button> buttonConfirm;
    Engine::Ref<Engine::UI::Button> buttonMinus;
    Engine::Ref<Engine::UI::Button> buttonAdd;
    Engine::Ref<Engine::UI::Text> textCount;
    Engine::Ref<Engine::GameObject> rewardObjectGroup;
    Engine::Ref<Engine::UI::Image> rewardIconImage;
    Engine::Ref<Engine::UI::Text> rewardValueText;
    Engine::Ref<Engine::UI::Button> buttonClose;
    Engine::Ref<Engine::UI::CanvasGroup> inputCanvasGroup;

    // --- State ------------------------------------------------------------------------------------
    std::string currentId;
    std::string rewardIdleId;
    int rewardIdleIdTime = 0;

    // --- Controller -------------------------------------------------------------------------------
    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;

    void Show(const ConsumableSceneData& data);
    void CheckShowIdleReward();
    void OnSliderValueChanged(float value);
    void OnButtonMinus();
    void OnButtonAdd();
    void OnButtonClose();
    void OnConfirmButtonClicked();
    // Whether the bag has room for what the chosen uses give; when it has not, offers the bag's
    // enlargement (or says none is left) without waiting for the answer.
    bool CheckSlotInventory();
    Engine::Task<void> RequestServer();

private:
    int Uses() const;
    void SetConfirmInteractable(bool interactable);
};

}  // namespace Brennic::Ui::InGame
