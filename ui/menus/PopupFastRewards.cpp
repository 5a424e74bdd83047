/*
 * Draws the offer from the player document and the configuration, and turns a tap into a claim or
 * a store offer. UpdateUi runs on opening, after a granted claim and after the daily refresh; it
 * also stores the price and currency that CanPay checks on the next tap. Two flags, claiming_ and
 * offering_, keep further taps out while either road is under way. The coroutines run detached and
 * can outlive the popup, so they hold a Ref to it and test that before touching the popup again
 * after a wait.
 */
#include "ui/menus/PopupFastRewards.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>

#include "battle/logic/director/BattleSeams.h"
#include "framework/icons/IconManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/ui/PopupMessage.h"
#include "framework/ui/ScreenParts.h"
#include "framework/ui/UiTexts.h"
#include "model/battle/AreaManager.h"
#include "model/config/ConfigAll.h"
#include "model/response/BattleResponses.h"
#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/media/Sprite.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "server/clock/TimeManager.h"
#include "server/manager/ServerManager.h"
#include "server/rules/Utilities.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/menus/FastRewardRules.h"
#include "ui/menus/PopupLevelUpAccount.h"
#include "ui/widgets/DailyResetGate.h"
#include "ui/widgets/InventoryItem.h"
#include "ui/widgets/PopupReward.h"
#include "ui/widgets/ServerFlow.h"

namespace Brennic::Ui::InGame {

namespace {

using Global = Game::Constant::Global;
using Utilities = Rpg::Utils::Utilities;
using Screens = Rpg::SceneManager::SceneManager;

// Used for the preview alone: the amounts a claim really gives come from the server's response.
constexpr double kPreviewSeconds = 7200;

Server::ServerManager* Manager() {
    return Server::ServerManager::Instance();
}

void SetIcon(Engine::UI::Image* image, const std::string& itemId) {
    if (!image)
        return;
    IconManager* icons = IconManager::Instance();
    const Engine::SpritePtr sprite = icons ? icons->GetItemIcon(itemId) : nullptr;
    // The sprite is assigned by name. Without an icon manager or a sprite for the id the name is
    // cleared, so the icon of an earlier currency does not stay.
    image->sprite = sprite ? sprite->name() : std::string();
}

// Item cells and reward lists take int, while amounts are 64-bit. 3,000,000,000 becomes
// 2,147,483,647 here instead of wrapping to a negative number.
int Clamped(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

}  // namespace

std::string PopupFastRewards::SceneName() const {
    return std::string(Global::SceneName::FastRewards);
}

std::string PopupFastRewards::FormatCountdown(double seconds) {
    // Fractions are cut and anything not above 0 counts as 0, so a reset already past never shows
    // negative parts.
    const int64_t whole = seconds > 0 ? static_cast<int64_t>(std::floor(seconds)) : 0;
    // Whole days drop out of the hours: 90061.9 s becomes 90061, and 25 % 24, 1501 % 60 and 90061
    // % 60 give "01:01:01".
    return Engine::Text::Format("{0:D2}:{1:D2}:{2:D2}", whole / 3600 % 24, whole / 60 % 60, whole % 60);
}

void PopupFastRewards::OnAwake() {
    IsAutoDestroy = true;
    Screen::OnClick(btnClose, *this, &PopupFastRewards::ListenerBtnClose);
    Screen::OnClick(btnUse, *this, &PopupFastRewards::ListenerBtnUse);
    // Shows the default currency first. UpdateUi replaces it once a price is known; if it finds no
    // player or configuration, this icon stays.
    SetIcon(resourceIcon.Get(), costItemId);
}

void PopupFastRewards::OnActive(std::shared_ptr<Rpg::SceneManager::Data> /*data*/) {
    IsAsyncComplete = true;
    refreshedAtZero_ = false;
    UpdateUi();
}

void PopupFastRewards::UpdateUi() {
    const Server::ServerManager* manager = Manager();
    const Server::ConfigAll* config = manager ? manager->DataConfigs.get() : nullptr;
    const Server::SaveModel::User* user = manager ? manager->SaveData.get() : nullptr;
    // Leaving here keeps whatever was drawn before and starts no countdown.
    if (!config || !user) {
        Engine::Log::Error("PopupFastRewards: there is no player or configuration to show");
        return;
    }
    const int vip = user->progress.currentLevelVip;
    // The VIP level is the row index, so with 10 rows the levels 0 to 9 are valid and level 10
    // gives 0.
    maxFastReward = vip >= 0 && static_cast<size_t>(vip) < config->VipConfig.size()
                        ? config->VipConfig[static_cast<size_t>(vip)].godSpeed
                        : 0;

    Rpg::Utils::DictRewardLong preview;
    // A failed calculation costs only the preview: the map stays empty, the existing cells are
    // hidden below, and the price and countdown are still drawn.
    try {
        preview = Utilities::CalculatorRewardByTime(
            *config, vip, Game::Logic::AreaManager::Instance().NextAreaStage(), kPreviewSeconds);
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("PopupFastRewards: no loot is shown: ") + e.what());
    }
    // Cells are reused between redraws. With 3 cells and 5 entries two more are made; a later
    // preview of 2 entries fills the first two and hides the other three.
    size_t index = 0;
    for (const auto& [id, amount] : preview) {
        if (index == listItemViews.size()) {
            // Without a template or a parent no cell can be added, so the entries beyond the
            // existing cells are left out.
            if (!cellTemplate || !cellParent)
                break;
            Engine::GameObject& cell = Engine::Instantiate(cellTemplate, cellParent.Get());
            cell.SetName("Cell" + std::to_string(index));
            listItemViews.emplace_back(cell.GetComponent<InventoryItem>());
        }
        if (InventoryItem* item = listItemViews[index].Get()) {
            item->gameObject().SetActive(true);
            item->Init(id, Clamped(amount));
        }
        ++index;
    }
    for (; index < listItemViews.size(); ++index) {
        if (InventoryItem* item = listItemViews[index].Get())
            item->gameObject().SetActive(false);
    }

