/*
 * Fills the idle-loot popup from the player document and the config, and runs the claim as a
 * coroutine that can outlive the popup. Each activation makes a fresh undecided result, writes the
 * rates and lets GetIdleReward set the cells and the two time fields, which Update then counts
 * forward. A collect tap passes the claiming_ guard into ClaimFlow, which applies the server's
 * reply to the player document before it closes the popup. The result is set ahead of each Close
 * call, since whoever awaits OnDataReturned reads it once the popup is decided or gone.
 */
#include "ui/menus/PopupIdleReward.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "battle/logic/director/BattleSeams.h"
#include "framework/icons/IconManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/TutorialManager.h"
#include "framework/ui/ScreenParts.h"
#include "framework/ui/UiTexts.h"
#include "model/battle/AreaManager.h"
#include "model/config/ConfigAll.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/media/Sprite.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "server/rules/Utilities.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/menus/IdleLootClock.h"
#include "ui/widgets/InventoryItem.h"
#include "ui/widgets/MenuSeams.h"

namespace Brennic::Ui::InGame {

namespace {

using Global = Game::Constant::Global;
using Utilities = Rpg::Utils::Utilities;
using MainMenu::OverlayMenu;

const Engine::Color kGathering(0, 1, 1, 1);
const Engine::Color kAtCap(1, 0, 0, 1);

int Rate(const Rpg::Utils::DictReward& rates, const char* id) {
    const int* amount = rates.Find(id);
    return amount ? *amount : 0;
}

}  // namespace

std::string PopupIdleReward::SceneName() const {
    return std::string(Global::SceneName::IdleLoot);
}

std::string PopupIdleReward::FormatIdleTime(double seconds) {
    // Negative and NaN input fail the test and give 00:00:00. Fractions are cut, and the hours do
    // not wrap at 24: 97389 seconds give 97389 / 3600 = 27, 1623 % 60 = 3 and 97389 % 60 = 9, so
    // 27:03:09.
    const int64_t whole = seconds > 0 ? static_cast<int64_t>(std::floor(seconds)) : 0;
    return Engine::Text::Format("{0:D2}:{1:D2}:{2:D2}", whole / 3600, whole / 60 % 60, whole % 60);
}

void PopupIdleReward::OnAwake() {
    Screen::OnClick(btnCollectReward, *this, &PopupIdleReward::OnCollectReward);
    // A tap on the background claims just like the collect button; leaving without a claim takes
    // the later button or the back key.
    Screen::OnClick(btnBackground, *this, &PopupIdleReward::OnCollectReward);
    Screen::OnClick(btnCollectLater, *this, &PopupIdleReward::OnCollectLater);
    inventoryItems.clear();
    // The cells are made once and start hidden; GetIdleReward reuses them by index at each
    // opening.
    if (cellTemplate && cellParent) {
        for (size_t i = 0; i < CellCount; ++i) {
            Engine::GameObject& cell = Engine::Instantiate(cellTemplate, cellParent.Get());
            cell.SetName("Cell" + std::to_string(i));
            inventoryItems.emplace_back(cell.GetComponent<InventoryItem>());
            cell.SetActive(false);
        }
    }
    if (IconManager* icons = IconManager::Instance()) {
        const std::pair<Engine::UI::Image*, const char*> iconsById[] = {
            {iconIdleGold.Get(), "CUR1"}, {iconIdleExp.Get(), "CUR3"}, {iconIdlePower.Get(), "CUR6"}};
        for (const auto& [image, id] : iconsById) {
            if (image) {
                const Engine::SpritePtr sprite = icons->GetItemIcon(id);
                image->sprite = sprite ? sprite->name() : std::string();
            }
        }
    }
}

void PopupIdleReward::OnActive(std::shared_ptr<Rpg::SceneManager::Data> /*data*/) {
    // A new result per opening: an opener of an earlier opening keeps the result it was given.
    returnedData = std::make_shared<Rpg::SceneManager::ReturnedData>();
    returnedData->Result = -1;
    claiming_ = false;

    const Server::ServerManager* manager = Server::ServerManager::Instance();
    const Server::ConfigAll* config = manager ? manager->DataConfigs.get() : nullptr;
    Rpg::Utils::DictReward rates;
    // GetIdleReward passes the same stage to its loot calculation, so the shown rates and the
    // shown loot belong together.
    const int stage = Game::Logic::AreaManager::Instance().NextAreaStage();
    if (const auto* row = config ? config->WorldMapConfigRef.Find(stage) : nullptr)
        rates = Utilities::ParseStringToDictReward(row->idleReward);
    else
        Engine::Log::Warning("PopupIdleReward: there is no world-map row for stage " + std::to_string(stage) +
                             "; the rates are 0");
    const std::pair<Engine::UI::Text*, const char*> rateTexts[] = {
        {txtIdleExp.Get(), "CUR3"}, {txtIdleGold.Get(), "CUR1"}, {txtIdlePower.Get(), "CUR6"}};
    for (const auto& [text, id] : rateTexts) {
        // The amount is widened to 64 bits before the multiplication so that a large rate cannot
        // overflow an int; a row amount of 25 is shown as 25 * 6 = 150, and an id missing from the
        // row as 0.
        if (text)
            text->text =
                Engine::Text::Format(Localize("STRING_RATE"), static_cast<int64_t>(Rate(rates, id)) * 6);
    }
    GetIdleReward();

    if (TutorialManager* tutorial = TutorialManager::Instance(); tutorial && tutorial->tutorialPart == 4) {
        tutorial->SetHighlightObject(TutorialManager::IntroIdleCollect, btnCollectReward.Get());
        tutorial->ResumeTutorial(TutorialManager::IntroIdleCollect);
    }
}

void PopupIdleReward::GetIdleReward() {
    const Server::ServerManager* manager = Server::ServerManager::Instance();
    const Server::SaveModel::User* user = manager ? manager->SaveData.get() : nullptr;
    const Server::ConfigAll* config = manager ? manager->DataConfigs.get() : nullptr;
    MainMenu::IdleLootClock clock;
    Rpg::Utils::DictRewardLong loot;
    if (user && config) {
        clock = MainMenu::IdleLootClock::Read(*user, *config);
        // The clock is read before the try, so when the calculation throws, the idle time is still
        // shown and only the loot is missing.
        try {
            loot = Utilities::CalculatorRewardByTime(*config, user->progress.currentLevelVip,
                                                     Game::Logic::AreaManager::Instance().NextAreaStage(),
                                                     clock.rewardSeconds);
        } catch (const std::exception& e) {
            Engine::Log::Warning(std::string("PopupIdleReward: no loot is shown: ") + e.what());
        }
    }
    currentCountDownValueInSeconds = clock.idleSeconds;
    maxIdleRewardInSecond = clock.capSeconds;

    // The cells are hidden first, because the loop below only switches cells on and an earlier
    // opening may have used more of them.
    for (const auto& cell : inventoryItems) {
        if (InventoryItem* item = cell.Get())
            item->gameObject().SetActive(false);
    }
    size_t index = 0;
    bool cut = false;
    for (const auto& [id, amount] : loot) {
        int64_t sum = amount;
        if (user) {
            const auto& pending = user->progress.currentIdleReward.remainReward;
            if (const auto found = pending.find(id); found != pending.end())
                sum += found->second;
        }
        if (sum > 0) {
            if (index < inventoryItems.size()) {
                if (InventoryItem* item = inventoryItems[index].Get()) {
                    item->gameObject().SetActive(true);
                    // Init takes an int, so the 64-bit sum is capped: 3,000,000,000 is shown as
                    // 2,147,483,647.
                    item->Init(id, static_cast<int>(std::min<int64_t>(sum, INT_MAX)));
                }
            } else {
                cut = true;
            }
        }
        // Counts skipped entries too, which ties a cell to its place in the loot: sums of 40, 0
        // and 7 fill cells 0 and 2 and leave cell 1 hidden.
        ++index;
    }
    if (cut)
        Engine::Log::Warning("PopupIdleReward: the stage's loot has more entries than cells; the first " +
                             std::to_string(CellCount) + " are shown");
    ShowTime(currentCountDownValueInSeconds);
    // Update turns this text red at the cap and does not turn it back, so the colour is reset at
    // each filling.
    if (Engine::UI::Text* text = txtCoolDown.Get())
        text->color = kGathering;
    IsAsyncComplete = true;
}

void PopupIdleReward::ShowTime(double seconds) {
    if (Engine::UI::Text* text = txtCoolDown.Get())
        text->text = FormatIdleTime(seconds);
}

void PopupIdleReward::Update() {
    // The step that passes the cap is clamped for display, and the next frame takes the other
    // branch: with a cap of 100, 99.99 plus 0.02 becomes 100.01, is shown as 100 and turns red one
    // frame later. After that the value no longer grows. Unscaled time keeps the clock independent
    // of the game's time scale.
    if (currentCountDownValueInSeconds <= maxIdleRewardInSecond) {
        currentCountDownValueInSeconds += GetWorld().time().unscaledDeltaTime;
        ShowTime(std::min(currentCountDownValueInSeconds, maxIdleRewardInSecond));
    } else {
        if (Engine::UI::Text* text = txtCoolDown.Get())
            text->color = kAtCap;
        ShowTime(maxIdleRewardInSecond);
    }
}

Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> PopupIdleReward::OnDataReturned() {
    Engine::Ref<PopupIdleReward> self(this);
    std::shared_ptr<Rpg::SceneManager::ReturnedData> result = returnedData;
    // The condition holds a checked reference and its own share of the result instead of this, so
    // it can still be evaluated after the popup is destroyed. A popup that goes undecided yields
    // -1.
    auto decided = Engine::WaitUntil([self, result] { return !self || result->Result != -1; });
    co_await decided;
    co_return result;
}

// --- The claim -----------------------------------------------------------------------------------------

void PopupIdleReward::OnCollectReward() {
    if (claiming_)
        return;
    // Raised before the flow starts, so a second tap while the server call is pending cannot send
    // another claim.
    claiming_ = true;
    Engine::Forget(ClaimFlow());
}

Engine::Task<void> PopupIdleReward::ClaimFlow() {
    // The popup may be destroyed during a co_await below; after one, members are touched only once
    // self has been tested.
    Engine::Ref<PopupIdleReward> self(this);
    Server::ServerManager* manager = Server::ServerManager::Instance();
    if (!manager || !manager->SaveData) {
        Engine::Log::Error("PopupIdleReward: there is no player to claim for");
        claiming_ = false;
        co_return;
    }
    const int oldLevel = manager->SaveData->progress.currentLevel;
    Engine::Task<Server::ResponseModel::ClaimIdleRewardResponse> call = manager->ClaimIdleReward({});
    const Server::ResponseModel::ClaimIdleRewardResponse response = co_await call;
    manager = Server::ServerManager::Instance();
    if (!manager || !manager->SaveData) {
        if (self)
            claiming_ = false;
        co_return;
    }
    // A non-empty message marks a refusal, and this exit comes before the first write to the
    // player document.
    if (!response.errorMessage.empty()) {
        Engine::Log::Info("idle claim refused: " + response.errorMessage);
        Engine::Task<void> shown =
            manager->ShowErrorBox(response.httpCode, response.errorCode, response.errorMessage);
        co_await shown;
        // The result stays undecided: the popup is still open for another try.
        if (self)
            claiming_ = false;
        co_return;
    }

    Server::SaveModel::User& user = *manager->SaveData;
    std::string gains;
    for (const auto& [id, total] : response.items) {
        const auto found = user.inventory.items.find(id);
        // The reply carries new totals, not gains, so the old amount has to be read before
        // UpdateInventoryItem: 120 held and a total of 150 are logged as +30. A drop gets no sign
        // here, as to_string writes the minus itself.
        const int64_t before = found == user.inventory.items.end() ? 0 : found->second;
        // CUR3, the id behind the experience label, is not handled as an item; experience reaches
        // the account through UpdateLevelAccount below.
        if (id == "CUR3")
            continue;
        gains += (gains.empty() ? "" : ", ") + id + " " + (total >= before ? "+" : "") +
                 std::to_string(total - before);
        if (found == user.inventory.items.end())
            user.inventory.items[id] = 0;
        if (id == "CUR1" && before < total) {
            if (OverlayMenu* hud = OverlayMenu::Instance())
                hud->PlayAnimCollectGold();
        }
        manager->UpdateInventoryItem(id, total);
    }
    auto& idle = user.progress.currentIdleReward;
    if (response.startIdleTime && response.totalIdleTime) {
        idle.startIdleTime = *response.startIdleTime;
        idle.totalIdleTime = *response.totalIdleTime;
    } else {
        Engine::Log::Warning(
            "PopupIdleReward: the claim's reply holds no idle instants; the stored ones stay");
    }
    // GetIdleReward adds these pending amounts to the loot, so leaving them would show claimed
    // loot again.
    idle.remainReward.clear();
    Game::Logic::BattleSeams::UpdateQuestProgress(Server::Enum::QuestType::CollectLoot, 1);
    if (OverlayMenu* hud = OverlayMenu::Instance())
        hud->CheckRedDotSideBar();
    manager->UpdateLevelAccount(response.newLevel, response.currentExp);
    Engine::Log::Info("idle claim: " + (gains.empty() ? std::string("no items") : gains) +
                      "; account level " + std::to_string(response.newLevel) + ", experience " +
                      std::to_string(response.currentExp));

    if (self) {
        claiming_ = false;
        returnedData->Result = 1;
        if (auto* screens = Rpg::SceneManager::SceneManager::Instance())
            screens->Close(Global::SceneName::IdleLoot);
    }
    // Nothing from here on touches a member, so the flow can finish after the popup has closed.
    // The level-up popup is awaited before the tutorial check, so the tutorial does not move on
    // behind it.
    manager = Server::ServerManager::Instance();
    if (manager && manager->SaveData && manager->SaveData->progress.currentLevel > oldLevel) {
        if (const auto& levelUp = MainMenu::MenuSeams::Current().popupLevelUpAccount) {
            Engine::Task<void> closed = levelUp(oldLevel);
            co_await closed;
        } else {
            Engine::Log::Info("PopupIdleReward: the account rose from level " + std::to_string(oldLevel) +
                              "; there is no level-up popup to show it");
        }
    }
    if (TutorialManager* tutorial = TutorialManager::Instance(); tutorial && tutorial->tutorialPart <= 5) {
        co_await Engine::NextFrame();
        if (TutorialManager* current = TutorialManager::Instance())
            current->QuickCheckTutorial(5, nullptr);
    }
}

void PopupIdleReward::OnCollectLater() {
    returnedData->Result = 0;
    if (auto* screens = Rpg::SceneManager::SceneManager::Instance())
        screens->Close(Global::SceneName::IdleLoot);
}

void PopupIdleReward::OnKeyBack() {
    returnedData->Result = 0;
    if (auto* screens = Rpg::SceneManager::SceneManager::Instance())
        screens->Close();
}

}  // namespace Brennic::Ui::InGame
