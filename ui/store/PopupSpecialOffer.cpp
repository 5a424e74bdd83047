/*
 * Fills the popup from the configuration and the player's save at each opening, then leaves its
 * closing to a once-a-second routine or to the end of a purchase attempt. OnActive looks up two
 * rows under the same id, the offer and its store product, and hasOffer_ records whether both were
 * found; buying and the slow-purchase check depend on that flag. The countdown's end and the
 * purchase both leave through CloseSelf, while OnHidden does the cleanup. Reward cells stay in
 * listInventoryItem and are reused by later openings.
 */
#include "ui/store/PopupSpecialOffer.h"

#include <algorithm>

#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/ui/ScreenParts.h"
#include "model/config/ConfigAll.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "server/rules/Utilities.h"
#include "ui/hud/StoreCalls.h"
#include "ui/store/IAPManager.h"
#include "ui/store/OfferCountdown.h"
#include "ui/widgets/InventoryItem.h"
#include "ui/widgets/StoreFlow.h"

namespace Brennic::Ui::InGame {

namespace {

using Global = Game::Constant::Global;

// Falls back to the key itself when there is no localization manager, so a label then shows its
// key.
std::string Text(const std::string& key) {
    LocalizationManager* texts = LocalizationManager::Instance();
    return texts ? texts->GetString(key) : key;
}

// Edits the save data held in memory and sends nothing itself. An id that is not in the list
// leaves it unchanged; duplicates of the id all go.
void RemoveOffer(const std::string& id) {
    Server::ServerManager* server = Server::ServerManager::Instance();
    if (!server || !server->SaveData)
        return;
    auto& offers = server->SaveData->iap.listTriggerOffer;
    offers.erase(std::remove_if(offers.begin(), offers.end(), [&](const auto& o) { return o.id == id; }),
                 offers.end());
}

}  // namespace

std::string PopupSpecialOffer::SceneName() const {
    return std::string(Global::SceneName::PopupSpecialOffer);
}

void PopupSpecialOffer::OnAwake() {
    Screen::OnClick(btnPurchase, *this, &PopupSpecialOffer::ListenerClickBtnPurchase);
    if (Engine::UI::Button* close = btnClose.Get()) {
        // The listener keeps a Ref and tests it, so a click that arrives after the popup is
        // destroyed does nothing.
        Engine::Ref<PopupSpecialOffer> self(this);
        close->onClick.AddListener([self] {
            if (self)
                self->OnKeyBack();
        });
    }
}

void PopupSpecialOffer::OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) {
    // Set before the early returns below, so that each of them leaves the flag set.
    IsAsyncComplete = true;
    if (Engine::GameObject* anim = animObj.Get())
        anim->SetActive(true);
    if (!data)
        return;
    auto opening = DataAs<PopupData>(data);
    Server::ServerManager* server = Server::ServerManager::Instance();
    const Server::ConfigAll* tables = server ? server->DataConfigs.get() : nullptr;
    const std::string id = opening ? opening->configId : std::string();
    const auto* offer = tables ? tables->TriggerOfferConfigRef.Find(id) : nullptr;
    const auto* row = tables ? tables->IAPConfigRef.Find(id) : nullptr;
    // Both rows are needed: the offer row becomes config, and the IAP row supplies the goods and
    // the fallback price.
    hasOffer_ = offer && row;
    if (!hasOffer_) {
        Engine::Log::Error("PopupSpecialOffer: the configuration has no triggered-offer and IAP row for \"" +
                           id + "\"");
        config = {};
        if (Engine::UI::Button* buy = btnPurchase.Get())
            buy->interactable = false;
        // Closing waits a frame because OnActive is still running at this point.
        Engine::Forget(CloseNextFrame());
        return;
    }
    config = *offer;
    // An earlier opening without its rows may have left the button disabled.
    if (Engine::UI::Button* buy = btnPurchase.Get())
        buy->interactable = true;

    // Hides what the last opening showed, so an offer with fewer goods leaves no old cells
    // visible.
    for (const auto& entry : listInventoryItem) {
        if (InventoryItem* cell = entry.Get())
            cell->gameObject().SetActive(false);
    }
    std::size_t i = 0;
    // The goods take the cells in order, and the list grows only past its end. With two cells held
    // and three goods, the first two are reused and the third is instantiated and appended, so the
    // next opening starts with three.
    for (const auto& [itemId, amount] : Rpg::Utils::Utilities::ParseStringToDictReward(row->item)) {
        InventoryItem* cell = i < listInventoryItem.size() ? listInventoryItem[i].Get() : nullptr;
        if (!cell && i >= listInventoryItem.size() && cellTemplate) {
            Engine::GameObject& made = Engine::Instantiate(*cellTemplate, cellParent.Get());
            cell = made.GetComponent<InventoryItem>();
            listInventoryItem.emplace_back(cell);
        }
        ++i;
        if (cell) {
            cell->gameObject().SetActive(true);
            cell->Init(itemId, amount);
        }
    }

    // Stays 0 when the save has no entry for this offer, which selects the untimed label below.
    endTime = 0;
    if (server->SaveData) {
        const auto& offers = server->SaveData->iap.listTriggerOffer;
        auto entry = std::find_if(offers.begin(), offers.end(), [&](const auto& o) { return o.id == id; });
        if (entry != offers.end())
            endTime = entry->endTime;
    }
    // Billing is asked for the price text first; the configured price is shown as it stands when
    // there is no billing.
    if (Engine::UI::Text* price = txtPrice.Get()) {
        IAPManager* billing = IAPManager::Instance();
        price->text = billing ? billing->PriceText(id, row->price) : row->price;
    }
    if (Engine::UI::Text* title = txtTitle.Get())
        title->text = Text("STRING_TRIGGER_OFFER_TITLE_" + id);
    if (Engine::UI::Text* description = txtDescription.Get())
        description->text = Text("STRING_TRIGGER_OFFER_DESCRIPTION_" + id);

    // Ends a routine left from an earlier opening, so that two never tick at once.
    StopCountdown();
    // Counted down only when the player's entry has an end, as its HUD button does.
    if (endTime > 0) {
        countdown_ = StartCoroutine(IeCountdown());
    } else if (Engine::UI::Text* left = txtTimeLimit.Get()) {
        left->text = Text("STRING_SPECIALOFFER_UNLIMIT_TIME");
    }
}

