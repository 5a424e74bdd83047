#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/save/User.h"
#include "platform/core/Task.h"
#include "platform/core/World.h"

namespace Engine {
class GameObject;
}

namespace Brennic::Ui::MainMenu {

// The HUD's calls into the screens beside it that its red dots and trigger-offer buttons read, as
// hook slots of one world; the composition root (or the owner, when it registers its scenes) fills
// them. An empty slot does what its comment says. Main thread only.
class HudSeams final : public Engine::WorldService {
public:
    explicit HudSeams(Engine::World& /*world*/) {}
    static HudSeams& Current() { return Engine::World::Current().Get<HudSeams>(); }

    // Binds a shown trigger-offer button to the offer `idOffer` (TriggerOfferButton.InitData).
    // Empty: the button is shown unbound.
    std::function<void(Engine::GameObject& button, const std::string& idOffer)> bindTriggerOfferButton;
    // Whether a fast reward can be used now (the fast-rewards popup's own rule). Empty: false.
    std::function<bool()> canUseFastReward;
    // Asks the server whether a progression reward waits (WallOfHonorScene.CheckNotification).
    // Empty: false.
    std::function<Engine::Task<bool>()> checkLeaderboardNotification;
    // Whether a mail is unread or can be claimed (InboxManager.RedDot). Empty: false.
    std::function<bool()> inboxRedDot;
    // Starts or stops the mailbox cache's polling (InboxManager.SetActive). Empty: nothing.
    std::function<void(bool isActive)> setInboxActive;
    // Whether the store has an offer, battle-pass or VIP dot (SceneIAP's flags). Empty: false.
    std::function<bool()> storeHasNotification;
    // Recomputes the store's dots (SceneIAP.CheckNotification). Empty: nothing.
    std::function<void()> checkStoreNotification;
    // Every owned equipment card that can be forged into a next tier
    // (BlackSmithScene.GetAvailableUpgradeEquipmentCard). Empty: none.
    std::function<std::vector<Server::SaveModel::InventoryEquipmentCard>()> availableUpgradeEquipmentCards;
    // Whether some hero can gain a star now (StarUpgradeScene.CheckNotifyAvailableCard over the
    // owned cards). Empty: false.
    std::function<bool()> hasStarUpgradeCard;
};

}  // namespace Brennic::Ui::MainMenu
