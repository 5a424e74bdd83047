/*
 * Runs four deal tabs whose index doubles as the shop value of the configuration rows they list. A
 * tab change arrives through a toggle listener or the ChangeToggleOn hook, ends in OnTabActive,
 * and from there InitView fills the tiles and RefreshVipAndResetTime updates the VIP figures and
 * starts the countdown. tabIndex and countdown_ are the shared state: the first picks rows, time
 * text and info key, the second keeps the ticking to one routine. Server data is looked up anew on
 * each use and may be absent, in which case the panel falls back to level 0 and draws no tiles.
 */
#include "ui/store/PanelSpecialOffer.h"

#include <memory>

#include "framework/icons/IconManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/ui/InfoScene.h"
#include "framework/widgets/ProgressBarUI.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/media/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "server/manager/ServerManager.h"
#include "ui/store/BundleItem.h"
#include "ui/store/OfferCountdown.h"
#include "ui/store/PopupVipInfo.h"
#include "ui/store/SceneIAP.h"
#include "ui/widgets/StoreFlow.h"

namespace Brennic::Ui {

namespace {

using Global = Game::Constant::Global;

// The pointer is borrowed from the server manager and is null when there is no manager or no
// configuration, so callers test it and don't keep it.
const Server::ConfigAll* Config() {
    Server::ServerManager* server = Server::ServerManager::Instance();
    return server ? server->DataConfigs.get() : nullptr;
}

// Points into the save data, so it is fetched for each use; null means there are no reset times to
// show.
const Server::SaveModel::IAPData* Iap() {
    Server::ServerManager* server = Server::ServerManager::Instance();
    return server && server->SaveData ? &server->SaveData->iap : nullptr;
}

void OpenVipInfo(int level) {
    Rpg::SceneManager::SceneManager* manager = Rpg::SceneManager::SceneManager::Instance();
    if (!manager)
        return;
    auto data = std::make_shared<InGame::PopupVipInfo::PopupVipInfoData>();
    data->vipLevel = level;
    Engine::Forget(manager->Popup(Global::SceneName::PopupVipInfo, data));
}

}  // namespace

void PanelSpecialOffer::Awake() {
    for (std::size_t i = 0; i < listToggle.size(); ++i) {
        if (Engine::UI::Toggle* toggle = listToggle[i].Get()) {
            // The listener captures a Ref and tests it before the call, so a toggle event that
            // comes after the panel is gone does nothing. The index is copied into the lambda, as
            // i changes with the loop.
            Engine::Ref<PanelSpecialOffer> self(this);
            toggle->onValueChanged.AddListener([self, index = static_cast<int>(i)](bool isOn) {
                if (self)
                    self->OnTabActive(index, isOn);
            });
        }
    }
    // One binder serves the three buttons: the handler is passed as a member pointer and called
    // through the tested Ref. A button that isn't set is skipped.
    auto bind = [this](const Engine::Ref<Engine::UI::Button>& button, void (PanelSpecialOffer::*handler)()) {
        if (Engine::UI::Button* target = button.Get()) {
            Engine::Ref<PanelSpecialOffer> self(this);
            target->onClick.AddListener([self, handler] {
                if (self)
                    (self.Get()->*handler)();
            });
        }
    };
    bind(btnCurrentVip, &PanelSpecialOffer::ShowCurrentVipInfo);
    bind(btnNextVip, &PanelSpecialOffer::ShowNextVipInfo);
    bind(btnInfo, &PanelSpecialOffer::OnTapButtonInfo);
    for (IapViewConfig& view : views)
        view.ListBundleItems.clear();
    // No tab is current yet, so OnTabActive accepts the first choice even when it is tab 0, and
    // OnEnable leaves the countdown alone.
    tabIndex = -1;
    IconManager* icons = IconManager::Instance();
    for (const auto& image : listIconVip) {
        if (Engine::UI::Image* icon = image.Get(); icon && icons) {
            // This is the same item id whose held amount fills the VIP progress bar. A missing
            // sprite gives the icon an empty name.
            const Engine::SpritePtr sprite = icons->GetItemIcon("CUR11");
            icon->sprite = sprite ? sprite->name() : std::string();
        }
    }
    // The purchase screen's hooks hold the panel weakly: once it is gone they do nothing.
    SceneIAPPanels& panels = GetWorld().Get<SceneIAPPanels>();
    Engine::Ref<PanelSpecialOffer> self(this);
    panels.specialOfferChangeToggleOn = [self](int subTab) {
        if (self)
            self->ChangeToggleOn(subTab);
    };
    panels.specialOfferResetView = [self] {
        if (self)
            self->ResetView();
    };
}

void PanelSpecialOffer::OnEnable() {
    // Shown again (another tab of the purchase screen was chosen meanwhile): the countdown goes on.
    if (tabIndex >= 0 && !countdown_)
        RefreshVipAndResetTime();
}

void PanelSpecialOffer::OnDisable() {
    // The engine stops the panel's routines with its object.
    countdown_ = {};
}

void PanelSpecialOffer::ChangeToggleOn(int index) {
    if (index < 0 || index >= static_cast<int>(views.size())) {
        Engine::Log::Error("PanelSpecialOffer: there is no deal tab " + std::to_string(index));
        return;
    }
    // OnTabActive ignores the current index, so a repeated request redraws the tab here, which
    // also brings the countdown back after ResetView.
    if (index == tabIndex) {
        InitView(views[index]);
        RefreshDots();
        return;
    }
    // The toggle's listener carries on from here: it calls OnTabActive, which does the actual
    // switch.
    if (index < static_cast<int>(listToggle.size()) && listToggle[index])
        listToggle[index]->SetIsOn(true);
}

void PanelSpecialOffer::OnTabActive(int index, bool /*isOn*/) {
    if (index == tabIndex)
        return;
    // Set before InitView, which picks its rows by tabIndex and not by the view it is given.
    tabIndex = index;
    for (IapViewConfig& view : views) {
        if (Engine::GameObject* panel = view.MainPanel.Get())
            panel->SetActive(view.Index == tabIndex);
    }
    if (tabIndex >= 0 && tabIndex < static_cast<int>(views.size()))
        InitView(views[tabIndex]);
    RefreshDots();
}

// Tab 0 has no dot refreshed here; the other three views each ask for their own notification flag.
void PanelSpecialOffer::RefreshDots() {
    if (Engine::GameObject* dot = vipRedDot.Get())
        dot->SetActive(SceneIAP::HasVIPNotification());
    if (Engine::GameObject* dot = views[1].RedDot.Get())
        dot->SetActive(SceneIAP::HasDailyDealNotification());
    if (Engine::GameObject* dot = views[2].RedDot.Get())
        dot->SetActive(SceneIAP::HasWeeklyDealNotification());
    if (Engine::GameObject* dot = views[3].RedDot.Get())
        dot->SetActive(SceneIAP::HasMonthlyDealNotification());
}

void PanelSpecialOffer::InitView(IapViewConfig& view) {
    const Server::ConfigAll* config = Config();
    std::size_t position = 0;
    if (config) {
        for (const auto& row : config->IAPConfig) {
            // The shop value is compared with the tab index as a number: on tab 2, just the rows
            // with shop value 2 get a tile.
            if (static_cast<int>(row.shop) != tabIndex)
                continue;
            // Tiles are matched by position among the accepted rows, so the third matching row
            // reuses the third tile from the last visit.
            BundleItem* tile =
                position < view.ListBundleItems.size() ? view.ListBundleItems[position].Get() : nullptr;
            if (!tile) {
                for (const auto& entry : view.ListBundleItems) {
                    if (BundleItem* free = entry.Get(); free && !free->gameObject().activeInHierarchy()) {
                        tile = free;
                        break;
                    }
                }
                if (!tile && view.tileTemplate) {
                    Engine::GameObject& made = Engine::Instantiate(*view.tileTemplate, view.tileParent.Get());
                    tile = made.GetComponent<BundleItem>();
                }
                if (!tile) {
                    Engine::Log::Error("PanelSpecialOffer: no bundle tile template for tab " +
                                       std::to_string(view.Index));
                    // Without a template the remaining rows would fail in the same way, so the
                    // loop ends after one logged error. The VIP figures and title below are still
                    // drawn.
                    break;
                }
                tile->gameObject().SetActive(true);
                Engine::Ref<PanelSpecialOffer> self(this);
                // The hook is set once, when the tile joins the list; tiles reused by position
                // keep it.
                tile->OnPurchaseIapSuccess = [self] {
                    if (self)
                        self->OnPurchaseIapSuccess();
                };
                view.ListBundleItems.emplace_back(tile);
            }
            tile->InitDataView(row, GetBundleIcon(row.id));
            ++position;
        }
    }
    RefreshVipAndResetTime();
    if (Engine::UI::Text* title = txtTitleShop.Get()) {
        LocalizationManager* texts = LocalizationManager::Instance();
        title->text = texts ? texts->GetString(view.LocalizeTitleKey) : view.LocalizeTitleKey;
    }
}

// A bundle's icon key is its row id, unchanged.
std::string PanelSpecialOffer::GetBundleIcon(const std::string& id) {
    return id;
}

int PanelSpecialOffer::VipLevel() const {
    Server::ServerManager* server = Server::ServerManager::Instance();
    const Server::ConfigAll* config = Config();
    int level = server && server->SaveData ? server->SaveData->progress.currentLevelVip : 0;
    // The table is indexed by level from 0, so 11 rows give a top of 10 and a saved level of 12
    // becomes 10. An empty table gives -1, which the final return raises to 0.
    const int top = config ? static_cast<int>(config->VipConfig.size()) - 1 : 0;
    if (level > top) {
        Engine::Log::Warning("PanelSpecialOffer: the VIP table has no level " + std::to_string(level) +
                             "; its top level is shown");
        level = top;
    }
    return level < 0 ? 0 : level;
}

void PanelSpecialOffer::RefreshVipAndResetTime() {
    const Server::ConfigAll* config = Config();
    const int level = VipLevel();
    const int rows = config ? static_cast<int>(config->VipConfig.size()) : 0;
    // With 11 rows, level 10 is the top because 10 + 1 >= 11. Both labels then show 10, and the
    // bar is measured against that level's own points instead of reading past the table.
    const bool top = level + 1 >= rows;
    if (Engine::UI::Text* current = txtCurrentLevelVip.Get())
        current->text = std::to_string(level);
    if (Engine::UI::Text* next = txtNextLevelVip.Get())
        next->text = std::to_string(top ? level : level + 1);
    if (ProgressBarUI* bar = vipProgressBarUi.Get(); bar && rows > 0) {
        const int needed = config->VipConfig[static_cast<std::size_t>(top ? level : level + 1)].point;
        bar->SetProgress(static_cast<int>(StoreFlow::Held("CUR11")), needed);
    }
    if (Engine::GameObject* dot = vipRedDot.Get())
        dot->SetActive(SceneIAP::HasVIPNotification());
    SetTimeView();
    // This method runs on every tab change and purchase, so the handle test keeps a second routine
    // from starting beside the first. A panel hidden in the hierarchy leaves the start to
    // OnEnable.
    if (!countdown_ && gameObject().activeInHierarchy())
        countdown_ = StartCoroutine(IeCountdown());
}

void PanelSpecialOffer::SetTimeView() {
    const Server::SaveModel::IAPData* iap = Iap();
    // Tab 0 has no reset time. The range test also keeps the views index below valid when no tab
    // is chosen.
    if (!iap || tabIndex < 1 || tabIndex > 3)
        return;
    Engine::UI::Text* text = views[tabIndex].TextRefreshTime.Get();
    if (!text)
        return;
    // The daily deal counts in hours, the weekly and monthly ones in days.
    if (tabIndex == 1) {
        text->text = OfferCountdown::Wrap(
            "STRING_RESET_COUNT", OfferCountdown::Hours(OfferCountdown::Remaining(iap->timeResetDaily)));
        return;
    }
    const std::int64_t reset = tabIndex == 2 ? iap->timeResetWeekly : iap->timeResetMonthly;
    text->text =
        OfferCountdown::Wrap("STRING_RESET_COUNT", OfferCountdown::Days(OfferCountdown::Remaining(reset)));
}

// Waits before its first update because SetTimeView has already run when the routine is started.
// The loop has no end of its own: ResetView stops it, or the engine does when the panel is
// disabled.
Engine::Routine PanelSpecialOffer::IeCountdown() {
    for (;;) {
        co_yield Engine::WaitForSeconds{1.0f};
        SetTimeView();
    }
}

void PanelSpecialOffer::OnPurchaseIapSuccess() {
    RefreshVipAndResetTime();
    // Comes before the dots are read, so that they show the flags as this check leaves them.
    SceneIAP::CheckOfferNotification();
    RefreshDots();
    if (Engine::GameObject* dot = offerRedDot.Get())
        dot->SetActive(SceneIAP::HasOfferNotification());
}

// tabIndex is kept, so choosing the same tab again goes through the redraw branch of
// ChangeToggleOn.
void PanelSpecialOffer::ResetView() {
    if (countdown_)
        StopCoroutine(countdown_);
    countdown_ = {};
    for (IapViewConfig& view : views) {
        for (const auto& entry : view.ListBundleItems) {
            if (BundleItem* tile = entry.Get())
                tile->ResetView();
        }
    }
}

void PanelSpecialOffer::ShowCurrentVipInfo() {
    const int level = VipLevel();
    // Level 0 opens no popup and leaves the notification as it is.
    if (level == 0)
        return;
    SceneIAP::HasVIPNotification(false);
    if (Engine::GameObject* dot = vipRedDot.Get())
        dot->SetActive(false);
    OpenVipInfo(level);
}

void PanelSpecialOffer::ShowNextVipInfo() {
    const Server::ConfigAll* config = Config();
    const int level = VipLevel();
    const int rows = config ? static_cast<int>(config->VipConfig.size()) : 0;
    // At the top level there is no next row, so the current one is shown.
    OpenVipInfo(level + 1 >= rows ? level : level + 1);
}

void PanelSpecialOffer::OnTapButtonInfo() {
    Rpg::SceneManager::SceneManager* manager = Rpg::SceneManager::SceneManager::Instance();
    if (!manager)
        return;
    static constexpr const char* keys[] = {
        "STRING_CONTENT_INFO_SHOP_SHINY_ORB", "STRING_CONTENT_INFO_SHOP_DAILY_DEAL",
        "STRING_CONTENT_INFO_SHOP_WEEKLY_DEAL", "STRING_CONTENT_INFO_SHOP_MONTHLY_DEAL"};
    auto data = std::make_shared<MainMenu::PopupInfoData>();
    // The keys follow the order of the tabs; with no tab chosen the popup gets an empty key.
    data->contentLocalizedKey = tabIndex >= 0 && tabIndex < 4 ? keys[tabIndex] : "";
    Engine::Forget(manager->Popup(Global::SceneName::PopupInfo, data));
}

}  // namespace Brennic::Ui
