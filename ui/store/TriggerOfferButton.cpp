/*
 * Drives a HUD button for a triggered offer: it shows the time left, opens the offer's popup on a
 * click and removes the offer from the save when its time runs out. Bind prepares a button object
 * and InitData ties it to an offer and starts a countdown that calls SetTimeView once a second.
 * When the time is over, SetTimeView erases the saved entry and asks for a HUD rebuild. Requests
 * share one flag per world, so several offers ending together cause a single rebuild on the next
 * frame.
 */
#include "ui/store/TriggerOfferButton.h"

#include <algorithm>
#include <memory>

#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "model/config/ConfigAll.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "ui/hud/StoreCalls.h"
#include "ui/store/OfferCountdown.h"
#include "ui/store/PopupSpecialOffer.h"

namespace Brennic::Ui::MainMenu {

namespace {

// Whether a HUD rebuild is already asked for this world.
struct PendingHudRebuild final : public Engine::WorldService {
    explicit PendingHudRebuild(Engine::World&) {}
    bool pending = false;
};

// Waiting for the next frame gathers the requests of the current one: three buttons that expire
// together lead to one CheckTriggerOffer call.
Engine::Task<void> RebuildNextFrame() {
    auto next = Engine::NextFrame();
    co_await next;
    // The flag is cleared before the HUD is checked, so a request made during that call schedules
    // another rebuild instead of being lost.
    Engine::World::Current().Get<PendingHudRebuild>().pending = false;
    StoreCalls::CheckTriggerOffer();
}

}  // namespace

void TriggerOfferButton::RequestHudRebuild() {
    // Without a current world there is nowhere to keep the flag, and the request is dropped.
    Engine::World* world = Engine::World::TryCurrent();
    if (!world)
        return;
    PendingHudRebuild& rebuild = world->Get<PendingHudRebuild>();
    if (rebuild.pending)
        return;
    rebuild.pending = true;
    Engine::Forget(RebuildNextFrame());
}

// Can be called again on the same object: the component is added and wired once, and later calls
// only load the new offer. A false result means the offer lacks a configuration row and its button
// has been hidden.
bool TriggerOfferButton::Bind(Engine::GameObject& button, const std::string& idOffer) {
    auto* offer = button.GetComponent<TriggerOfferButton>();
    if (!offer) {
        offer = &button.AddComponent<TriggerOfferButton>();
        if (Engine::Transform* label = button.transform().Find("Text"))
            offer->txtTimeLimit = label->gameObject().GetComponent<Engine::UI::Text>();
        offer->btnTriggerOffer = button.GetComponent<Engine::UI::Button>();
        // The button reference is set only just above, so an Awake that ran earlier found nothing
        // to listen to. If Awake comes later, listening_ prevents a second listener and a doubled
        // popup.
        offer->Listen();
    }
    return offer->InitData(idOffer);
}

void TriggerOfferButton::Awake() {
    Listen();
}

void TriggerOfferButton::Listen() {
    Engine::UI::Button* tap = btnTriggerOffer.Get();
    if (listening_ || !tap)
        return;
    listening_ = true;
    Engine::Ref<TriggerOfferButton> self(this);
    tap->onClick.AddListener([self] {
        if (self)
            self->ListenerClickBtnTriggerOffer();
    });
}

bool TriggerOfferButton::InitData(const std::string& idOffer) {
    // The previous countdown is stopped first, otherwise a rebound button would have two loops
    // running against the same end time.
    if (countdown_) {
        StopCoroutine(countdown_);
        countdown_ = {};
    }
    Server::ServerManager* server = Server::ServerManager::Instance();
    const Server::ConfigAll* config = server ? server->DataConfigs.get() : nullptr;
    const Server::ConfigModel::TriggerOfferConfig* row =
        config ? config->TriggerOfferConfigRef.Find(idOffer) : nullptr;
    // The offer needs both a triggered-offer row and an IAP row with the same id. A non-null row
    // also proves that config is non-null, so the second lookup can follow it.
    if (!row || !config->IAPConfigRef.Find(idOffer)) {
        Engine::Log::Error("TriggerOfferButton: the configuration has no " +
                           std::string(row ? "IAP" : "triggered-offer") + " row for the offer \"" + idOffer +
                           "\"; it gets no button");
        gameObject().SetActive(false);
        return false;
    }
    triggerOfferConfig = *row;
    if (server->SaveData) {
        const auto& offers = server->SaveData->iap.listTriggerOffer;
        auto entry =
            std::find_if(offers.begin(), offers.end(), [&](const auto& o) { return o.id == idOffer; });
        if (entry != offers.end())
            endTime = entry->endTime;
    }
    // An end time of 0 or less stands for an offer without a limit: the label shows a fixed text
    // and no countdown is started.
    if (endTime <= 0) {
        if (Engine::UI::Text* text = txtTimeLimit.Get()) {
            LocalizationManager* texts = LocalizationManager::Instance();
            text->text =
                texts ? texts->GetString("STRING_SPECIAL_OFFER") : std::string("STRING_SPECIAL_OFFER");
        }
        return true;
    }
    const std::int64_t remaining = OfferCountdown::Remaining(endTime);
    ShowTime(remaining);
    if (gameObject().activeInHierarchy())
        countdown_ = StartCoroutine(IeCountdown(remaining <= 0));
    return true;
}

void TriggerOfferButton::ShowTime(std::int64_t remaining) {
    if (Engine::UI::Text* text = txtTimeLimit.Get())
        text->text = OfferCountdown::Wrap("STRING_RESET_COUNT", OfferCountdown::Hours(remaining));
}

// Tells the countdown whether to go on. While time remains it only redraws the label; at the end
// it shows zero, removes the offer and returns false.
bool TriggerOfferButton::SetTimeView() {
    const std::int64_t remaining = OfferCountdown::Remaining(endTime);
    if (remaining > 0) {
        ShowTime(remaining);
        return true;
    }
    ShowTime(0);
    if (Server::ServerManager* server = Server::ServerManager::Instance(); server && server->SaveData) {
        auto& offers = server->SaveData->iap.listTriggerOffer;
        // The entry is erased before the rebuild is requested, so the rebuild reads a list that no
        // longer has this offer.
        const std::string id = TriggerOfferId();
        offers.erase(std::remove_if(offers.begin(), offers.end(), [&](const auto& o) { return o.id == id; }),
                     offers.end());
    }
    RequestHudRebuild();
    return false;
}

// SetTimeView can erase from the saved offer list, and doing that while the caller loops over the
// list would invalidate its iterators. An offer that is already over therefore yields once before
// the check, and a running one waits a second.
Engine::Routine TriggerOfferButton::IeCountdown(bool endedAtStart) {
    // The first step waits: the HUD may be walking the player's offers while it binds this button.
    if (endedAtStart)
        co_yield nullptr;
    else
        co_yield Engine::WaitForSeconds{1.0f};
    while (SetTimeView())
        co_yield Engine::WaitForSeconds{1.0f};
    // The finished routine clears its own handle, so a later InitData does not try to stop it.
    countdown_ = {};
}

void TriggerOfferButton::ListenerClickBtnTriggerOffer() {
    Rpg::SceneManager::SceneManager* manager = Rpg::SceneManager::SceneManager::Instance();
    // The id stays empty until InitData has found the offer's rows, so a click before that opens
    // nothing.
    if (!manager || triggerOfferConfig.id.empty())
        return;
    auto data = std::make_shared<InGame::PopupSpecialOffer::PopupData>();
    data->configId = triggerOfferConfig.id;
    Engine::Forget(manager->Popup(Game::Constant::Global::SceneName::PopupSpecialOffer, data));
}

}  // namespace Brennic::Ui::MainMenu
