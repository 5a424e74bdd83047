/*
 * Runs the tabbed purchase screen and works out which of its red dots should be lit. The flags and
 * the panel hooks live in world services, so the static functions work without a screen object;
 * with no current world, reads give false and writes are dropped. The check functions compute the
 * flags from the config tables and the save data, while opening the screen only reads them.
 * Opening picks a tab by switching its toggle on; the toggle's event lands in OnToggleChange,
 * which shows that tab's panel and calls its hook, if it has one.
 */
#include "ui/store/SceneIAP.h"

#include <boost/describe/enum_to_string.hpp>
#include <charconv>
#include <optional>

#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "server/manager/ServerManager.h"
#include "ui/hud/StoreCalls.h"

namespace Brennic::Ui {

namespace {

using Server::Enum::ShopType;

IapNotificationFlags* Flags() {
    Engine::World* world = Engine::World::TryCurrent();
    return world ? &world->Get<IapNotificationFlags>() : nullptr;
}

bool Read(bool IapNotificationFlags::*flag) {
    IapNotificationFlags* flags = Flags();
    return flags && flags->*flag;
}

void Write(bool IapNotificationFlags::*flag, bool value) {
    if (IapNotificationFlags* flags = Flags())
        flags->*flag = value;
}

// A free row may still be taken: bought fewer than `timesPurchase` times this period. No row: no.
bool FreeDealOpen(const Server::ConfigModel::IAPConfig* row, const std::vector<std::string>& bought) {
    if (!row)
        return false;
    int count = 0;
    for (const std::string& id : bought) {
        // Ids of other bundles in the list are passed over. With timesPurchase 2 and purchases A,
        // B, A, the second A brings the count to 2 and closes deal A; after A, B it is still open.
        if (id == row->id && ++count >= row->timesPurchase)
            return false;
    }
    return true;
}

// "tab-subTab" (a blank also separates): the two numbers, or none when the text is not that.
std::optional<std::pair<int, int>> ParseTabPath(const std::string& text) {
    std::vector<int> numbers;
    std::size_t at = 0;
    // For "2-1" the first pass reads 2 and moves to position 2, the second reads 1 up to the end
    // and moves to 4, past the size of 3, which ends the loop.
    while (at <= text.size()) {
        std::size_t end = text.find_first_of("- ", at);
        if (end == std::string::npos)
            end = text.size();
        // Empty pieces are skipped, so "2--1" reads as 2 and 1, and a leading dash is a separator,
        // not a minus sign.
        if (end > at) {
            int value = 0;
            auto [ptr, error] = std::from_chars(text.data() + at, text.data() + end, value);
            // from_chars stops at the first character that is no digit without reporting an error,
            // so the end pointer is compared too: "2x" is refused, and so is a number too large
            // for an int.
            if (error != std::errc() || ptr != text.data() + end)
                return std::nullopt;
            numbers.push_back(value);
        }
        at = end + 1;
    }
    if (numbers.empty())
        return std::nullopt;
    // A missing sub-tab means 0, so "1" gives (1, 0); numbers after the second are ignored.
    return std::pair(numbers[0], numbers.size() > 1 ? numbers[1] : 0);
}

SceneIAPPanels* Panels() {
    Engine::World* world = Engine::World::TryCurrent();
    return world ? &world->Get<SceneIAPPanels>() : nullptr;
}

template <class Hook, class... Args>
void CallPanel(Hook SceneIAPPanels::*hook, Args... args) {
    // The slot is tested first because calling an empty std::function throws
    // std::bad_function_call.
    if (SceneIAPPanels* panels = Panels(); panels && panels->*hook)
        (panels->*hook)(args...);
}

}  // namespace

bool SceneIAP::HasDailyDealNotification() {
    return Read(&IapNotificationFlags::dailyDeal);
}
void SceneIAP::HasDailyDealNotification(bool value) {
    Write(&IapNotificationFlags::dailyDeal, value);
}
bool SceneIAP::HasWeeklyDealNotification() {
    return Read(&IapNotificationFlags::weeklyDeal);
}
void SceneIAP::HasWeeklyDealNotification(bool value) {
    Write(&IapNotificationFlags::weeklyDeal, value);
}
bool SceneIAP::HasMonthlyDealNotification() {
    return Read(&IapNotificationFlags::monthlyDeal);
}
void SceneIAP::HasMonthlyDealNotification(bool value) {
    Write(&IapNotificationFlags::monthlyDeal, value);
}
bool SceneIAP::HasBattlePassNotification() {
    return Read(&IapNotificationFlags::battlePass);
}
void SceneIAP::HasBattlePassNotification(bool value) {
    Write(&IapNotificationFlags::battlePass, value);
}
bool SceneIAP::HasVIPNotification() {
    return Read(&IapNotificationFlags::vip);
}
void SceneIAP::HasVIPNotification(bool value) {
    Write(&IapNotificationFlags::vip, value);
}
// Derived from the three deal flags at each call, so it has no setter; the battle-pass and VIP
// flags do not count here.
bool SceneIAP::HasOfferNotification() {
    return HasDailyDealNotification() || HasWeeklyDealNotification() || HasMonthlyDealNotification();
}

void SceneIAP::CheckOfferNotification() {
    Server::ServerManager* server = Server::ServerManager::Instance();
    if (!server || !server->DataConfigs || !server->SaveData)
        return;
    // These point into the config table and are used within this call only. If a deal type has
    // several free rows, the last one in table order decides.
    const Server::ConfigModel::IAPConfig* daily = nullptr;
    const Server::ConfigModel::IAPConfig* weekly = nullptr;
    const Server::ConfigModel::IAPConfig* monthly = nullptr;
    for (const auto& row : server->DataConfigs->IAPConfig) {
        if (row.price != "Free")
            continue;
        switch (row.shop) {
            case ShopType::DailyDeal:
                daily = &row;
                break;
            case ShopType::WeeklyDeal:
                weekly = &row;
                break;
            case ShopType::MonthlyDeal:
                monthly = &row;
                break;
            default:
                Engine::Log::Error("Not implement ShopType: " +
                                   std::string(boost::describe::enum_to_string(row.shop, "?")));
                // Leaves before any flag is written, so all three deal flags keep their earlier
                // values even when valid free rows were found first.
                return;
        }
    }
    const Server::SaveModel::IAPData& iap = server->SaveData->iap;
    HasDailyDealNotification(FreeDealOpen(daily, iap.listBundleDailyDeal));
    HasWeeklyDealNotification(FreeDealOpen(weekly, iap.listBundleWeeklyDeal));
    HasMonthlyDealNotification(FreeDealOpen(monthly, iap.listBundleMonthlyDeal));
}

void SceneIAP::CheckBattlePassNotification() {
    Server::ServerManager* server = Server::ServerManager::Instance();
    if (!server || !server->DataConfigs || !server->SaveData)
        return;
    const Server::SaveModel::IAPData& iap = server->SaveData->iap;
    int reached = -1;
    const auto& levels = server->DataConfigs->BattlePassConfig;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // There is no early exit, so the last level whose points are covered wins. With levels at
        // 0, 100 and 250 points and 120 held, reached ends as 1.
        if (levels[i].point <= iap.pointBattlePass)
            reached = static_cast<int>(i);
    }
    // The claimed values must use the same zero-based level index as reached: with reached 1, a
    // claimed 0 lights the flag and a claimed 1 does not.
    HasBattlePassNotification(iap.normalBattlePassClaimed < reached ||
                              (iap.isPremiumBattlePass && iap.premiumBattlePassClaimed < reached));
}

