#pragma once

#include <string>
#include <vector>

#include "model/config/StoreTables.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Engine::UI

// The views of the monthly-card and subscription tab. They only present the configuration: their
// buy buttons have no behaviour.
namespace Brennic::Ui {

// A small icon with a number: one item and its amount.
class ConsumableViewGroup final : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> icon;
    Engine::Ref<Engine::UI::Text> txtValue;
    std::string idItem;
    int value = 0;

    // "<item id>-<amount>"; an amount that is not a whole number is logged and read as 0.
    void SetData(const std::string& data);
    void SetData(const std::string& id, int quantity);
    // The amount when `id` is this view's item, else 0.
    int GetValue(const std::string& id) const;
};

// One monthly card: its rewards, its daily bonus, the month's total and the configured price.
class MonthlyCardItem final : public Engine::Component {
public:
    std::vector<Engine::Ref<ConsumableViewGroup>> listItemReward;
    Engine::Ref<ConsumableViewGroup> txtDailyBonus;
    Engine::Ref<ConsumableViewGroup> txtTotalReward;
    Engine::Ref<Engine::UI::Button> btnPurchase;
    Engine::Ref<Engine::UI::Text> txtPrice;

    void Init(const Server::ConfigModel::IAPConfig& iapConfig);
    void ListenerClickBtnPurchase() {}
};

// One subscription offer: its price, period, bonus label and sale tag.
class ButtonPurchaseSubscription final : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Text> txtPrice;
    Engine::Ref<Engine::UI::Text> txtDuration;
    Engine::Ref<Engine::UI::Text> txtBonus;
    Engine::Ref<Engine::UI::Text> txtSaleTag;
    Engine::Ref<Engine::UI::Button> btnPurchase;
    std::string iapId;

    void InitData(const Server::ConfigModel::IAPConfig& iapConfig, bool isBonusWeek);
    void ListenerClickBtnPurchase() {}
};

// One line of the subscription's benefits.
class BonusSubscriptionItem final : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Text> txtIndex;
    Engine::Ref<Engine::UI::Text> txtContent;

    // "bounty-<count>" or "afkReward-<fraction>"; any other kind leaves the line as it is.
    void Init(int index, const std::string& bonus);
};

}  // namespace Brennic::Ui
