/*
 * Lets the player choose how often to use a consumable, then sends the use to the server and shows
 * the gains. Show sets up all widgets from the item id, and the slider holds the chosen number,
 * which Uses reads for the preview, the inventory check and the request. Confirming goes through
 * CheckSlotInventory first, which may open another popup instead. The save data is written in the
 * answer handler of RequestServer; after that the scene closes and the reward popup opens.
 */
#include "ui/heroes/UsingConsumableScene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "framework/icons/IconManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/ui/PopupMessage.h"
#include "framework/ui/ScreenParts.h"
#include "framework/ui/UiTexts.h"
#include "model/battle/AreaManager.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/media/Sprite.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "server/rules/Utilities.h"
#include "ui/herowidgets/ExpandSlotData.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/widgets/InventoryItem.h"
#include "ui/widgets/PopupReward.h"
#include "ui/widgets/ServerFlow.h"

namespace Brennic::Ui::InGame {

namespace {

using Global = Game::Constant::Global;
using Server::Enum::ConsumableItemType;

// A label that is not set in the scene is passed over, so callers need no check of their own.
void SetText(const Engine::Ref<Engine::UI::Text>& text, std::string value) {
    if (Engine::UI::Text* target = text.Get())
        target->text = std::move(value);
}

// Slider values are floats; rounding them gives whole numbers such as "2/5" instead of fractions.
std::string CountText(float value, float max) {
    return Engine::Text::Format("{0}/{1}", static_cast<int64_t>(std::lround(value)),
                                static_cast<int64_t>(std::lround(max)));
}

// Opens a popup above this one without waiting for it to close; a key nobody registered is logged.
void OpenAbove(std::string_view key, std::shared_ptr<Rpg::SceneManager::Data> data) {
    auto* screens = Rpg::SceneManager::SceneManager::Instance();
    if (!screens || !Engine::World::Current().HasScene(key)) {
        Engine::Log::Warning("UsingConsumableScene: there is no \"" + std::string(key) + "\" to open");
        return;
    }
    Engine::Forget(screens->PopupAndClose(key, std::move(data)));
}

void ShowOutOfSlot(const std::string& messageKey) {
    auto message = std::make_shared<PopupMessage::MessageData>();
    message->Title = "STRING_NOTICE";
    // Keys are handed over here, not finished texts, unlike the labels of this scene, which are
    // localized before they are set.
    message->Message = messageKey;
    message->Yes = "STRING_CONFIRMATION";
    message->No = "STRING_CANCEL";
    OpenAbove(Global::SceneName::PopupMessage, std::move(message));
}

}  // namespace

std::string UsingConsumableScene::SceneName() const {
    return std::string(Global::SceneName::PopupUsingConsumable);
}

void UsingConsumableScene::OnAwake() {
    using Self = UsingConsumableScene;
    Engine::Ref<Self> self(this);
    if (Engine::UI::Slider* slider = amountSlider.Get()) {
        // Slider changes by dragging and by the plus and minus buttons meet in this listener, so
        // the label, the confirm button and the preview are updated in one place.
        slider->onValueChanged.AddListener([self](float value) {
            if (self)
                self->OnSliderValueChanged(value);
        });
    }
    Screen::OnClick(buttonClose, *this, &Self::OnButtonClose);
    Screen::OnClick(buttonConfirm, *this, &Self::OnConfirmButtonClicked);
    Screen::OnClick(buttonAdd, *this, &Self::OnButtonAdd);
    Screen::OnClick(buttonMinus, *this, &Self::OnButtonMinus);
}

void UsingConsumableScene::OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) {
    // Missing data or data of another type falls back to a default object, so the widgets are
    // still set and do not keep what an earlier opening left.
    if (const auto* consumable = dynamic_cast<const ConsumableSceneData*>(data.get()))
        Show(*consumable);
    else
        Show(ConsumableSceneData{});
    IsAsyncComplete = true;
}

