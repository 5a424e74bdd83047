#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/scenes/Controller.h"
#include "model/config/Enums.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/math/Vector3.h"

namespace Engine {
class GameObject;
class ParticleSystem;
namespace UI {
class Button;
class ScrollRect;
class Text;
class Toggle;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Game::Quest {
class QuestManager;
class QuestModel;
}  // namespace Brennic::Game::Quest

namespace Brennic::Ui {

class ProgressBarUI;
class QuestViewItem;

// The quest screen "s_quest": a daily, a weekly and a campaign tab. The first two show the group's
// score, a score bar with the chests placed along it by their requirement, a countdown to the reset
// and the quest rows; the campaign tab one row per unfinished chain. It shows the quest manager's
// models, starts the claims from its buttons and decides when they are sent: each time it is hidden
// and each time a tab is switched on, through the manager's one sync runner.
//
// Rows, chests and reward cells are made once at set-up and reused. The screen subscribes to the
// manager's daily rebuild and rollbacks while it lives. Main thread only.
class QuestScene final : public Rpg::SceneManager::Controller {
public:
    // The widgets of the daily or the weekly tab.
    struct QuestViewConfig {
        Engine::Ref<Engine::UI::Text> refreshText;
        Engine::Ref<Engine::UI::Text> pointText;
        Engine::Ref<ProgressBarUI> progressBarReward;
        // Its child "Text" shows the requirement, its child animator the chest's state.
        Engine::Ref<Engine::UI::Button> rewardButtonTemplate;
        Engine::TemplatePtr rewardButtonPrefab;
        Engine::Ref<QuestViewItem> questItemTemplate;
        Engine::TemplatePtr questItemPrefab;
        Engine::Ref<Engine::UI::ScrollRect> scrollItemsRect;
        Engine::Ref<Engine::GameObject> redDotTab;
        // Filled at set-up, in chest order.
        std::vector<Engine::Ref<Engine::UI::Button>> rewardButtonList;
    };

    // --- Authored ---------------------------------------------------------------------------------
    QuestViewConfig dailyQuestViewConfig;
    QuestViewConfig weeklyQuestViewConfig;
    Engine::Ref<QuestViewItem> campaignQuestItemTemplate;
    Engine::TemplatePtr campaignQuestItemPrefab;
    Engine::Ref<Engine::UI::ScrollRect> scrollCampaignItemsRect;
    Engine::Ref<Engine::GameObject> redDotCampaignTab;
    Engine::Ref<Engine::ParticleSystem> scoreParticleEnd;
    // The trail of a flying score; its first child swings sideways.
    Engine::TemplatePtr scoreTrailFxTemplate;
    // Where flying scores are put (the screen's canvas).
    Engine::Ref<Engine::Transform> fxRoot;
    float fxMoveTime = 1;
    float fxHorizontalMove = 1;
    Engine::Ref<Engine::UI::Toggle> dailyToggle;
    Engine::Ref<Engine::UI::Toggle> weeklyToggle;
    Engine::Ref<Engine::UI::Toggle> campaignToggle;

    // --- State ------------------------------------------------------------------------------------
    // Daily and weekly rows by the quest's id followed by the group type ("7W").
    std::map<std::string, Engine::Ref<QuestViewItem>> dicQuestViewItems;
    std::map<Server::Enum::CampaignQuestType, Engine::Ref<QuestViewItem>> dicCampaignQuestViewItems;
    // A claim of that group waits to be handed to the manager's sync.
    bool isDailyDataChanged = false;
    bool isWeeklyDataChanged = false;
    bool isCampaignDataChanged = false;
    int rewardAnimClosedHash = 0;
    int rewardAnimReadyHash = 0;
    int rewardAnimOpenedHash = 0;

    // --- Controller -------------------------------------------------------------------------------
    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnShown() override;
    void OnHidden() override;

    // Bound to the three tab toggles; each acts only when its toggle turns on.
    void OnToggleDailyQuestChanged(bool isOn);
    void OnToggleWeeklyQuestChanged(bool isOn);
    void OnToggleCampaignQuestChanged(bool isOn);

    // Redraws the three tabs from the manager's models.
    void RefreshView();
    // Hands the changed groups to the manager and starts its sync; returns at once.
    void CheckSyncData();

    // The row callbacks and the chests' clicks.
    void OnClaimQuest(const std::string& id, const std::string& groupType);
    void OnClaimReward(const std::string& groupType, int index);
    void OnClaimCampaignQuest(Server::Enum::CampaignQuestType questType);
    // Flies a score trail from `startPos` to the score counter's burst.
    void ShowCollectQuestFx(Engine::Vector3 startPos);

    // The remaining time of a countdown as the tabs show it: "hh:mm:ss" (hours within the day) for
    // the daily one, days, "d" and "hh:mm:ss" for the weekly one; zero once passed.
    static std::string FormatRemaining(long long ticks, bool withDays);

protected:
    void OnDestroy() override;

private:
    void Init();
    void InitQuest(QuestViewConfig& config, const Game::Quest::QuestModel& model,
                   const std::string& groupType);
    void InitCampaignQuest();
    void RefreshQuestView(QuestViewConfig& config, const Game::Quest::QuestModel& model,
                          const std::string& groupType);
    void RefreshCampaignQuest();
    void SetScore(QuestViewConfig& config, const Game::Quest::QuestModel& model);
    void SetChestState(Engine::UI::Button& chest, const Game::Quest::QuestModel& model, int index);
    Engine::Routine CountDown();
    Engine::Task<void> ClaimQuestFlow(std::string id, std::string groupType);
    Engine::Task<void> ClaimRewardFlow(std::string groupType, int index);
    Engine::Task<void> ClaimCampaignFlow(Server::Enum::CampaignQuestType questType);
    Game::Quest::QuestManager* Manager() const;

    Engine::RoutineHandle countDown_;
    bool initialised_ = false;
    Engine::Ref<Game::Quest::QuestManager> subscribedTo_;
    Engine::ListenerId resetListener_{};
    Engine::ListenerId rollbackListener_{};
};

}  // namespace Brennic::Ui