    if (Engine::UI::Text* remain = txtRemain.Get())
        remain->text =
            Engine::Text::Format(Localize("STRING_USE_REMAIN"), FastRewardUsesLeft(*config, *user));
    const std::optional<FastRewardPrice> price = NextFastRewardPrice(*config, *user);
    if (price) {
        valueCost = price->amount;
        costItemId = price->itemId;
        SetIcon(resourceIcon.Get(), costItemId);
        if (Engine::UI::Text* cost = txtCost.Get())
            cost->text = valueCost == 0 ? Localize("STRING_FREE") : std::to_string(valueCost);
    } else if (Engine::UI::Text* cost = txtCost.Get()) {
        cost->text = Localize("STRING_BUTTON_COOLDOWN");
    }
    // Only the lack of a price disables the button. A player who is short of the currency can
    // still tap it, which is how the store offer is reached.
    if (Engine::UI::Button* use = btnUse.Get())
        use->interactable = price.has_value();
    if (Engine::UI::Image* icon = resourceIcon.Get())
        icon->gameObject().SetActive(price.has_value());
    StartCountIdleTime();
}

void PopupFastRewards::StartCountIdleTime() {
    const Server::ServerManager* manager = Manager();
    const Server::TimeManager* clock = Server::TimeManager::Instance();
    // Without the server clock the device's UTC time stands in, converted to the same ticks.
    const int64_t now = clock ? clock->GetDateTimeNow()
                              : Utilities::FromUnixMsToTick(Engine::DateTime::UtcNowUnixMilliseconds());
    // The stored reset is in Unix milliseconds and must become ticks before it is compared with
    // `now`. Without a player the difference is 0, so the next Update ends the countdown.
    const int64_t reset =
        manager && manager->SaveData
            ? Utilities::FromUnixMsToTick(manager->SaveData->progress.currentFastReward.dayResetReward)
            : now;
    // The subtraction is done on whole ticks and only the difference becomes a double, which
    // avoids the rounding that large tick counts would suffer. The result is negative when the
    // reset has already passed.
    currentIdleTimeInSeconds =
        static_cast<double>(reset - now) / static_cast<double>(Engine::DateTime::TicksPerSecond);
    isStartCountdown = true;
    ShowCountdown();
}

void PopupFastRewards::ShowCountdown() {
    if (Engine::UI::Text* reset = txtReset.Get())
        reset->text =
            Engine::Text::Format(Localize("STRING_RESET_COUNT"), FormatCountdown(currentIdleTimeInSeconds));
}

void PopupFastRewards::Update() {
    if (!isStartCountdown)
        return;
    currentIdleTimeInSeconds -= GetWorld().time().unscaledDeltaTime;
    if (currentIdleTimeInSeconds > 0) {
        ShowCountdown();
        return;
    }
    // The reset instant has passed: the countdown stops at zero and the day is refreshed once.
    currentIdleTimeInSeconds = 0;
    isStartCountdown = false;
    ShowCountdown();
    // The redraw after the refresh starts the countdown again. If the stored reset were still in
    // the past, the next frame would land here once more; the flag, cleared only in OnActive,
    // stops that from becoming an endless run of refreshes.
    if (!refreshedAtZero_) {
        refreshedAtZero_ = true;
        Engine::Forget(RefreshAfterReset());
    }
}

Engine::Task<void> PopupFastRewards::RefreshAfterReset() {
    Engine::Ref<PopupFastRewards> self(this);
    Engine::Task<bool> gate = MainMenu::PassDailyResetGate();
    const bool refreshed = co_await gate;
    // The Ref is tested first because the popup may be gone after the wait, and then even
    // gameObject() must not be called. A hidden popup is not redrawn.
    if (self && refreshed && gameObject().activeInHierarchy())
        UpdateUi();
}

void PopupFastRewards::ListenerBtnClose() {
    if (Screens* screens = Screens::Instance())
        screens->Close();
}

void PopupFastRewards::ListenerBtnUse() {
    // Both flags are set before their coroutine starts, so a second tap in the same frame already
    // stops here.
    if (claiming_ || offering_)
        return;
    if (!CanPay()) {
        offering_ = true;
        Engine::Forget(OfferStore());
        return;
    }
    claiming_ = true;
    Engine::Forget(ClaimFastReward());
}

void PopupFastRewards::OnTopView() {
    // Back on top, from the shortage box or the store: the use button counts again at once, also
    // before the store's closing has reached the offer that opened it.
    offering_ = false;
}

bool PopupFastRewards::CanPay() const {
    // The price is checked against the currency its row names.
    const Server::ServerManager* manager = Manager();
    if (!manager || !manager->SaveData)
        return true;  // the claim finds there is no player
    const auto& items = manager->SaveData->inventory.items;
    // A currency without an entry counts as 0 held. A free use therefore passes, as 0 >= 0, while
    // 49 held against a price of 50 fails.
    const auto held = items.find(costItemId);
    return (held == items.end() ? 0 : held->second) >= valueCost;
}

Engine::Task<void> PopupFastRewards::OfferStore() {
    Engine::Ref<PopupFastRewards> self(this);
    // OnTopView can clear offering_ while this coroutine still waits, and a new tap may then start
    // offer 2. When offer 1 resumes, its number no longer matches offers_, so it leaves the flag
    // of offer 2 alone.
    const int offer = ++offers_;
    Engine::Task<ShortageOutcome> offered =
        ServerFlow::OfferStoreForShortage({.opening = StoreOpening::PopupUntilClosed});
    const ShortageOutcome outcome = co_await offered;
    // The store hid the whole HUD; the idle screen beneath shows all of it.
    if (outcome == ShortageOutcome::StoreClosed) {
        // Done without testing `self`, so the HUD comes back even if the popup was destroyed while
        // the store was open.
        if (MainMenu::OverlayMenu* hud = MainMenu::OverlayMenu::Instance())
            hud->ChangeShowSetting(MainMenu::OverlayShowSetting::All);
    }
    if (self && offers_ == offer)
        offering_ = false;
}

Engine::Task<void> PopupFastRewards::ClaimFastReward() {
    Engine::Ref<PopupFastRewards> self(this);
    // Clears the flag however the coroutine ends, by an early return, an exception or its last
    // line. As it lives in the coroutine's frame, taps stay ignored until the reward and level-up
    // popups have closed too.
    struct Release {
        Engine::Ref<PopupFastRewards> popup;
        ~Release() {
            if (popup)
                popup->claiming_ = false;
        }
    } release{self};

    Server::ServerManager* manager = Manager();
    if (!manager || !manager->SaveData || !manager->DataConfigs) {
        Engine::Log::Error("PopupFastRewards: there is no player to claim for");
        co_return;
    }
    // Read before the claim, because the response handler overwrites the level.
    const int oldLevel = manager->SaveData->progress.currentLevel;
    Rpg::Utils::DictReward gains;
    Engine::Task<Server::ResponseModel::ClaimFastRewardResponse> call = manager->ClaimFastReward({});
    Engine::Task<bool> flow = ServerFlow::Run(
        "the fast-reward claim", std::move(call),
        [&gains](const Server::ResponseModel::ClaimFastRewardResponse& response) {
            Server::ServerManager* server = Manager();
            // Checked before the first write, so the throw leaves the player document as it was.
            if (!server || !server->SaveData || !server->DataConfigs)
                throw std::runtime_error("the player left during the claim");
            Server::SaveModel::User& user = *server->SaveData;
            const Server::ConfigAll& config = *server->DataConfigs;
            for (const auto& [id, total] : response.items) {
                // Experience is measured as the difference of totals over levels, since currentExp
                // starts again at a level-up. If level 1 takes 100, going from level 1 with 90 to
                // level 2 with 20 earns 120 - 90 = 30, not -70. It needs the old level and
                // experience, so it must come before UpdateLevelAccount, which also does the
                // storing in place of the inventory.
                if (id == "CUR3") {
                    const int64_t earned =
                        Utilities::GetTotalExpReceived(config, response.newLevel, response.currentExp) -
                        Utilities::GetTotalExpReceived(config, user.progress.currentLevel,
                                                       user.progress.currentExp);
                    gains.Set(id, Clamped(earned));
                    continue;
                }
                // An item not held before gets an entry of 0, so the two calls below work on an
                // existing one.
                if (!user.inventory.items.contains(id))
                    user.inventory.items[id] = 0;
                // The response carries new totals, so the gain has to be taken before the total is
                // written: 30 held and a total of 50 give 20, while after the update the
                // difference would be 0.
                gains.Set(id, ServerFlow::Gain(user, id, total));
                server->UpdateInventoryItem(id, total);
            }
            // These totals are written but not added to `gains`, so the reward popup does not list
            // them.
            for (const auto& [id, total] : response.updateCur)
                server->UpdateInventoryItem(id, total);
            // The server's count replaces the local one instead of adding 1 to it, so the two
            // cannot drift apart.
            user.progress.currentFastReward.getRewardCount = response.fastRewardCount;
            server->UpdateLevelAccount(response.newLevel, response.currentExp);
        });
    const bool granted = co_await flow;
    if (!granted)
        co_return;
    // The claim is the player's now, also when the popup went meanwhile: the quests and the HUD
    // hear of it whatever happens to the popup.
    if (self)
        UpdateUi();
    Game::Logic::BattleSeams::UpdateQuestProgress(Server::Enum::QuestType::UseFastReward, 1);
    if (MainMenu::OverlayMenu* hud = MainMenu::OverlayMenu::Instance()) {
        hud->CheckRedDotSideBar();
        hud->CheckFastRewardNotification();
    }
    if (!self)
        co_return;
    // With no gains the reward popup is skipped, but the level check below still runs.
    if (Screens* screens = Screens::Instance(); screens && !gains.Empty()) {
        auto data = std::make_shared<PopupReward::PopupRewardData>();
        data->DictRewardItems = gains;
        Engine::Task<void> closed = screens->PopupAndClose(Global::SceneName::PopupReward, std::move(data));
        co_await closed;
    }
    // Fetched again because the manager or its player may have changed while the reward popup was
    // open.
    manager = Manager();
    // A rise of several levels opens one popup: from 9 to 11 it is shown once, with 9 as the old
    // level.
    if (manager && manager->SaveData && manager->SaveData->progress.currentLevel > oldLevel) {
        Engine::Task<void> levelUp = PopupLevelUpAccount::Show(oldLevel);
        co_await levelUp;
    }
}

}  // namespace Brennic::Ui::InGame
