#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/scenes/Controller.h"
#include "model/config/StoreTables.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "server/rules/Utilities.h"

namespace Engine {
class Transform;
namespace UI {
class Button;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::InGame {

class InventoryItem;

// The bundle popup "s_popupBundleInfo": what a bundle gives (the first-purchase bonus of a shiny-ore
// row added) and its buy button, which buys through store billing when the row has a store id and
// directly from the game server, with an empty receipt, when it has none (the free deals). Opened
// through PopupWithReturnedData; its result is 1 when a purchase was attempted during the opening,
// else 0. A sold-out deal closes at once. Closing it while the store still holds its purchase shows
// the slow-purchase notice, and the purchase counts as bought until the store reports it.
class PopupBundleInfo final : public Rpg::SceneManager::Controller {
public:
    class PopupBundleInfoData : public Rpg::SceneManager::Data {
    public:
        std::string IapConfigId;
    };

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Button> btnPurchase;
    Engine::Ref<Engine::UI::Button> btnClose;
    Engine::Ref<Engine::UI::Text> txtContent;
    Engine::TemplatePtr cellTemplate;
    Engine::Ref<Engine::Transform> inventoryParent;

    // --- State ------------------------------------------------------------------------------------
    std::vector<Engine::Ref<InventoryItem>> listInventoryItems;
    Server::ConfigModel::IAPConfig iapConfig;
    std::shared_ptr<Rpg::SceneManager::ReturnedData> returnedData =
        std::make_shared<Rpg::SceneManager::ReturnedData>();
    bool isPurchased = false;

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnHidden() override;
    Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> OnDataReturned() override;

    void RefreshUI();
    void ShowRewards(const Rpg::Utils::DictReward& rewards);
    // The slow-purchase check, run on every hide.
    void OnTapBtnClose();
    void OnTapBtnPurchase();

private:
    Engine::Task<void> Purchase();
    Engine::Task<void> CloseNextFrame();
    // Closes this popup by its key when it is still open.
    void CloseSelf();
    bool hasRow_ = false;
    bool slowNoticed_ = false;
    bool purchasing_ = false;
};

}  // namespace Brennic::Ui::InGame
