/*
 * Draws one VIP level at a time from the configuration and the player's save. Opening the popup
 * and stepping through it only change currentVipLevel and call ShowInfo, which brings the level
 * into range and rebuilds the buttons, title, reward cells and benefit text. The cells form a pool
 * in which an inactive cell counts as free: HideCells releases them all and FreeCell hands out the
 * first free one. A cell must therefore be activated before the next is requested, or the same one
 * comes back.
 */
#include "ui/store/PopupVipInfo.h"

#include <cmath>

#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Global.h"
#include "framework/ui/ScreenParts.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "server/rules/Utilities.h"
#include "ui/widgets/InventoryItem.h"

namespace Brennic::Ui::InGame {

namespace {

// Cells made in advance by OnAwake; FreeCell adds more when a reward needs them.
constexpr int kInitialCells = 5;

std::string Text(std::string_view key) {
    LocalizationManager* texts = LocalizationManager::Instance();
    return texts ? texts->GetString(key) : std::string(key);
}

// Without a localization manager the bare key is returned and the arguments are dropped.
template <class... Args>
std::string TextFormat(std::string_view key, const Args&... args) {
    LocalizationManager* texts = LocalizationManager::Instance();
    return texts ? texts->GetStringFormat(key, args...) : std::string(key);
}

// Null both when there is no server manager and when it holds no configuration, so callers test
// one pointer for both cases.
const Server::ConfigAll* Config() {
    Server::ServerManager* server = Server::ServerManager::Instance();
    return server ? server->DataConfigs.get() : nullptr;
}

}  // namespace

std::string PopupVipInfo::SceneName() const {
    return std::string(Game::Constant::Global::SceneName::PopupVipInfo);
}

// Rounds with nearbyint, which in the default rounding mode sends halves to the even neighbour:
// 0.375 becomes 37.5 and then "38". The percent sign is added by the caller.
std::string PopupVipInfo::Percentage(float fraction) {
    const float percent = fraction * 100.0f;
    return Engine::Text::Format("{0}", static_cast<long long>(std::nearbyint(percent)));
}

// Integer division drops the remainder: 5400 seconds give 1 hour, and 129600 seconds, a day and a
// half, give 1 day.
std::string PopupVipInfo::IdleDuration(int seconds) {
    if (seconds < 86400)
        return Engine::Text::Format("{0} {1}", seconds / 3600, Text("TIME_HOUR"));
    return Engine::Text::Format("{0} {1}", seconds / 86400, Text("STRING_DAYS"));
}

void PopupVipInfo::OnAwake() {
    for (int i = 0; i < kInitialCells && inventoryItemTemplate; ++i) {
        Engine::GameObject& made = Engine::Instantiate(*inventoryItemTemplate, cellParent.Get());
        // Hidden at once, since FreeCell takes an active cell for one in use.
        made.SetActive(false);
        listInventoryItems.emplace_back(made.GetComponent<InventoryItem>());
    }
    Screen::OnClick(btnClose, *this, &PopupVipInfo::OnTapBtnClose);
    Screen::OnClick(btnPrev, *this, &PopupVipInfo::ListenerClickBtnPrev);
    Screen::OnClick(btnNext, *this, &PopupVipInfo::ListenerClickBtnNext);
    const Server::ConfigAll* config = Config();
    // Levels count from 0, so the top one is the row count less one: 11 rows give 10. Without a
    // configuration, or with an empty table, the result is -1.
    maxLevelVip = config ? static_cast<int>(config->VipConfig.size()) - 1 : -1;
}

void PopupVipInfo::OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) {
    IsAsyncComplete = true;
    auto opening = DataAs<PopupVipInfoData>(data);
    if (!opening)
        return;
    // Taken unchecked; ShowInfo brings it into range.
    currentVipLevel = opening->vipLevel;
    ShowInfo();
}

void PopupVipInfo::OnHidden() {
    HideCells();
}

