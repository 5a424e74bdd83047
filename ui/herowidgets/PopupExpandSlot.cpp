/*
 * Runs a popup that sells bag slots in whole steps. OnActive reads the price and limits into the
 * state fields, and ShowUi turns them into stepsLeft and the slider's range. Slider moves, whether
 * dragged or made by the plus and minus buttons, then only rewrite the cost and size texts.
 * Confirm reads the step count back from the slider, checks the balance and awaits the server. Two
 * fields gate the flow: stepsLeft at zero blocks buying, and buying_ blocks a second purchase
 * while one is running.
 */
#include "ui/herowidgets/PopupExpandSlot.h"

#include <algorithm>
#include <limits>

#include "framework/icons/IconManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "model/config/ConfigAll.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "ui/herowidgets/CostText.h"

#include "ui/widgets/CellParts.h"
#include "ui/widgets/GameFlowSeams.h"
#include "ui/widgets/ServerFlow.h"

namespace Brennic::Ui::InGame {

namespace {

using Global = Game::Constant::Global;
using Screens = Rpg::SceneManager::SceneManager;

// A button that was not assigned is skipped. The listener keeps a checked reference to the owner,
// so a click that outlives the popup does nothing.
template <class T, class Handler>
void Bind(const Engine::Ref<Engine::UI::Button>& button, T& owner, Handler handler) {
    if (Engine::UI::Button* target = button.Get()) {
        Engine::Ref<T> self(&owner);
        target->onClick.AddListener([self, handler] {
            if (self)
                (self.Get()->*handler)();
        });
    }
}

void SetInteractable(const Engine::Ref<Engine::UI::Button>& button, bool interactable) {
    if (Engine::UI::Button* target = button.Get())
        target->interactable = interactable;
}

}  // namespace

std::string PopupExpandSlot::SceneName() const {
    return std::string(Global::SceneName::PopupExpandSlot);
}

// Listeners are added here and not in OnActive because the popup stays loaded: adding them at
// every opening would stack them, and one tap would then run a handler several times.
void PopupExpandSlot::OnAwake() {
    Engine::Ref<PopupExpandSlot> self(this);
    if (Engine::UI::Slider* slider = amountSlider.Get())
        slider->onValueChanged.AddListener([self](float value) {
            if (self)
                self->OnSliderValueChanged(value);
        });
    Bind(buttonClose, *this, &PopupExpandSlot::OnButtonClose);
    Bind(buttonConfirm, *this, &PopupExpandSlot::OnConfirmButtonClicked);
    Bind(buttonAdd, *this, &PopupExpandSlot::OnButtonAdd);
    Bind(buttonMinus, *this, &PopupExpandSlot::OnButtonMinus);
}

void PopupExpandSlot::OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) {
    IsAsyncComplete = true;
    // Fields still hold the previous opening's bag. They are cleared before the first check, so an
    // opening that fails shows zeros rather than another bag's numbers.
    buying_ = false;
    stepsLeft = 0;
    curId.clear();
    costPerSlot = eachSlot = currentMaxSlot = newMaxSlot = maxSlot = 0;
    const auto typed = std::dynamic_pointer_cast<ExpandSlotData>(data);
    const Server::ConfigAll* config = CellParts::Config();
    const Server::SaveModel::User* user = CellParts::Document();
    if (!typed || !config || !user || config->GameplayConfig.empty()) {
        Engine::Log::Error("PopupExpandSlot: opened without a bag, a configuration or a player document");
        ShowNothingToBuy();
        return;
    }
    typeInventory = typed->InventoryType;
    if (typeInventory != InGame::InventoryType::Character &&
        typeInventory != InGame::InventoryType::Equipment) {
        Engine::Log::Error("PopupExpandSlot: there is no bag of type " +
                           std::to_string(static_cast<int>(typeInventory)));
        ShowNothingToBuy();
        return;
    }
    const auto& gameplay = config->GameplayConfig.front();
    const bool heroes = typeInventory == InGame::InventoryType::Character;
    const std::string& price = heroes ? gameplay.costLimitChar : gameplay.costLimitEquip;
    currentMaxSlot = heroes ? user->inventory.maxSlotChar : user->inventory.maxSlotEquip;
    const std::vector<std::string_view> parts = CostText::Split(price, '-');
    std::optional<std::int64_t> cost, slots;
    // A price text "gold-50-5", for example, gives the currency gold, a cost of 50 per step and 5
    // slots per step. Any other number of parts, or an empty currency, leaves both values unset.
    if (parts.size() == 3 && !parts[0].empty()) {
        cost = CostText::ParseCount(parts[1]);
        slots = CostText::ParseCount(parts[2]);
    }
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    // Both numbers are narrowed to int below, so larger ones are refused here. Zero slots per step
    // would make a purchase pointless and could not be divided by; a cost of zero is accepted.
    if (!cost || !slots || *slots <= 0 || *cost > kMax || *slots > kMax) {
        Engine::Log::Error("PopupExpandSlot: the bag's price \"" + price + "\" does not read");
        // With the limit set to the current size, the popup shows the bag's real size as its
        // maximum instead of zero.
        maxSlot = currentMaxSlot;
        ShowNothingToBuy();
        return;
    }
    curId = std::string(parts[0]);
    costPerSlot = static_cast<int>(*cost);
    eachSlot = static_cast<int>(*slots);
    // The hero bag is limited by purchases: with 50 slots, 5 per step and 4 of 10 purchases used,
    // it can reach 50 + 5 * 6 = 80. The equipment bag has a fixed maximum size instead. The sum is
    // done in 64 bits and clamped before it is narrowed.
    const std::int64_t reachable =
        heroes ? static_cast<std::int64_t>(user->inventory.maxSlotChar) +
                     static_cast<std::int64_t>(eachSlot) *
                         (gameplay.buyLimitCharInventory - user->inventory.timeBuySlotChar)
               : gameplay.maxLimitEquip;
    maxSlot = static_cast<int>(std::clamp<std::int64_t>(reachable, std::numeric_limits<int>::min(), kMax));
    // The size after one step, which matches the slider's starting value of 1.
    newMaxSlot = currentMaxSlot + eachSlot;
    ShowUi();
}

