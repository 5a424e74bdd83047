#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/scenes/Controller.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/core/Template.h"

namespace Engine {
class Transform;
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::InGame {

class InventoryItem;

// The fast-rewards popup ("s_fastRewards"): sells two hours of idle loot at once, a limited number
// of times per server day. It shows the loot of one use (the stage's idle reward for 7200 s with the
// VIP factors, entries of 0 included), the uses left, the next use's price in its own currency (or
// "free", or the cooldown text once no use is left) and the time until the uses reset, counted down
// on the server clock by unscaled steps. A new popup is made for every opening (IsAutoDestroy).
//
// The use button claims from the game server: a price the player cannot pay sends nothing and offers
// the store instead; a refused claim shows the error box and changes nothing; a granted one writes
// the new totals, the uses of the day and the account level, then shows the gains (experience as
// earned across levels) in the reward popup and, once that is closed, the level-up popup when the
// level rose. The popup stays open after a claim. Main thread only; one claim at a time.
class PopupFastRewards final : public Rpg::SceneManager::Controller {
public:
    // --- Authored with the scene ------------------------------------------------------------------
    Engine::Ref<Engine::UI::Button> btnClose;
    Engine::Ref<Engine::UI::Button> btnUse;
    Engine::Ref<Engine::UI::Text> txtRemain;
    Engine::Ref<Engine::UI::Text> txtReset;
    Engine::Ref<Engine::UI::Text> txtCost;
    Engine::Ref<Engine::UI::Image> resourceIcon;
    Engine::TemplatePtr cellTemplate;
    Engine::Ref<Engine::Transform> cellParent;

    // --- State ------------------------------------------------------------------------------------
    int maxFastReward = 0;
    // The next use's price and its currency; kept when no use is left.
    std::int64_t valueCost = 0;
    std::string costItemId = "CUR2";
    double currentIdleTimeInSeconds = 0;
    bool isStartCountdown = false;
    std::vector<Engine::Ref<InventoryItem>> listItemViews;

    // --- Controller -------------------------------------------------------------------------------
    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;

    // The preview, uses left, price and countdown from the player document.
    void UpdateUi();
    // The seconds until the stored reset instant on the server clock; the countdown runs.
    void StartCountIdleTime();
    // The use button: a price the player cannot pay offers the store, any other claims. Ignored while
    // a claim runs, and from the shortage box until the popup is on top again.
    void ListenerBtnUse();
    void ListenerBtnClose();
    // One use claimed from the game server (the use button has checked the price).
    Engine::Task<void> ClaimFastReward();
    void OnTopView() override;

    // The countdown's text: "hh:mm:ss" of the time span's hour, minute and second parts, 0 at most.
    static std::string FormatCountdown(double seconds);

protected:
    void Update() override;

private:
    void ShowCountdown();
    // Once the reset instant has passed: the daily refresh, then the popup drawn again.
    Engine::Task<void> RefreshAfterReset();

    // Whether the player holds the next use's price in its currency.
    bool CanPay() const;
    // The shortage road: the store as a popup over this one, then the whole HUD again.
    Engine::Task<void> OfferStore();

    bool claiming_ = false;
    // A shortage box or the store it opened is over the popup; `offers_` numbers the offers made.
    bool offering_ = false;
    int offers_ = 0;
    // The refresh after the countdown ran out has been made for this opening.
    bool refreshedAtZero_ = false;
};

}  // namespace Brennic::Ui::InGame