void SceneIAP::CheckNotification() {
    CheckOfferNotification();
    CheckBattlePassNotification();
}

std::string SceneIAP::SceneName() const {
    return std::string(Game::Constant::Global::SceneName::IAP);
}

void SceneIAP::OnAwake() {
    instance_ = this;
    if (Engine::UI::Button* back = btnBack.Get())
        back->onClick.AddListener([this] { OnKeyBack(); });
    // The position in listToggle becomes the tab number, so the order of that list decides which
    // panel a toggle opens.
    for (std::size_t i = 0; i < listToggle.size(); ++i) {
        if (Engine::UI::Toggle* toggle = listToggle[i].Get())
            toggle->onValueChanged.AddListener(
                [this, index = static_cast<int>(i)](bool isOn) { OnToggleChange(index, isOn); });
    }
    // No tab has this number, so the first toggle event passes the same-tab test in
    // OnToggleChange.
    tabIndex = -1;
}

void SceneIAP::OnEnable() {
    StoreCalls::ChangeHudShowSetting(0);
}

void SceneIAP::OnDestroy() {
    // Another screen may have taken over instance_ in its own OnAwake; its pointer must survive
    // the end of this one.
    if (instance_ == this)
        instance_ = nullptr;
}

void SceneIAP::OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) {
    IsAsyncComplete = true;
    auto turnOn = [this](int tab) {
        // A tab that is out of range or has an empty reference is logged and leaves the current
        // tab as it is.
        if (tab < 0 || tab >= static_cast<int>(listToggle.size()) || !listToggle[tab]) {
            Engine::Log::Error("SceneIAP: there is no tab " + std::to_string(tab));
            return;
        }
        listToggle[tab]->SetIsOn(true);
    };
    std::optional<std::pair<int, int>> path;
    if (data) {
        path = ParseTabPath(data->URLTapIndex);
        if (!path)
            Engine::Log::Error("SceneIAP: the tab path \"" + data->URLTapIndex + "\" is not \"tab-subTab\"");
    }
    if (path) {
        // The tab comes first because switching to tab 2 selects sub-tab 0 by itself. For "2-1"
        // the toggle's event asks for sub-tab 0 and the next call replaces it with 1.
        turnOn(path->first);
        CallPanel(&SceneIAPPanels::specialOfferChangeToggleOn, path->second);
    } else if (tabIndex == 2) {
        // OnToggleChange ignores the current tab, so the panel is asked directly to return to
        // sub-tab 0.
        CallPanel(&SceneIAPPanels::specialOfferChangeToggleOn, 0);
    } else {
        turnOn(2);
    }
    if (Engine::GameObject* dot = battlePassRedDot.Get())
        dot->SetActive(HasBattlePassNotification());
    if (Engine::GameObject* dot = offerRedDot.Get())
        dot->SetActive(HasOfferNotification());
}