// Writes the label before testing for the end, so the label is also refreshed on the step that
// finds no time left.
void PopupSpecialOffer::SetTimeView() {
    const std::int64_t remaining = OfferCountdown::Remaining(endTime);
    if (Engine::UI::Text* left = txtTimeLimit.Get())
        left->text =
            OfferCountdown::Wrap("STRING_SPECIALOFFER_COUNTDOWNNOTICE", OfferCountdown::Hours(remaining));
    if (remaining > 0)
        return;
    // The entry is dropped before the popup closes, so OnHidden's CheckTriggerOffer runs with it
    // already gone.
    RemoveOffer(config.id);
    StopCountdown();
    CloseSelf();
}

// Has no exit of its own and runs until StopCountdown. The step comes before the wait, so the
// label is filled on the first pass instead of a second later.
Engine::Routine PopupSpecialOffer::IeCountdown() {
    for (;;) {
        SetTimeView();
        co_yield Engine::WaitForSeconds{1.0f};
    }
}

void PopupSpecialOffer::StopCountdown() {
    if (countdown_)
        StopCoroutine(countdown_);
    // Clearing the handle makes a second call harmless; OnHidden calls this again after the
    // countdown's own end.
    countdown_ = {};
}

void PopupSpecialOffer::OnHidden() {
    for (const auto& entry : listInventoryItem) {
        if (InventoryItem* cell = entry.Get())
            cell->gameObject().SetActive(false);
    }
    StopCountdown();
    CheckSlowIap();
    StoreCalls::CheckTriggerOffer();
    if (Engine::GameObject* anim = animObj.Get())
        anim->SetActive(false);
}

// Tests hasOffer_ first because config is blank when the lookup failed and then names no product.
void PopupSpecialOffer::CheckSlowIap() {
    IAPManager* billing = IAPManager::Instance();
    // The purchase stays with billing; the server's record decides what is left of the offer.
    if (hasOffer_ && billing && billing->CheckHavePendingPurchase(config.id))
        Engine::Forget(StoreFlow::ShowSlowPurchaseNotice());
}

void PopupSpecialOffer::ListenerClickBtnPurchase() {
    // purchasing_ ignores further taps while an attempt is still awaiting billing.
    if (!hasOffer_ || purchasing_)
        return;
    Engine::Forget(Purchase());
}

Engine::Task<void> PopupSpecialOffer::Purchase() {
    Engine::Ref<PopupSpecialOffer> self(this);
    purchasing_ = true;
    // Clears the flag on each way out of the coroutine, an exception included. It goes through a
    // Ref because the popup may be destroyed during the wait.
    struct End {
        Engine::Ref<PopupSpecialOffer> self;
        ~End() {
            if (self)
                self->purchasing_ = false;
        }
    } end{self};
    // Copied into the coroutine, so the id given to billing does not depend on the popup or on a
    // later change of config.
    const std::string id = config.id;
    if (IAPManager* billing = IAPManager::Instance()) {
        auto bought = billing->BuyProductID(id);
        co_await bought;
    } else {
        Engine::Log::Error("PopupSpecialOffer: there is no store billing");
    }
    // The outcome of the purchase is not examined: the popup closes after success, failure or
    // missing billing alike.
    if (self)
        self->CloseSelf();
}

void PopupSpecialOffer::CloseSelf() {
    if (Rpg::SceneManager::SceneManager* manager = Rpg::SceneManager::SceneManager::Instance())
        manager->Close(SceneName());
}

Engine::Task<void> PopupSpecialOffer::CloseNextFrame() {
    Engine::Ref<PopupSpecialOffer> self(this);
    auto next = Engine::NextFrame();
    co_await next;
    if (self)
        self->CloseSelf();
}

}  // namespace Brennic::Ui::InGame