void PopupVipInfo::OnTapBtnClose() {
    if (Rpg::SceneManager::SceneManager* manager = Rpg::SceneManager::SceneManager::Instance())
        manager->Close();
}

void PopupVipInfo::ListenerClickBtnNext() {
    ++currentVipLevel;
    ShowInfo();
}

void PopupVipInfo::ListenerClickBtnPrev() {
    --currentVipLevel;
    ShowInfo();
}

void PopupVipInfo::HideCells() {
    for (const auto& entry : listInventoryItems) {
        if (InventoryItem* cell = entry.Get())
            cell->gameObject().SetActive(false);
    }
}

// Reuses the first inactive cell, otherwise instantiates one and adds it to the pool. It does not
// activate the cell; that is left to the caller. Without a template and with no free cell it
// returns null.
InventoryItem* PopupVipInfo::FreeCell() {
    for (const auto& entry : listInventoryItems) {
        if (InventoryItem* cell = entry.Get(); cell && !cell->gameObject().activeSelf())
            return cell;
    }
    if (!inventoryItemTemplate)
        return nullptr;
    Engine::GameObject& made = Engine::Instantiate(*inventoryItemTemplate, cellParent.Get());
    auto* cell = made.GetComponent<InventoryItem>();
    listInventoryItems.emplace_back(cell);
    return cell;
}

