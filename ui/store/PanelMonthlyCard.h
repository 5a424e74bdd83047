#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"

namespace Engine {
class GameObject;
class Transform;
namespace UI {
class Button;
class Toggle;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui {

class BonusSubscriptionItem;
class ButtonPurchaseSubscription;
class MonthlyCardItem;

// The monthly-card and subscription tab of the purchase screen: sub-tab 0 shows the monthly cards,
// sub-tab 1 the subscriptions with their benefit lines, each rebuilt from the configuration when it
// becomes current. Display only: its buy and information buttons do nothing, and it reads no player
// data.
class PanelMonthlyCard final : public Engine::Component {
public:
    // --- Authored ---------------------------------------------------------------------------------
    std::vector<Engine::Ref<Engine::UI::Toggle>> listToggle;  // off when loaded
    std::vector<Engine::Ref<MonthlyCardItem>> listMonthlyCardItems;
    Engine::Ref<Engine::GameObject> monthlyCard;
    Engine::Ref<Engine::GameObject> subscription;
    std::vector<Engine::Ref<ButtonPurchaseSubscription>> listBtnPurchaseSubscription;
    Engine::TemplatePtr bonusSubscriptionTemplate;
    Engine::Ref<Engine::Transform> bonusParent;
    Engine::Ref<Engine::UI::Button> btnInfo;

    // --- State ------------------------------------------------------------------------------------
    int tabIndex = -1;
    std::vector<Engine::Ref<BonusSubscriptionItem>> listBonusSubscriptionItems;

    void OnTabActive(int index, bool isOn);
    void InitMonthlyCard();
    void InitSubscription();
    void ListenerClickBtnInfo() {}

protected:
    void Awake() override;
};

}  // namespace Brennic::Ui