void UsingConsumableScene::Show(const ConsumableSceneData& data) {
    const Server::ServerManager* manager = Server::ServerManager::Instance();
    const Server::ConfigAll* config = manager ? manager->DataConfigs.get() : nullptr;
    const Server::SaveModel::User* user = manager ? manager->SaveData.get() : nullptr;
    currentId = data.ItemId;
    // Reset before anything else, because an item without an idle reward does not enter the branch
    // below and would otherwise show the previous item's reward.
    rewardIdleId.clear();
    rewardIdleIdTime = 0;
    int owned = 0;
    if (user) {
        const auto held = user->inventory.items.find(currentId);
        owned = held == user->inventory.items.end() ? 0 : held->second;
    }
    const auto* consumable = config ? config->ConsumableItemConfigRef.Find(currentId) : nullptr;

    if (InventoryItem* view = itemView.Get())
        view->Init(currentId, owned);
    if (consumable && consumable->typeConsumableItem == ConsumableItemType::IdleReward) {
        const std::string& detail = consumable->rewardDetail;
        // The detail has the form id, dash, hours. "ABC-8" gives the id "ABC" and 8 * 3600 = 28800
        // seconds. Without a dash the whole text is the id and the time stays zero.
        const size_t dash = detail.find('-');
        rewardIdleId = detail.substr(0, dash);
        try {
            // Hours beyond what an int of seconds holds are cut to it.
            const long long hours = dash == std::string::npos ? 0 : std::stoll(detail.substr(dash + 1));
            // The limit is 2147483647 / 3600 = 596523 hours, which makes 2147482800 seconds and
            // still fits an int. The product is formed as a long long, and negative hours become
            // zero.
            rewardIdleIdTime = static_cast<int>(
                std::clamp<long long>(hours, 0, std::numeric_limits<int>::max() / 3600) * 3600);
        } catch (const std::exception&) {
            Engine::Log::Warning("UsingConsumableScene: the idle reward \"" + detail + "\" of \"" +
                                 currentId + "\" names no hours");
            rewardIdleIdTime = 0;
        }
        IconManager* icons = IconManager::Instance();
        // Without an icon the image gets an empty name, so the icon of an earlier item does not
        // remain.
        const Engine::SpritePtr icon = icons ? icons->GetItemIcon(rewardIdleId) : nullptr;
        if (Engine::UI::Image* image = rewardIconImage.Get())
            image->sprite = icon ? icon->name() : std::string();
    }
    if (Engine::GameObject* group = rewardObjectGroup.Get())
        group->SetActive(!rewardIdleId.empty());
    SetText(itemNameText, Localize("TOOLTIP_NAME_" + currentId));
    SetText(itemDescriptionText, Localize("TOOLTIP_DESC_" + currentId));

    // Without a consumable row the item is shown but cannot be used.
    const int require = consumable ? consumable->requireQuantity : 0;
    // The test for a positive requirement also protects the division below, which would otherwise
    // divide by zero.
    const bool usable = require > 0 && owned >= require;
    if (!consumable)
        Engine::Log::Warning("UsingConsumableScene: \"" + currentId +
                             "\" has no consumable row; it cannot be used");
    if (Engine::UI::CanvasGroup* input = inputCanvasGroup.Get())
        input->interactable = usable;
    if (Engine::UI::Slider* slider = amountSlider.Get()) {
        // Integer division drops the rest: 17 owned at 5 per use allow 3 uses, and 2 items stay
        // over.
        const int max = usable ? owned / require : 0;
        slider->SetWholeNumbers(true);
        slider->SetMinValue(0);
        slider->SetMaxValue(static_cast<float>(max));
        // Starts at the largest possible number of uses. The value is set without notifying, so
        // the count is written here and the preview is brought up to date at the end.
        slider->SetValueWithoutNotify(static_cast<float>(max));
        SetText(textCount, usable ? CountText(slider->value(), slider->maxValue()) : "0/0");
    }
    SetConfirmInteractable(usable);
    // Comes last because it multiplies by the slider's value, which has to be in place by then.
    CheckShowIdleReward();
}

void UsingConsumableScene::SetConfirmInteractable(bool interactable) {
    if (Engine::UI::Button* confirm = buttonConfirm.Get())
        confirm->interactable = interactable;
}

// Rounded, not cut, so a float just below a whole number does not lose a use. Without a slider the
// answer is 0.
int UsingConsumableScene::Uses() const {
    const Engine::UI::Slider* slider = amountSlider.Get();
    return slider ? static_cast<int>(std::lround(slider->value())) : 0;
}