void PopupVipInfo::ShowInfo() {
    const Server::ConfigAll* config = Config();
    Server::ServerManager* server = Server::ServerManager::Instance();
    // Done before the early returns, so a failed lookup does not leave another level's rewards on
    // show, and so the whole pool is free for this level.
    HideCells();
    if (!config || config->VipConfig.empty()) {
        Engine::Log::Error("PopupVipInfo: the configuration has no VIP levels");
        return;
    }
    // Worked out again here because the configuration may not have been there yet in OnAwake.
    maxLevelVip = static_cast<int>(config->VipConfig.size()) - 1;
    // With a top level of 10, a request for 12 shows 10 and a request for -1 shows 0. The
    // corrected level is stored, so the next step starts from a level that exists.
    if (currentVipLevel > maxLevelVip || currentVipLevel < 0) {
        Engine::Log::Warning("PopupVipInfo: there is no VIP level " + std::to_string(currentVipLevel) +
                             "; the nearest one is shown");
        currentVipLevel = currentVipLevel < 0 ? 0 : maxLevelVip;
    }
    const int level = currentVipLevel;
    if (Engine::UI::Button* next = btnNext.Get())
        next->gameObject().SetActive(level < maxLevelVip);
    // Already hidden at level 1, so stepping back stops there; level 0 appears only when the popup
    // is opened on it or below it.
    if (Engine::UI::Button* prev = btnPrev.Get())
        prev->gameObject().SetActive(level > 1);
    if (Engine::UI::Text* title = txtVipReward.Get())
        title->text = TextFormat("STRING_VIP_REWARD", level);

    const Server::ConfigModel::VipConfig* cur = config->VipConfigRef.Find(level);
    const Server::ConfigModel::VipConfig* prev = config->VipConfigRef.Find(level > 0 ? level - 1 : 0);
    if (!cur || !prev) {
        Engine::Log::Error("PopupVipInfo: the VIP table has no row for level " + std::to_string(level));
        return;
    }

    // The level's one-time reward, from its VIP campaign quest.
    int claimedVipQuests = 0;
    // Without save data, or without an entry for this quest chain, the count stays 0 and levels
    // from 1 up are shown unclaimed.
    if (server && server->SaveData) {
        const auto& chains = server->SaveData->quest.campaignQuest;
        if (auto found = chains.find(Server::Enum::CampaignQuestType::ReachVIPLevel); found != chains.end())
            claimedVipQuests = found->second;
    }
    // The reward comes from the first VIP quest whose required number equals the level; the break
    // below ignores later matches. A level with no such quest shows no cells.
    for (const auto& quest : config->CampaignQuestConfig) {
        if (quest.typeCampaign != Server::Enum::CampaignQuestType::ReachVIPLevel ||
            quest.requireNumber != level)
            continue;
        for (const auto& [itemId, amount] : Rpg::Utils::Utilities::ParseStringToDictReward(quest.reward)) {
            if (InventoryItem* cell = FreeCell()) {
                cell->gameObject().SetActive(true);
                cell->Init(itemId, amount);
                // The chain's progress is read as the highest level claimed: a value of 3 ticks
                // levels 1 to 3 and leaves 4 unticked.
                cell->SetChecked(claimedVipQuests >= level);
            }
        }
        break;
    }

    const int defaultSlots =
        config->GameplayConfig.empty() ? 0 : config->GameplayConfig.front().defaultLimitChar;
    // Lines are gathered in two strings and joined at the end, which puts improved benefits first
    // while each group keeps the order of the calls below.
    std::string better;
    std::string other;
    auto line = [&](bool improved, const char* key, const std::string& value) {
        (improved ? better : other) += TextFormat(key, value) + "\n";
    };
    auto colour = [](bool improved) { return improved ? BLUE_COLOR : NORMAL_COLOR; };
    // Compares the raw fractions and not the rounded text, so 0.104 against 0.101 counts as
    // improved although both read 10%.
    auto percentLine = [&](float now, float before, const char* key) {
        const bool improved = now > before;
        line(improved, key,
             Engine::Text::Format("<color={0}>{1}%</color>", colour(improved), Percentage(now)));
    };
    // The values compared and the value shown are separate, which lets the hero inventory line
    // compare bonuses but print a total.
    auto countLine = [&](int now, int before, int shown, const char* key, const char* form) {
        const bool improved = now > before;
        line(improved, key, Engine::Text::Format(form, colour(improved), shown));
    };
    percentLine(cur->idleMetalShard, prev->idleMetalShard, "STRING_BENEFIT_VIP_IDLE_METAL_SHARD");
    percentLine(cur->idleExp, prev->idleExp, "STRING_BENEFIT_VIP_IDLE_EXP");
    percentLine(cur->idlePowerEssence, prev->idlePowerEssence, "STRING_BENEFIT_VIP_POWER_ESSENCE");
    countLine(cur->godSpeed, prev->godSpeed, cur->godSpeed, "STRING_BENEFIT_VIP_GODSPEED",
              "<color={0}>{1} </color>");
    countLine(cur->arenaTicket, prev->arenaTicket, cur->arenaTicket, "STRING_BENEFIT_VIP_ARENA_TICKET",
              "<color={0}>{1} </color>");
    // With 100 default slots and a bonus of 20 the line shows 120. The default is the same at both
    // levels, so comparing the bonuses is enough.
    countLine(cur->bonusHeroInventory, prev->bonusHeroInventory, defaultSlots + cur->bonusHeroInventory,
              "STRING_BENEFIT_VIP_MAX_HERO_INVENTORY", "<color={0}>{1} </color>");
    {
        // Compared in seconds, so a rise from 86400 to 129600 is marked as improved though both
        // read as 1 day.
        const bool improved = cur->maxIdleTime > prev->maxIdleTime;
        line(improved, "STRING_BENEFIT_VIP_MAX_IDLE_TIME",
             std::string("<color=") + colour(improved) + ">" + IdleDuration(cur->maxIdleTime) + " </color>");
    }
    countLine(cur->totalBountyDaily, prev->totalBountyDaily, cur->totalBountyDaily,
              "STRING_BENEFIT_VIP_TOTAL_BOUNTY_DAILY", "<color={0}>{1} </color>");
    countLine(cur->dungeonTicket, prev->dungeonTicket, cur->dungeonTicket,
              "STRING_BENEFIT_VIP_DUNGEON_TICKET", "<color={0}> {1} </color>");
    if (Engine::UI::Text* benefits = txtContentBenefit.Get())
        benefits->text = better + other;
}

}  // namespace Brennic::Ui::InGame
