#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/scenes/Controller.h"
#include "framework/scenes/Global.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/core/Template.h"

namespace Engine {
class Transform;
namespace UI {
class Button;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Server::ConfigModel {
struct SevenDaysLoginConfig;
}

namespace Brennic::Ui::InGame {

class ListConsumableItems;

// One day card of the seven-day login popup: the day's title, its rewards and the claim button,
// whose label and interactable flag follow the card's state.
class SevenDaysLoginItem final : public Engine::Component {
public:
    using TypeCompleteButton = Game::Constant::Global::TypeCompleteButton;

    Engine::Ref<Engine::UI::Button> btnClaim;
    Engine::Ref<Engine::UI::Text> textBtnClaim;
    Engine::Ref<Engine::UI::Text> txtTitle;
    Engine::Ref<ListConsumableItems> listConsumableItems;
    std::function<void()> onTapButton;

    // Draws the card for a day and a state; a state out of range is logged and the card hidden.
    void Init(const Server::ConfigModel::SevenDaysLoginConfig& data, TypeCompleteButton typeButton,
              std::function<void()> onTap);
    // Hides the card and its rewards.
    void ResetItem();
    void OnTapButtonClaim();

protected:
    void Awake() override;
};

// The seven-day login popup ("s_sevenDaysLogin"): one card per configured day, claimed, ready to
// collect (at most one: the day after the claimed ones, once logged in on it) or in progress. The HUD
// is hidden while it is shown and restored (with the seven-day button checked again) when it hides.
// Collecting claims on the game server; a refusal shows the error box and changes nothing, any other
// failure a notice with its text. The gains (new totals minus the counts held) go to the reward popup.
// Cards are made once, when the popup wakes. Main thread only; one claim at a time.
class PopupSevenDaysLogin final : public Rpg::SceneManager::Controller {
public:
    using TypeCompleteButton = Game::Constant::Global::TypeCompleteButton;

    // --- Authored with the scene ------------------------------------------------------------------
    Engine::Ref<Engine::UI::Button> btnBack;
    Engine::TemplatePtr sevenDaysLoginItem;
    Engine::Ref<Engine::Transform> itemParent;

    // --- State ------------------------------------------------------------------------------------
    std::vector<Engine::Ref<SevenDaysLoginItem>> listItems;

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnHidden() override;

    void RefreshSevenDayLoginItem();
    void OnClaimEventReward();
    void OnTapBtnClose();
    Engine::Task<void> ClaimFlow();

    // The state of card `index` for the claimed and logged-in days.
    static TypeCompleteButton CardState(int index, int dayClaimed, int totalLoginDay);

private:
    void ResetItems();
    bool claiming_ = false;
};

}  // namespace Brennic::Ui::InGame
