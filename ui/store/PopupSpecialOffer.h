#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/scenes/Controller.h"
#include "model/config/StoreTables.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Task.h"
#include "platform/core/Template.h"

namespace Engine {
class GameObject;
class Transform;
namespace UI {
class Button;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::InGame {

class InventoryItem;

// The triggered-offer popup "s_popupSpecialOffer": an offer's goods, title, description, price and
// time left (or the untimed label, for an offer without an end time), and its buy button, which buys
// through store billing; the goods come only from the game server's answer. Closing it while the
// store still holds its purchase shows the slow-purchase notice; the purchase stays with billing and
// the server's record decides what is left of the offer. When the offer's end passes the popup
// drops the offer and closes.
class PopupSpecialOffer final : public Rpg::SceneManager::Controller {
public:
    class PopupData : public Rpg::SceneManager::Data {
    public:
        std::string configId;
    };

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Text> txtTitle;
    Engine::Ref<Engine::UI::Text> txtDescription;
    Engine::Ref<Engine::UI::Text> txtPrice;
    Engine::Ref<Engine::UI::Text> txtTimeLimit;
    Engine::Ref<Engine::UI::Button> btnClose;
    Engine::Ref<Engine::UI::Button> btnPurchase;
    // The reward cell template (an InventoryItem); cells go under `cellParent`.
    Engine::TemplatePtr cellTemplate;
    Engine::Ref<Engine::Transform> cellParent;
    Engine::Ref<Engine::GameObject> animObj;

    // --- State ------------------------------------------------------------------------------------
    std::vector<Engine::Ref<InventoryItem>> listInventoryItem;
    Server::ConfigModel::TriggerOfferConfig config;
    std::int64_t endTime = 0;  // Unix ms; 0 or less: no end

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnHidden() override;
    // One countdown step; at the end drops the offer and closes the popup.
    void SetTimeView();
    void CheckSlowIap();
    void ListenerClickBtnPurchase();

private:
    Engine::Routine IeCountdown();
    Engine::Task<void> Purchase();
    Engine::Task<void> CloseNextFrame();
    void CloseSelf();
    void StopCountdown();
    Engine::RoutineHandle countdown_;
    bool hasOffer_ = false;
    bool purchasing_ = false;
};

}  // namespace Brennic::Ui::InGame