void UsingConsumableScene::CheckShowIdleReward() {
    if (rewardIdleId.empty())
        return;
    const Server::ServerManager* manager = Server::ServerManager::Instance();
    const Server::ConfigAll* config = manager ? manager->DataConfigs.get() : nullptr;
    const Server::SaveModel::User* user = manager ? manager->SaveData.get() : nullptr;
    if (!config || !user)
        return;
    // Stays 0 when the loot does not contain the reward or the calculation throws, and the label
    // then shows that zero.
    int64_t amount = 0;
    try {
        // The time is turned into a double before multiplying, since an int could overflow with
        // many uses. With 28800 seconds and 3 uses the loot is worked out for 86400 seconds.
        const auto loot = Rpg::Utils::Utilities::CalculatorRewardByTime(
            *config, user->progress.currentLevelVip, Game::Logic::AreaManager::Instance().NextAreaStage(),
            static_cast<double>(rewardIdleIdTime) * Uses());
        if (const auto* found = loot.Find(rewardIdleId))
            amount = *found;
    } catch (const std::out_of_range& e) {
        Engine::Log::Warning(std::string("UsingConsumableScene: no idle loot to preview: ") + e.what());
    }
    SetText(rewardValueText, MainMenu::OverlayMenu::NumberFormat(amount));
}

void UsingConsumableScene::OnSliderValueChanged(float value) {
    const Engine::UI::Slider* slider = amountSlider.Get();
    SetText(textCount, CountText(value, slider ? slider->maxValue() : 0));
    // The slider may go down to 0, and this keeps such a request from being confirmed.
    SetConfirmInteractable(value > 0);
    CheckShowIdleReward();
}

void UsingConsumableScene::OnButtonMinus() {
    // Uses the notifying setter, unlike Show, so that OnSliderValueChanged refreshes the rest of
    // the popup. At the end of the range nothing happens.
    if (Engine::UI::Slider* slider = amountSlider.Get(); slider && slider->value() > slider->minValue())
        slider->SetValue(slider->value() - 1);
}

void UsingConsumableScene::OnButtonAdd() {
    if (Engine::UI::Slider* slider = amountSlider.Get(); slider && slider->value() < slider->maxValue())
        slider->SetValue(slider->value() + 1);
}

void UsingConsumableScene::OnButtonClose() {
    OnKeyBack();
}

void UsingConsumableScene::OnConfirmButtonClicked() {
    // The check opens its own popup when there is no room, so nothing more is needed here when it
    // says no.
    if (CheckSlotInventory())
        Engine::Forget(RequestServer());
}

// True means that the request may be sent. Without save data or a consumable row it returns false
// silently; the other refusals open a popup or write a warning.
bool UsingConsumableScene::CheckSlotInventory() {
    const Server::ServerManager* manager = Server::ServerManager::Instance();
    const Server::ConfigAll* config = manager ? manager->DataConfigs.get() : nullptr;
    const Server::SaveModel::User* user = manager ? manager->SaveData.get() : nullptr;
    const auto* consumable = config ? config->ConsumableItemConfigRef.Find(currentId) : nullptr;
    if (!user || !consumable)
        return false;
    const int uses = Uses();
    // The limits come from the first row. If there is none, the cases below cannot tell whether
    // more slots are for sale and show the plain notice.
    const auto* gameplay = config->GameplayConfig.empty() ? nullptr : &config->GameplayConfig.front();
    auto expand = [](Gacha::InventoryType type) {
        auto data = std::make_shared<Gacha::ExpandSlotData>();
        data->InventoryType = type;
        OpenAbove(Global::SceneName::PopupExpandSlot, std::move(data));
    };
    switch (consumable->typeConsumableItem) {
        case ConsumableItemType::IdleReward:
            return true;
        case ConsumableItemType::HeroCard:
        case ConsumableItemType::UniqueHeroCard:
            // Asks for room for as many cards as there are uses, before the server is involved, so
            // that no item is spent on cards that do not fit.
            if (Rpg::Utils::Utilities::CanAddMoreCharacter(*user, uses))
                return true;
            // While the purchase limit is not reached the player is offered more slots; after that
            // just the notice is left.
            if (gameplay && user->inventory.timeBuySlotChar < gameplay->buyLimitCharInventory)
                expand(Gacha::InventoryType::Character);
            else
                ShowOutOfSlot("POPUP_OUT_OF_SLOT_CHARACTER");
            return false;
        case ConsumableItemType::EquipmentChest:
            if (Rpg::Utils::Utilities::CanAddMoreEquipment(*user, uses))
                return true;
            // Compares the slot total with its maximum, whereas the hero case compares the number
            // of purchases made, so the two limits are not interchangeable.
            if (gameplay && user->inventory.maxSlotEquip < gameplay->maxLimitEquip)
                expand(Gacha::InventoryType::Equipment);
            else
                ShowOutOfSlot("POPUP_OUT_OF_SLOT_EQUIPMENT");
            return false;
    }
    // Each case above returns, so this is reached by the kinds that the switch does not list.
    Engine::Log::Warning("UsingConsumableScene: \"" + currentId + "\" is of a kind that cannot be used");
    return false;
}