void PopupExpandSlot::ShowUi() {
    const std::int64_t room = static_cast<std::int64_t>(maxSlot) - currentMaxSlot;
    // Division drops a partial step: with a limit of 100, a size of 88 and 5 slots per step, the
    // room of 12 gives 2 steps, reaching 98. A size at or above the limit gives 0.
    stepsLeft = eachSlot > 0 && room > 0 ? static_cast<int>(room / eachSlot) : 0;
    CellParts::SetText(txtcurrentMaxSlot, std::to_string(currentMaxSlot));
    if (const IconManager* icons = IconManager::Instance())
        CellParts::SetSprite(imgCur, curId.empty() ? nullptr : icons->GetItemIcon(curId));
    if (stepsLeft < 1) {
        ShowNothingToBuy();
        return;
    }
    CellParts::SetText(txtnewMaxSlot, std::to_string(newMaxSlot));
    CellParts::SetText(txtCost, std::to_string(costPerSlot));
    if (Engine::UI::Slider* slider = amountSlider.Get()) {
        slider->SetWholeNumbers(true);
        slider->SetMinValue(1);
        slider->SetMaxValue(static_cast<float>(stepsLeft));
        // Set without an event, since the texts above already show the price and size for one
        // step.
        slider->SetValueWithoutNotify(1);
        slider->interactable = true;
    }
    for (const auto* button : {&buttonConfirm, &buttonMinus, &buttonAdd})
        SetInteractable(*button, true);
}

// Also serves the failed openings, so it relies only on currentMaxSlot and maxSlot. Taking the
// larger of the two keeps the shown limit from falling below a bag that is already bigger.
void PopupExpandSlot::ShowNothingToBuy() {
    stepsLeft = 0;
    CellParts::SetText(txtcurrentMaxSlot, std::to_string(currentMaxSlot));
    // The bag's limit: it cannot grow past it.
    CellParts::SetText(txtnewMaxSlot, std::to_string(std::max(currentMaxSlot, maxSlot)));
    CellParts::SetText(txtCost, "0");
    if (Engine::UI::Slider* slider = amountSlider.Get()) {
        slider->SetMinValue(0);
        slider->SetMaxValue(0);
        slider->SetValueWithoutNotify(0);
        slider->interactable = false;
    }
    for (const auto* button : {&buttonConfirm, &buttonMinus, &buttonAdd})
        SetInteractable(*button, false);
}

void PopupExpandSlot::OnSliderValueChanged(float value) {
    // With nothing to buy, the texts written by ShowNothingToBuy must stay, even if a change of
    // the slider's range raises an event.
    if (stepsLeft < 1)
        return;
    const std::int64_t steps = static_cast<std::int64_t>(value);
    // Multiplied in 64 bits, as cost times steps can exceed int. At 50 per step and 5 slots, 3
    // steps on a bag of 50 show a cost of 150 and a size of 65.
    CellParts::SetText(txtCost, std::to_string(static_cast<std::int64_t>(costPerSlot) * steps));
    CellParts::SetText(txtnewMaxSlot,
                       std::to_string(currentMaxSlot + static_cast<std::int64_t>(eachSlot) * steps));
}

