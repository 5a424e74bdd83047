#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

namespace Engine {
class GameObject;
class Transform;
namespace UI {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui {

class BundleItem;
class ProgressBarUI;

// The special-offers tab of the purchase screen: four deal tabs (their index is the shop type they
// sell: shiny ore, daily, weekly and monthly deals), each with its bundle tiles and its reset
// countdown, over the player's VIP level and points towards the next one, which open the VIP popup.
// The purchase screen drives it through ChangeToggleOn and ResetView. The countdown restarts
// whenever the panel is shown again.
class PanelSpecialOffer final : public Engine::Component {
public:
    // One deal tab's view.
    struct IapViewConfig {
        int Index = 0;
        Engine::Ref<Engine::GameObject> MainPanel;
        Engine::TemplatePtr tileTemplate;  // a BundleItem
        Engine::Ref<Engine::Transform> tileParent;
        std::string LocalizeTitleKey;
        Engine::Ref<Engine::UI::Text> TextRefreshTime;
        Engine::Ref<Engine::GameObject> RedDot;
        std::vector<Engine::Ref<BundleItem>> ListBundleItems;
    };

    // --- Authored ---------------------------------------------------------------------------------
    std::vector<Engine::Ref<Engine::UI::Toggle>> listToggle;  // by tab index; off when loaded
    Engine::Ref<Engine::UI::Text> txtTitleShop;
    Engine::Ref<Engine::UI::Button> btnInfo;
    Engine::Ref<Engine::UI::Button> btnCurrentVip;
    Engine::Ref<Engine::UI::Button> btnNextVip;
    Engine::Ref<ProgressBarUI> vipProgressBarUi;
    Engine::Ref<Engine::GameObject> vipRedDot;
    Engine::Ref<Engine::GameObject> offerRedDot;
    // Shiny ore, daily, weekly and monthly deals.
    std::array<IapViewConfig, 4> views;
    Engine::Ref<Engine::UI::Text> txtCurrentLevelVip;
    Engine::Ref<Engine::UI::Text> txtNextLevelVip;
    std::vector<Engine::Ref<Engine::UI::Image>> listIconVip;

    // --- State ------------------------------------------------------------------------------------
    int tabIndex = -1;

    void ChangeToggleOn(int index);
    void OnTabActive(int index, bool isOn);
    void InitView(IapViewConfig& view);
    static std::string GetBundleIcon(const std::string& id);
    void RefreshVipAndResetTime();
    void SetTimeView();
    void OnPurchaseIapSuccess();
    void ResetView();
    void ShowCurrentVipInfo();
    void ShowNextVipInfo();
    void OnTapButtonInfo();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine IeCountdown();
    void RefreshDots();
    // The player's VIP level, within the VIP table (a level beyond it is logged and taken as its top).
    int VipLevel() const;
    Engine::RoutineHandle countdown_;
};

}  // namespace Brennic::Ui