Engine::Task<void> UsingConsumableScene::RequestServer() {
    Server::ServerManager* manager = Server::ServerManager::Instance();
    if (!manager)
        co_return;
    Engine::Ref<UsingConsumableScene> self(this);
    Server::RequestModel::UseConsumableItemRequest request;
    request.itemId = currentId;
    request.quantity = Uses();
    // These flags and the gains outlive the answer handler, because the response is not at hand
    // once the flow has been awaited.
    bool hasCharacters = false;
    bool hasEquipment = false;
    // Shared, since it is filled by the handler and later handed to the reward popup.
    auto gains = std::make_shared<PopupReward::PopupRewardData>();
    Engine::Task<bool> used =
        ServerFlow::Run("using a consumable", manager->UseConsumableItem(request),
                        [&](const Server::ResponseModel::UseConsumableItemResponse& response) {
                            Server::ServerManager& server = *Server::ServerManager::Instance();
                            Server::SaveModel::User& user = *server.SaveData;
                            // These are the amounts left after the use, not the amounts taken, so
                            // they replace the stored count.
                            for (const auto& [id, total] : response.itemsLost)
                                server.UpdateInventoryItem(id, total);
                            // WriteTotals is given the new totals, and what it returns is the gain
                            // per item, which is what the reward popup lists.
                            for (const auto& [id, gain] : ServerFlow::WriteTotals(response.items))
                                gains->DictRewardItems.Set(id, gain);
                            for (const auto& card : response.equipmentCards) {
                                // Stored under the card's own id, so an entry with the same id is
                                // overwritten rather than doubled. In the reward list each card
                                // counts as 1.
                                user.inventory.equipmentCards[card.genId] = card;
                                gains->DictRewardItems.Set(card.genId, 1);
                            }
                            for (const auto& card : response.characterCards) {
                                user.inventory.characterCards[card.genId] = card;
                                gains->DictRewardItems.Set(card.genId, 1);
                                server.CheckUpdateLibrary(card);
                            }
                            // An answer with totem data replaces the player's whole totem state,
                            // slots included; without it the state stays as it is.
                            if (response.totem)
                                user.totem = *response.totem;
                            hasCharacters = !response.characterCards.empty();
                            hasEquipment = !response.equipmentCards.empty();
                        });
    const bool applied = co_await used;
    // When the use was not applied the popup stays open with its chosen number.
    if (!applied)
        co_return;
    // The scene may have been closed during the wait. What follows uses no members, so the
    // notifications and the reward still appear without it.
    if (self)
        self->OnKeyBack();
    if (MainMenu::OverlayMenu* hud = MainMenu::OverlayMenu::Instance()) {
        if (hasCharacters)
            hud->CheckLibraryNotification();
        if (hasEquipment)
            hud->CheckBlacksmithNotification();
    }
    auto* screens = Rpg::SceneManager::SceneManager::Instance();
    // The gains are already in the save here; without a reward popup to show them, the coroutine
    // simply ends.
    if (!screens || !Engine::World::Current().HasScene(Global::SceneName::PopupReward))
        co_return;
    Engine::Task<void> shown = screens->Popup(Global::SceneName::PopupReward, gains);
    co_await shown;
}

}  // namespace Brennic::Ui::InGame
