/*
 * Fills the monthly card and subscription views from one configuration row, turning texts such as
 * "gem-100" into icons, numbers and labels. One splitter cuts the bonus and benefit texts, and two
 * strict number readers decide whether a part counts as an amount. A card takes its daily bonus
 * first, because that item's id decides which rewards go into the total. Widgets and managers are
 * tested for null before use, so an unset part is passed over.
 */
#include "ui/store/MonthlyCardItems.h"

#include <charconv>
#include <cstdlib>

#include "framework/icons/IconManager.h"
#include "framework/localization/LocalizationManager.h"
#include "platform/core/Log.h"
#include "platform/media/Sprite.h"
#include "platform/text/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "server/rules/Utilities.h"

namespace Brennic::Ui {

namespace {

// The parts of `text` between "-" and blanks, empty ones dropped.
std::vector<std::string> Parts(const std::string& text) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : text) {
        // The dash separates even before a digit, so no part can be negative: "gem--5" gives "gem"
        // and "5".
        if (c == '-' || c == ' ' || c == '\t') {
            if (!current.empty())
                parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        parts.push_back(current);
    return parts;
}

bool ParseInt(const std::string& text, int& out) {
    auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The number must fill the whole text, so "12x" is refused, as is an empty text or a value
    // beyond int.
    return error == std::errc() && ptr == text.data() + text.size();
}

bool ParseDouble(const std::string& text, double& out) {
    auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

void ConsumableViewGroup::SetData(const std::string& data) {
    const std::vector<std::string> parts = Parts(data);
    int quantity = 0;
    // The size is tested first, so parts[1] is read only when it exists. A bad text is logged, yet
    // the view is still filled; an empty text gives an empty id and 0.
    if (parts.size() < 2 || !ParseInt(parts[1], quantity))
        Engine::Log::Error("ConsumableViewGroup: \"" + data + "\" is not an item and an amount");
    SetData(parts.empty() ? std::string() : parts[0], quantity);
}

void ConsumableViewGroup::SetData(const std::string& id, int quantity) {
    value = quantity;
    idItem = id;
    if (Engine::UI::Image* image = icon.Get()) {
        IconManager* icons = IconManager::Instance();
        const Engine::SpritePtr sprite = icons ? icons->GetItemIcon(id) : nullptr;
        // Without an icon the name is cleared, so a refilled view does not keep the picture of its
        // earlier item.
        image->sprite = sprite ? sprite->name() : std::string();
    }
    if (Engine::UI::Text* text = txtValue.Get())
        text->text = std::to_string(value);
}

int ConsumableViewGroup::GetValue(const std::string& id) const {
    return idItem == id ? value : 0;
}

void MonthlyCardItem::Init(const Server::ConfigModel::IAPConfig& iapConfig) {
    if (Engine::UI::Text* price = txtPrice.Get())
        price->text = iapConfig.price;
    ConsumableViewGroup* bonus = txtDailyBonus.Get();
    if (bonus)
        bonus->SetData(iapConfig.bonusReward);
    const std::string bonusId = bonus ? bonus->idItem : std::string();
    long long sum = 0;
    std::size_t k = 0;
    for (const auto& [itemId, amount] : Rpg::Utils::Utilities::ParseStringToDictReward(iapConfig.item)) {
        // Rewards beyond the card's slots are neither shown nor summed.
        if (k >= listItemReward.size())
            break;
        if (ConsumableViewGroup* view = listItemReward[k].Get()) {
            view->SetData(itemId, amount);
            // GetValue answers 0 for another item, so amounts of different items are never added
            // together.
            sum += view->GetValue(bonusId);
        }
        // A slot without a view still uses up its reward, which then stays out of the sum.
        ++k;
    }
    if (ConsumableViewGroup* total = txtTotalReward.Get()) {
        // The rewards count thirty times and the bonus once: a reward of 10 gems with a bonus of
        // 100 gems gives 30 * 10 + 100 = 400. The 64-bit result is cut to the int range before it
        // is shown.
        const long long month = 30 * sum + (bonus ? bonus->GetValue(bonusId) : 0);
        total->SetData(bonusId, static_cast<int>(std::min<long long>(month, INT32_MAX)));
    }
}

void ButtonPurchaseSubscription::InitData(const Server::ConfigModel::IAPConfig& iapConfig, bool isBonusWeek) {
    iapId = iapConfig.id;
    LocalizationManager* texts = LocalizationManager::Instance();
    // Without a localization manager the key itself is shown.
    auto text = [texts](const char* key) { return texts ? texts->GetString(key) : std::string(key); };
    if (Engine::UI::Text* price = txtPrice.Get())
        price->text = iapConfig.price;
    if (Engine::UI::Text* sale = txtSaleTag.Get())
        sale->text = Engine::Text::Format("{0}%", iapConfig.saleOffTag);
    if (Engine::UI::Text* bonus = txtBonus.Get())
        bonus->text = text("STRING_DAYSFREE");
    if (Engine::UI::Text* duration = txtDuration.Get())
        duration->text = text(isBonusWeek ? "STRING_WEEK" : "STRING_MONTH");
}

void BonusSubscriptionItem::Init(int /*index*/, const std::string& bonus) {
    const std::vector<std::string> parts = Parts(bonus);
    Engine::UI::Text* content = txtContent.Get();
    LocalizationManager* texts = LocalizationManager::Instance();
    if (parts.empty() || !content || !texts)
        return;
    if (parts[0] == "bounty") {
        int count = 0;
        if (parts.size() < 2 || !ParseInt(parts[1], count)) {
            Engine::Log::Error("BonusSubscriptionItem: \"" + bonus + "\" has no whole count");
            return;
        }
        content->text = texts->GetStringFormat("STRING_SUBSCRIPTION_BOUNTY", count);
    } else if (parts[0] == "afkReward") {
        double fraction = 0;
        if (parts.size() < 2 || !ParseDouble(parts[1], fraction)) {
            Engine::Log::Error("BonusSubscriptionItem: \"" + bonus + "\" has no number");
            return;
        }
        // The configuration holds a fraction and the text takes a percentage: "afkReward-0.25"
        // passes 25.
        content->text =
            texts->GetStringFormat("STRING_SUBSCRIPTION_AFK_REWARD", static_cast<float>(fraction * 100));
    }
}

}  // namespace Brennic::Ui
