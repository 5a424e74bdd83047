/*
 * Draws one card per row of the seven-day table and lets the player claim the day that is due. The
 * popup makes its cards once in OnAwake, and RefreshSevenDayLoginItem derives their states from
 * the claimed and login day counts in the player document. A tap travels from the card's button
 * through the callback given to Init into ClaimFlow, which stores the server's reply, redraws the
 * cards from it and opens the reward popup. Hiding the popup resets the cards, so a refresh is
 * needed before they show again.
 */
#include "ui/menus/PopupSevenDaysLogin.h"

#include <exception>

#include "framework/scenes/SceneManager.h"
#include "framework/ui/ScreenParts.h"
#include "framework/ui/UiTexts.h"
#include "model/config/ConfigAll.h"
#include "model/response/BattleResponses.h"
#include "platform/core/Cancellation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/widgets/ListConsumableItems.h"
#include "ui/widgets/PopupReward.h"
#include "ui/widgets/ServerFlow.h"

namespace Brennic::Ui::InGame {

namespace {

using Global = Game::Constant::Global;
using Screens = Rpg::SceneManager::SceneManager;

Server::ServerManager* Manager() {
    return Server::ServerManager::Instance();
}

}  // namespace

// --- The day card ------------------------------------------------------------------------------------

void SevenDaysLoginItem::Awake() {
    if (Engine::UI::Button* button = btnClaim.Get()) {
        Engine::Ref<SevenDaysLoginItem> self(this);
        // The listener is added once and calls whatever callback Init stored last, so repeated
        // Init calls do not stack up listeners. The checked reference makes a click after the
        // card's destruction do nothing.
        button->onClick.AddListener([self] {
            if (self)
                self->OnTapButtonClaim();
        });
    }
}

void SevenDaysLoginItem::Init(const Server::ConfigModel::SevenDaysLoginConfig& data,
                              TypeCompleteButton typeButton, std::function<void()> onTap) {
    const char* key = nullptr;
    bool interactable = false;
    switch (typeButton) {
        case TypeCompleteButton::InComplete:
            key = "STRING_PROGRESSING";
            break;
        case TypeCompleteButton::Ready:
            key = "STRING_COLLECT";
            interactable = true;
            break;
        case TypeCompleteButton::Complete:
            key = "STRING_CLAIMED";
            break;
    }
    // The key stays null only for a value outside the three states, such as one cast from a
    // number. The card is then hidden before any of its texts are written.
    if (!key) {
        Engine::Log::Error("SevenDaysLoginItem: no card state " +
                           std::to_string(static_cast<int>(typeButton)) +
                           " (typeButton); the card is hidden");
        ResetItem();
        return;
    }
    if (Engine::UI::Text* title = txtTitle.Get())
        title->text = Engine::Text::Format("{0} {1}", Localize("STRING_DAYS"), data.day);
    if (ListConsumableItems* rewards = listConsumableItems.Get())
        rewards->ShowListInventoryItem(data.reward);
    if (Engine::UI::Button* button = btnClaim.Get())
        button->interactable = interactable;
    if (Engine::UI::Text* label = textBtnClaim.Get())
        label->text = Localize(key);
    onTapButton = std::move(onTap);
}

void SevenDaysLoginItem::ResetItem() {
    if (ListConsumableItems* rewards = listConsumableItems.Get())
        rewards->ResetListInventory();
    gameObject().SetActive(false);
}

void SevenDaysLoginItem::OnTapButtonClaim() {
    // A card that was never initialised has an empty callback, and calling an empty std::function
    // throws.
    if (onTapButton)
        onTapButton();
}

// --- The popup ----------------------------------------------------------------------------------------

std::string PopupSevenDaysLogin::SceneName() const {
    return std::string(Global::SceneName::SevenDaysLogin);
}

// At most one card is Ready: the first unclaimed one, and only once its login day has been
// reached. With 2 days claimed and 3 login days, cards 0 and 1 are Complete, card 2 is Ready
// because 2 < 3, and the rest are InComplete. With only 2 login days card 2 is InComplete too, so
// nothing can be claimed.
PopupSevenDaysLogin::TypeCompleteButton PopupSevenDaysLogin::CardState(int index, int dayClaimed,
                                                                       int totalLoginDay) {
    if (index < dayClaimed)
        return TypeCompleteButton::Complete;
    if (index != dayClaimed)
        return TypeCompleteButton::InComplete;
    return index < totalLoginDay ? TypeCompleteButton::Ready : TypeCompleteButton::InComplete;
}

void PopupSevenDaysLogin::OnAwake() {
    listItems.clear();
    const Server::ServerManager* manager = Manager();
    const Server::ConfigAll* config = manager ? manager->DataConfigs.get() : nullptr;
    if (config && sevenDaysLoginItem && itemParent) {
        for (size_t i = 0; i < config->SevenDaysLoginConfig.size(); ++i) {
            Engine::GameObject& card = Engine::Instantiate(sevenDaysLoginItem, itemParent.Get());
            card.SetName("Day" + std::to_string(i + 1));
            card.SetActive(false);
            listItems.emplace_back(card.GetComponent<SevenDaysLoginItem>());
        }
    } else {
        Engine::Log::Error("PopupSevenDaysLogin: there is no seven-day table to draw");
    }
    Screen::OnClick(btnBack, *this, &PopupSevenDaysLogin::OnTapBtnClose);
}

void PopupSevenDaysLogin::OnActive(std::shared_ptr<Rpg::SceneManager::Data> /*data*/) {
    claiming_ = false;
    // The HUD is hidden while the popup is up; OnHidden brings it back, so the two calls belong
    // together.
    if (MainMenu::OverlayMenu* hud = MainMenu::OverlayMenu::Instance())
        hud->ChangeShowSetting(MainMenu::OverlayShowSetting::None);
    RefreshSevenDayLoginItem();
    IsAsyncComplete = true;
}

void PopupSevenDaysLogin::RefreshSevenDayLoginItem() {
    const Server::ServerManager* manager = Manager();
    const Server::ConfigAll* config = manager ? manager->DataConfigs.get() : nullptr;
    // A non-null config implies a non-null manager, which is why the manager can be dereferenced
    // without its own test.
    if (!config || !manager->SaveData)
        return;
    const auto& event = manager->SaveData->eventData.sevenDaysLogin;
    if (listItems.size() != config->SevenDaysLoginConfig.size())
        Engine::Log::Warning("PopupSevenDaysLogin: the seven-day table has " +
                             std::to_string(config->SevenDaysLoginConfig.size()) + " rows and the popup " +
                             std::to_string(listItems.size()) +
                             " cards; the cards without a row stay hidden");
    // Cards and rows are matched by index, so the loop stops at the shorter of the two lists.
    for (size_t i = 0; i < listItems.size() && i < config->SevenDaysLoginConfig.size(); ++i) {
        SevenDaysLoginItem* card = listItems[i].Get();
        if (!card)
            continue;
        // Activation comes before Init, because Init hides the card again when it is given a state
        // it does not know.
        card->gameObject().SetActive(true);
        Engine::Ref<PopupSevenDaysLogin> self(this);
        card->Init(config->SevenDaysLoginConfig[i],
                   CardState(static_cast<int>(i), event.dayClaimed, event.totalLoginDay), [self] {
                       if (self)
                           self->OnClaimEventReward();
                   });
    }
}

void PopupSevenDaysLogin::ResetItems() {
    for (const auto& card : listItems) {
        if (SevenDaysLoginItem* item = card.Get())
            item->ResetItem();
    }
}

void PopupSevenDaysLogin::OnHidden() {
    ResetItems();
    if (MainMenu::OverlayMenu* hud = MainMenu::OverlayMenu::Instance()) {
        hud->CheckSevenDaysLoginDay();
        hud->ChangeShowSetting(MainMenu::OverlayShowSetting::All);
    }
}

void PopupSevenDaysLogin::OnTapBtnClose() {
    if (Screens* screens = Screens::Instance())
        screens->Close();
}

void PopupSevenDaysLogin::OnClaimEventReward() {
    if (claiming_)
        return;
    claiming_ = true;
    Engine::Forget(ClaimFlow());
}

Engine::Task<void> PopupSevenDaysLogin::ClaimFlow() {
    Engine::Ref<PopupSevenDaysLogin> self(this);
    // Failures are collected as text and shown after the handlers, because C++ does not allow
    // co_await inside a catch block. An empty text means there is nothing left to report.
    std::string failure;
    try {
        Server::ServerManager* manager = Manager();
        if (!manager || !manager->SaveData)
            throw std::runtime_error("there is no player to claim for");
        Engine::Task<Server::ResponseModel::ClaimSevenDaysLoginResponse> call =
            manager->ClaimSevenDaysLogin({});
        const Server::ResponseModel::ClaimSevenDaysLoginResponse response = co_await call;
        // A refusal by the server is shown here and does not throw, so failure stays empty and no
        // second message follows.
        if (!response.errorMessage.empty()) {
            Engine::Task<void> shown = ServerFlow::ShowServerError(response);
            co_await shown;
        } else {
            manager = Manager();
            if (!manager || !manager->SaveData)
                throw std::runtime_error("the player left during the claim");
            Rpg::Utils::DictReward gains;
            for (const auto& [id, total] : response.dictReward) {
                // The reply is applied as new totals, so the gain has to be worked out against the
                // stored amount before UpdateInventoryItem replaces it.
                gains.Set(id, ServerFlow::Gain(*manager->SaveData, id, total));
                manager->UpdateInventoryItem(id, total);
            }
            if (response.sevenDayLogin)
                manager->SaveData->eventData.sevenDaysLogin = *response.sevenDayLogin;
            else
                Engine::Log::Warning(
                    "PopupSevenDaysLogin: the claim's reply holds no seven-day state; the stored "
                    "one stays");
            // The redraw follows the storing of the reply's seven-day state, since the card states
            // are computed from the player document; done earlier, it would draw the old day as
            // still claimable.
            if (self) {
                ResetItems();
                RefreshSevenDayLoginItem();
            }
            if (Screens* screens = Screens::Instance()) {
                auto data = std::make_shared<PopupReward::PopupRewardData>();
                data->DictRewardItems = gains;
                Engine::Task<void> shown = screens->Popup(Global::SceneName::PopupReward, std::move(data));
                co_await shown;
            }
        }
    } catch (const Engine::OperationCanceledException&) {
        throw;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        Engine::LogFailure("the seven-day claim", error);
        failure = Engine::DescribeException(error);
    }
    // The guard is released only after the reward popup or error message has been awaited, so taps
    // made until then start no further claim.
    if (self)
        claiming_ = false;
    if (!failure.empty()) {
        Engine::Task<void> shown = ServerFlow::ShowPureMessage(failure);
        co_await shown;
    }
}

}  // namespace Brennic::Ui::InGame