void PopupExpandSlot::OnButtonMinus() {
    Engine::UI::Slider* slider = amountSlider.Get();
    // SetValue raises the change event, so OnSliderValueChanged refreshes the texts; nothing more
    // is needed here.
    if (slider && slider->value() > slider->minValue())
        slider->SetValue(slider->value() - 1);
}

void PopupExpandSlot::OnButtonAdd() {
    Engine::UI::Slider* slider = amountSlider.Get();
    if (slider && slider->value() < slider->maxValue())
        slider->SetValue(slider->value() + 1);
}

void PopupExpandSlot::OnButtonClose() {
    OnKeyBack();
}

void PopupExpandSlot::OnConfirmButtonClicked() {
    if (buying_ || stepsLeft < 1)
        return;
    // The purchase goes on after this handler returns; buying_ is what turns away further taps
    // meanwhile.
    Engine::Forget(Confirm());
}

Engine::Task<void> PopupExpandSlot::Confirm() {
    // The popup may be destroyed while the server call is awaited, so members are reached through
    // this reference afterwards.
    Engine::Ref<PopupExpandSlot> self(this);
    Server::ServerManager* server = Server::ServerManager::Instance();
    const Engine::UI::Slider* slider = amountSlider.Get();
    if (!server || !server->SaveData || !slider)
        co_return;
    const std::int64_t steps = static_cast<std::int64_t>(slider->value());
    const std::int64_t price = steps * costPerSlot;
    const auto held = server->SaveData->inventory.items.find(curId);
    // A currency missing from the inventory counts as none held. Holding exactly the price is
    // enough.
    const std::int64_t owned = held == server->SaveData->inventory.items.end() ? 0 : held->second;
    if (price > owned) {
        // This path ends before buying_ is set, so it has no flag to clear, and the player
        // confirms again after visiting the store.
        Engine::Task<void> offered = OfferStore();
        co_await offered;
        co_return;
    }
    buying_ = true;
    Server::RequestModel::ExpandInventorySlotRequest request;
    request.slotExpand = static_cast<int>(steps * eachSlot);
    request.inventoryType = typeInventory == InGame::InventoryType::Character ? "Character" : "Equipment";
    // Copied so that the response handler needs nothing from the popup and can record the purchase
    // even if the popup is gone.
    const InGame::InventoryType bag = typeInventory;
    auto call = server->ExpandInventorySlot(request);
    auto flow = ServerFlow::Run("buying bag slots", std::move(call),
                                [bag](const Server::ResponseModel::ExpandInventorySlotResponse& response) {
                                    ServerFlow::WriteTotals(response.lostItem);
                                    Server::ServerManager* now = Server::ServerManager::Instance();
                                    if (!now || !now->SaveData)
                                        return;
                                    auto& inventory = now->SaveData->inventory;
                                    if (bag == InGame::InventoryType::Character) {
                                        // The server's totals replace the stored ones; nothing is
                                        // added locally. Only the hero bag counts its purchases,
                                        // which OnActive subtracts from the limit next time.
                                        inventory.maxSlotChar = response.maxSlot;
                                        inventory.timeBuySlotChar = response.timeBuySlotChar;
                                    } else {
                                        inventory.maxSlotEquip = response.maxSlot;
                                    }
                                });
    const bool bought = co_await flow;
    if (!self)
        co_return;
    // Cleared on failure too, so the popup stays open and the player can try again; only a
    // completed purchase closes it.
    self->buying_ = false;
    if (bought)
        self->OnKeyBack();
}

Engine::Task<void> PopupExpandSlot::OfferStore() {
    Engine::Task<ShortageOutcome> offered =
        ServerFlow::OfferStoreForShortage({.opening = StoreOpening::PopupUntilClosed});
    // The overlay is restored only if the store was really opened and closed again; with any other
    // outcome it is left alone.
    if (co_await offered != ShortageOutcome::StoreClosed)
        co_return;
    // The store hid the whole HUD; the tab beneath shows all of it.
    if (const auto& show = Game::GameFlowSeams::Current().changeOverlayShowSetting)
        show(Game::OverlayShowSetting::All);
}

}  // namespace Brennic::Ui::InGame
