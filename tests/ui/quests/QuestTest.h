#pragma once

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Global.h"
#include "model/config/ConfigAll.h"
#include "model/texts/LocalizationConfig.h"
#include "net/transport/HttpRequest.h"
#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Text.h"
#include "server/clock/TimeManager.h"
#include "tests/server/manager/ScriptedServerFixture.h"
#include "tests/ui/hud/MainMenuTest.h"
#include "ui/questprogress/QuestManager.h"
#include "ui/quests/QuestResources.h"

namespace Brennic::Ui::Quests::Testing {

using Game::Quest::QuestManager;
using Global = Game::Constant::Global;
using MainMenu::OverlayMenu;
using Server::Enum::CampaignQuestType;

// The HUD's world (MainMenuTest) with the quest screen, the alert box, the sample configuration
// (daily quests 1 to 8 of 20 points each with chests at 20, 40, 60, 80 and 100 points, the first
// paying CUR1-3000, the fourth CUR2-50; weekly quests 1 to 6 with chests from CUR1-20000; campaign
// steps CS01 at 1003 paying CUR1-2000, CS02 at 1005, ...; VIP levels at 0, 100, 500, ... CUR11) and
// a server manager that talks to the scripted game server. The player holds CUR1 1234, CUR2 56789
// and CUR11 90, stands at stage 1004, every daily quest at 1 (7 done of 8 needing 1), every weekly
// quest at 0, and a server clock whose day ends in 26 hours, whose week ends in 3 days and 5 hours.
class QuestTest : public Server::Testing::WithScriptedGameServer<MainMenu::Testing::MainMenuTest> {
protected:
    QuestTest() {
        RegisterQuestScenes(world());
        Engine::Instantiate(world().resources().LoadTemplate("OverlayMessageBox"));
        LoadTexts();
        server().DataConfigs =
            std::make_shared<Server::ConfigAll>(Server::ConfigAll::ParseAndPrepare(SampleText()));
        Brennic::Testing::AddTouchBlocker(server());
        MakePlayer();
        auto& clock = world().CreateObject("TimeManager").AddComponent<Server::TimeManager>();
        clock.utcStartTime = kNowTicks;
        clock.nextTimeReset = kNowTicks + 26 * kTicksPerHour;
    }

    static constexpr long long kTicksPerHour = 36'000'000'000LL;
    // 2026-06-01 00:00 UTC.
    static constexpr long long kNowTicks = 1'780'272'000'000LL * 10'000 + Engine::DateTime::UnixEpochTicks;
    static constexpr long long kNowMs = 1'780'272'000'000LL;

    QuestManager& quests() { return QuestManager::Instance(); }
    // Frames until the manager's sync runner is idle again.
    bool Settle() {
        return RunUntilReal([&] { return !quests().IsSyncing(); }, std::chrono::seconds(10), "the syncs");
    }

    // The HUD's gold and premium counters.
    std::string GoldShown() { return OverlayMenu::Instance()->metalShardText->text; }
    std::string GemsShown() { return OverlayMenu::Instance()->shinyOreText->text; }

    static constexpr int kDailyQuests = 8;

private:
    void LoadTexts() {
        UseTexts({
            {"STRING_NOTICE", "Notice"},
            {"STRING_CONFIRMATION", "OK"},
            {"STRING_ALERT", "Alert"},
            {"STRING_OK", "Ok"},
            {"STRING_TITLE_REWARDS", "Rewards"},
            {"STRING_CLAIM", "Claim"},
            {"STRING_CLAIMED", "Claimed"},
            {"STRING_RESET_COUNT", "Resets in {0}"},
            {"QUEST_DAILY_07", "Buy in a store"},
            {"QUEST_WEEKLY_12", "Win twelve"},
            {"QUEST_CAMPAIGN_COMPLETE_STAGE", "Clear stage {0}"},
            {"QUEST_CAMPAIGN_COMPLETE_AREA", "Clear area {0}"},
            {"QUEST_CAMPAIGN_REACH_HERO_LEVEL", "Hero level {0}"},
        });
    }

    void MakePlayer() {
        Server::SaveModel::User& user = player();
        user.inventory.items["CUR11"] = 90;
        user.lb.currentAreaStage = 1004;
        user.mainCharacter.level = 1;
        for (int id = 1; id <= kDailyQuests; ++id)
            user.quest.dailyQuest.progress[std::to_string(id)] = {id == 8 ? 0 : 1, false};
        user.quest.dailyQuest.claimReward = {false, false, false, false, false};
        user.quest.dailyQuest.resetTime = kNowMs + 26 * 3'600'000LL;
        for (int id = 1; id <= 6; ++id)
            user.quest.weeklyQuest.progress[std::to_string(id)] = {0, false};
        user.quest.weeklyQuest.claimReward = {false, false, false, false, false};
        user.quest.weeklyQuest.resetTime = kNowMs + (3 * 24 + 5) * 3'600'000LL + 12 * 60'000 + 9'000;
        for (CampaignQuestType type : {CampaignQuestType::CompleteStage, CampaignQuestType::CompleteArena,
                                       CampaignQuestType::ReachHeroLevel, CampaignQuestType::ReachPlayerLevel,
                                       CampaignQuestType::ReachVIPLevel})
            user.quest.campaignQuest[type] = 0;
    }
};

}  // namespace Brennic::Ui::Quests::Testing
