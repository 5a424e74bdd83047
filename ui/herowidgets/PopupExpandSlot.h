#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/scenes/Controller.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace Engine::UI {
class Button;
class Image;
class Slider;
class Text;
}  // namespace Engine::UI

namespace Brennic::Ui::InGame {

// The two bags whose slots can be bought.
enum class InventoryType { Character = 0, Equipment = 1 };

// The expand-slot popup "s_popupExpandSlot": buys whole steps of slots for the hero or the
// equipment bag. The price text ("<currency>-<price per step>-<slots per step>"), the limits and the
// slider are worked out again at every opening; confirming checks the currency held (a shortage
// offers the store), sends the purchase and writes the new bag size. With less than one step left,
// or a price text that does not read, nothing can be bought: confirm is off and the new size shows
// the bag's limit. Kept loaded between openings. Main thread only.
class PopupExpandSlot final : public Rpg::SceneManager::Controller {
public:
    class ExpandSlotData : public Rpg::SceneManager::Data {
    public:
        InGame::InventoryType InventoryType = InGame::InventoryType::Character;
    };

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Slider> amountSlider;
    Engine::Ref<Engine::UI::Button> buttonConfirm;
    Engine::Ref<Engine::UI::Button> buttonMinus;
    Engine::Ref<Engine::UI::Button> buttonAdd;
    Engine::Ref<Engine::UI::Button> buttonClose;
    Engine::Ref<Engine::UI::Image> imgCur;
    Engine::Ref<Engine::UI::Text> txtCost;
    Engine::Ref<Engine::UI::Text> txtcurrentMaxSlot;
    Engine::Ref<Engine::UI::Text> txtnewMaxSlot;

    // --- State ------------------------------------------------------------------------------------
    InGame::InventoryType typeInventory = InGame::InventoryType::Character;
    std::string curId;
    int costPerSlot = 0;
    int eachSlot = 0;
    int currentMaxSlot = 0;
    int newMaxSlot = 0;
    int maxSlot = 0;
    // Steps that can still be bought (the slider's maximum); 0 when none can.
    int stepsLeft = 0;

    std::string SceneName() const override;
    void OnAwake() override;
    // The data must be an ExpandSlotData; any other kind of bag is refused (logged, nothing offered).
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;

    void ShowUi();
    void OnSliderValueChanged(float value);
    void OnButtonMinus();
    void OnButtonAdd();
    void OnButtonClose();
    void OnConfirmButtonClicked();

private:
    Engine::Task<void> Confirm();
    Engine::Task<void> OfferStore();
    void ShowNothingToBuy();
    bool buying_ = false;
};

}  // namespace Brennic::Ui::InGame
