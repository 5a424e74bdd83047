#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/scenes/Controller.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class Toggle;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui {

// The purchase screen's notification flags, one set per run of the game (per world here): all false
// at start, never saved.
struct IapNotificationFlags final : public Engine::WorldService {
    explicit IapNotificationFlags(Engine::World&) {}
    bool dailyDeal = false;
    bool weeklyDeal = false;
    bool monthlyDeal = false;
    bool battlePass = false;
    bool vip = false;
};

// What the purchase screen asks of its three tab panels (the special offers, the monthly card and
// the battle pass), as hook slots the panels fill when they are built. An empty slot does nothing
// (and the battle pass is then never being bought).
struct SceneIAPPanels final : public Engine::WorldService {
    explicit SceneIAPPanels(Engine::World&) {}
    std::function<void(int subTab)> specialOfferChangeToggleOn;
    std::function<void()> specialOfferResetView;
    std::function<void()> battlePassInit;
    std::function<void()> battlePassResetView;
    std::function<bool()> isPurchasingBattlePass;
};

// The purchase screen "s_iap": three tabs (0 battle pass, 1 monthly card and subscription, 2 special
// offers), opened on the tab its `URLTapIndex` names ("tab-subTab"), else on the special offers. It
// also owns the purchase screen's notification flags and the checks that compute them, which the
// HUD, the server manager and the panels call. While it is shown the HUD shows nothing.
class SceneIAP final : public Rpg::SceneManager::Controller {
public:
    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Button> btnBack;
    // The tab toggles, by tab index; off when the scene loads.
    std::vector<Engine::Ref<Engine::UI::Toggle>> listToggle;
    Engine::Ref<Engine::GameObject> panelSpecialOffer;
    Engine::Ref<Engine::GameObject> panelMonthlyCard;
    Engine::Ref<Engine::GameObject> panelBattlePass;
    Engine::Ref<Engine::GameObject> battlePassRedDot;
    Engine::Ref<Engine::GameObject> offerRedDot;

    // --- State ------------------------------------------------------------------------------------
    // The current tab; -1 before the first tab change.
    int tabIndex = -1;

    // The screen while its object exists.
    static SceneIAP* Instance() { return instance_; }

    // The flags, each with a getter and a setter of its name.
    static bool HasDailyDealNotification();
    static void HasDailyDealNotification(bool value);
    static bool HasWeeklyDealNotification();
    static void HasWeeklyDealNotification(bool value);
    static bool HasMonthlyDealNotification();
    static void HasMonthlyDealNotification(bool value);
    static bool HasBattlePassNotification();
    static void HasBattlePassNotification(bool value);
    static bool HasVIPNotification();
    static void HasVIPNotification(bool value);
    static bool HasOfferNotification();

    // The free-deal flags: each lit while the deal type's free row ("Free" price) was bought fewer
    // times than it may be this period; a type without a free row is not lit. A free row of another
    // shop type is logged and changes nothing.
    static void CheckOfferNotification();
    // Lit while a reached battle-pass level is unclaimed on the free track, or on the premium track
    // with the pass bought.
    static void CheckBattlePassNotification();
    static void CheckNotification();

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnKeyBack() override;
    void OnToggleChange(int index, bool isOn);
    // Whether the battle-pass purchase popup is open.
    bool IsPurchasingBattlePass() const;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    static inline SceneIAP* instance_ = nullptr;
};

}  // namespace Brennic::Ui