void SceneIAP::OnKeyBack() {
    CallPanel(&SceneIAPPanels::specialOfferResetView);
    CallPanel(&SceneIAPPanels::battlePassResetView);
    if (Rpg::SceneManager::SceneManager* manager = Rpg::SceneManager::SceneManager::Instance())
        manager->Close();
}

void SceneIAP::OnToggleChange(int index, bool /*isOn*/) {
    // The test looks at the tab and not at isOn, so switching the current tab's toggle off changes
    // nothing here.
    if (index == tabIndex)
        return;
    tabIndex = index;
    if (Engine::GameObject* panel = panelSpecialOffer.Get())
        panel->SetActive(index == 2);
    if (Engine::GameObject* panel = panelMonthlyCard.Get())
        panel->SetActive(index == 1);
    if (Engine::GameObject* panel = panelBattlePass.Get())
        panel->SetActive(index == 0);
    // The hooks run once tabIndex and the panels are up to date. Tab 1 has no hook and only shows
    // its panel.
    if (index == 2)
        CallPanel(&SceneIAPPanels::specialOfferChangeToggleOn, 0);
    else if (index == 0)
        CallPanel(&SceneIAPPanels::battlePassInit);
}

bool SceneIAP::IsPurchasingBattlePass() const {
    SceneIAPPanels* panels = Panels();
    return panels && panels->isPurchasingBattlePass && panels->isPurchasingBattlePass();
}

}  // namespace Brennic::Ui
