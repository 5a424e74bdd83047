/*
 * Draws the quest manager's models and turns taps into claims. OnAwake binds the tabs, and Init
 * clones the chests and rows once; later redraws only update those clones. A claim runs as a
 * coroutine that waits for the manager, checks that the screen still exists, reads the models
 * again and redraws. Claims also mark their group as changed, and tab switches and hiding pass
 * these marks to the manager for synchronising. Apart from the marks, the quest state stays in the
 * manager.
 */
#include "ui/quests/QuestScene.h"

#include <cstdio>

#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/ProgressBarUI.h"
#include "framework/widgets/ScrollRectUtil.h"
#include "framework/widgets/ToolTipController.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/media/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "server/clock/TimeManager.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/questprogress/QuestManager.h"
#include "ui/quests/QuestViewItem.h"
#include "ui/widgets/PopupReward.h"

namespace Brennic::Ui {

namespace {

using Game::Quest::QuestManager;
using Game::Quest::QuestModel;
using Global = Game::Constant::Global;
using Server::Enum::CampaignQuestType;
using Screens = Rpg::SceneManager::SceneManager;

// One tick is 100 nanoseconds; the reset times and the clock are both counted in ticks.
constexpr long long kTicksPerSecond = 10'000'000;

void ScrollToTop(const Engine::Ref<Engine::UI::ScrollRect>& scroll) {
    if (Engine::UI::ScrollRect* view = scroll.Get())
        ScrollRectUtil::ScrollTo(*view, 1, 1, 0);
}

void SetText(const Engine::Ref<Engine::UI::Text>& text, std::string value) {
    if (Engine::UI::Text* label = text.Get())
        label->text = std::move(value);
}

// Opens the reward popup with a chest's or a step's contents, one entry per item id, without
// waiting for it.
void ShowRewards(const std::vector<std::string>& ids, const std::vector<int>& amounts) {
    auto data = std::make_shared<InGame::PopupReward::PopupRewardData>();
    // An id without a matching amount is shown with 0 instead of reading past the end of
    // `amounts`.
    for (size_t i = 0; i < ids.size(); ++i)
        data->DictRewardItems.Set(ids[i], i < amounts.size() ? amounts[i] : 0);
    if (Screens* screens = Screens::Instance())
        Engine::Forget(screens->Popup(Global::SceneName::PopupReward, data));
}

}  // namespace

std::string QuestScene::SceneName() const {
    return std::string(Global::SceneName::Quest);
}

// Goes through Instance each time, which rebuilds the models after a new login. Callers therefore
// ask again after a wait instead of keeping what they had.
QuestManager* QuestScene::Manager() const {
    return &QuestManager::Instance();
}

// Splits whole seconds into days and a clock. 90061 seconds give "1d01:01:01" with days and
// "01:01:01" without, where whole days are dropped. Negative time counts as zero, so a reset that
// has passed stays at "00:00:00".
std::string QuestScene::FormatRemaining(long long ticks, bool withDays) {
    const long long seconds = ticks > 0 ? ticks / kTicksPerSecond : 0;
    const long long days = seconds / 86400;
    char clock[32];
    std::snprintf(clock, sizeof(clock), "%02lld:%02lld:%02lld", (seconds / 3600) % 24, (seconds / 60) % 60,
                  seconds % 60);
    return withDays ? std::to_string(days) + "d" + clock : std::string(clock);
}

// --- Set-up ----------------------------------------------------------------------------------------

void QuestScene::OnAwake() {
    // Hashed before Init, because InitQuest already puts the chests into one of these states.
    rewardAnimClosedHash = Engine::Animator::StringToHash("treasure_chest");
    rewardAnimReadyHash = Engine::Animator::StringToHash("treasure_chest_small_open");
    rewardAnimOpenedHash = Engine::Animator::StringToHash("treasure_chest_open");
    Engine::Ref<QuestScene> self(this);
    // Connects one toggle to one member handler and skips a missing toggle. The listener keeps a
    // Ref, since a toggle can still report a change after the screen is gone.
    auto bind = [&self](const Engine::Ref<Engine::UI::Toggle>& toggle, void (QuestScene::*handler)(bool)) {
        if (Engine::UI::Toggle* target = toggle.Get())
            target->onValueChanged.AddListener([self, handler](bool isOn) {
                if (self)
                    (self.Get()->*handler)(isOn);
            });
    };
    bind(dailyToggle, &QuestScene::OnToggleDailyQuestChanged);
    bind(weeklyToggle, &QuestScene::OnToggleWeeklyQuestChanged);
    bind(campaignToggle, &QuestScene::OnToggleCampaignQuestChanged);
    Init();
}

// Creates the chests and rows. A second run would add another set of clones and listeners, so
// later changes go through RefreshView instead.
void QuestScene::Init() {
    QuestManager* manager = Manager();
    InitQuest(dailyQuestViewConfig, manager->DailyQuestModel(), std::string(QuestManager::DailyGroupType));
    InitQuest(weeklyQuestViewConfig, manager->WeeklyQuestModel(), std::string(QuestManager::WeeklyGroupType));
    InitCampaignQuest();
    Engine::Ref<QuestScene> self(this);
    // Remembers the manager that got the listeners, because Instance can be a newer one by the
    // time OnDestroy removes them.
    subscribedTo_ = manager;
    resetListener_ = manager->OnResetQuest.AddListener([self] {
        if (self)
            self->RefreshView();
    });
    // A rollback makes claims claimable again: a screen on show redraws at once, a hidden one at its
    // next showing.
    rollbackListener_ = manager->OnQuestRolledBack.AddListener([self] {
        if (self && self->gameObject().activeInHierarchy())
            self->RefreshView();
    });
    initialised_ = true;
}

void QuestScene::OnDestroy() {
    // Uses the remembered manager and not Manager(), which could create or rebuild one during
    // tear-down. If that manager is gone, its events went with it.
    if (QuestManager* manager = subscribedTo_.Get()) {
        manager->OnResetQuest.RemoveListener(resetListener_);
        manager->OnQuestRolledBack.RemoveListener(rollbackListener_);
    }
    subscribedTo_ = nullptr;
}

void QuestScene::SetScore(QuestViewConfig& config, const QuestModel& model) {
    SetText(config.pointText, std::to_string(model.PointEarned));
    // The last chest stands for the full bar, which relies on chests listed by rising requirement:
    // 50 points with a last chest at 200 fill a quarter. Without chests, or with a last
    // requirement of 0, the bar shows full and the division is avoided.
    const int max = model.RewardList.empty() ? 0 : model.RewardList.back().RequirePoint;
    if (ProgressBarUI* bar = config.progressBarReward.Get())
        bar->SetProgress(max > 0 ? static_cast<float>(model.PointEarned) / static_cast<float>(max) : 1.0f);
}

// Maps the claim status to an animation: closed by default, ready when claimable, opened when
// claimed. The picture decides nothing, as OnClaimReward takes the status again at the tap.
void QuestScene::SetChestState(Engine::UI::Button& chest, const QuestModel& model, int index) {
    const QuestManager::ClaimStatus status = Manager()->GetClaimRewardStatus(model, index);
    int state = rewardAnimClosedHash;
    if (status == QuestManager::ClaimStatus::Claimable) {
        chest.interactable = true;
        state = rewardAnimReadyHash;
    } else if (status == QuestManager::ClaimStatus::Claimed) {
        state = rewardAnimOpenedHash;
    }
    // The search includes inactive children, but the state is played only on a visible animator. A
    // chest on a switched-off tab keeps its old picture until the tab's toggle handler redraws the
    // group.
    if (Engine::Animator* animator = chest.gameObject().GetComponentInChildren<Engine::Animator>(true))
        if (animator->gameObject().activeInHierarchy())
            animator->Play(state);
}

// Creates the chest buttons and quest rows of one group. The placeholders give parent and position
// and end up hidden; if a placeholder or its template is missing, that half is left out and the
// score still shows.
void QuestScene::InitQuest(QuestViewConfig& config, const QuestModel& model, const std::string& groupType) {
    SetScore(config, model);
    const int max = model.RewardList.empty() ? 0 : model.RewardList.back().RequirePoint;
    Engine::Ref<QuestScene> self(this);
    if (Engine::UI::Button* chestTemplate = config.rewardButtonTemplate.Get();
        chestTemplate && config.rewardButtonPrefab) {
        chestTemplate->gameObject().SetActive(true);
        float barWidth = 0;
        if (ProgressBarUI* bar = config.progressBarReward.Get())
            if (auto* rect = dynamic_cast<Engine::RectTransform*>(&bar->transform()))
                barWidth = rect->rectSize().x;
        const float y = chestTemplate->transform().localPosition.y;
        for (size_t i = 0; i < model.RewardList.size(); ++i) {
            Engine::GameObject& made =
                Engine::Instantiate(config.rewardButtonPrefab, chestTemplate->transform().parent());
            made.SetName("Chest" + std::to_string(i));
            const int require = model.RewardList[i].RequirePoint;
            const float ratio = max > 0 ? static_cast<float>(require) / static_cast<float>(max) : 1.0f;
            // Measured from the bar's centre, hence the shift by a half. On a bar 400 wide with
            // chests at 20, 60 and 100 points the x values are -120, 40 and 200.
            made.transform().localPosition = Engine::Vector3(barWidth * (ratio - 0.5f), y, 0);
            Engine::UI::Button* chest = made.GetComponent<Engine::UI::Button>();
            if (!chest)
                continue;
            if (Engine::Transform* label = made.transform().Find("Text"))
                if (auto* text = label->gameObject().GetComponent<Engine::UI::Text>())
                    text->text = std::to_string(require);
            SetChestState(*chest, model, static_cast<int>(i));
            const int index = static_cast<int>(i);
            chest->onClick.AddListener([self, groupType, index] {
                if (self)
                    self->OnClaimReward(groupType, index);
            });
            // Kept in chest order, because RefreshQuestView pairs buttons and chests by position.
            config.rewardButtonList.emplace_back(chest);
        }
        chestTemplate->gameObject().SetActive(false);
    }
    if (QuestViewItem* rowTemplate = config.questItemTemplate.Get(); rowTemplate && config.questItemPrefab) {
        rowTemplate->gameObject().SetActive(true);
        for (const Game::Quest::QuestItemModel& quest : model.QuestList) {
            Engine::GameObject& made =
                Engine::Instantiate(config.questItemPrefab, rowTemplate->transform().parent());
            made.SetName("Quest" + quest.Id);
            QuestViewItem* row = made.GetComponent<QuestViewItem>();
            if (!row)
                continue;
            row->SetData(quest.Id, quest.Point, groupType, quest.AcquiredNumber, quest.RequireNumber,
                         [self](const std::string& id, const std::string& group) {
                             if (self)
                                 self->OnClaimQuest(id, group);
                         });
            row->SetClaimed(quest.IsClaimed);
            // Daily and weekly rows share this map, so the group letter is part of the key: a
            // quest 12 in both groups is stored as "12D" and "12W".
            dicQuestViewItems[quest.Id + groupType] = row;
        }
        rowTemplate->gameObject().SetActive(false);
    }
}

// Makes a row for finished chains too, hidden and without data, so that RefreshCampaignQuest has a
// row to show again after a rollback.
void QuestScene::InitCampaignQuest() {
    QuestViewItem* rowTemplate = campaignQuestItemTemplate.Get();
    if (!rowTemplate || !campaignQuestItemPrefab)
        return;
    rowTemplate->gameObject().SetActive(true);
    Engine::Ref<QuestScene> self(this);
    for (const auto& [type, chain] : Manager()->CampaignQuestDic()) {
        Engine::GameObject& made =
            Engine::Instantiate(campaignQuestItemPrefab, rowTemplate->transform().parent());
        made.SetName(Game::Quest::ChainName(type));
        QuestViewItem* row = made.GetComponent<QuestViewItem>();
        if (!row)
            continue;
        dicCampaignQuestViewItems[type] = row;
        if (const Game::Quest::CampaignQuestItemModel* step = chain.OpenStep()) {
            row->SetDataCampaign(type, chain.AcquiredNumber, step->RequireNumber, step->RewardItemIds,
                                 step->RewardItemQuantities, [self](CampaignQuestType questType) {
                                     if (self)
                                         self->OnClaimCampaignQuest(questType);
                                 });
        } else {
            made.SetActive(false);
        }
    }
    rowTemplate->gameObject().SetActive(false);
}

// --- Showing and hiding ------------------------------------------------------------------------------

void QuestScene::OnActive(std::shared_ptr<Rpg::SceneManager::Data> /*data*/) {
    // The opening waits for this; the screen's set-up ran when its object was made.
    IsAsyncComplete = true;
}

void QuestScene::OnShown() {
    IsAsyncComplete = true;
    Manager()->UpdateTempCurrencies();
    RefreshView();
    // Stopping the previous countdown keeps a second showing from leaving two loops that write the
    // same texts, and the new loop reads the current reset times.
    if (countDown_)
        StopCoroutine(countDown_);
    countDown_ = StartCoroutine(CountDown());
    ScrollToTop(dailyQuestViewConfig.scrollItemsRect);
    ScrollToTop(weeklyQuestViewConfig.scrollItemsRect);
    ScrollToTop(scrollCampaignItemsRect);
}

void QuestScene::OnHidden() {
    if (MainMenu::OverlayMenu* hud = MainMenu::OverlayMenu::Instance())
        hud->CheckRedDotSideBar();
    CheckSyncData();
}

// Hands the groups touched by claims to the manager and clears the marks before asking it to
// synchronise, so a claim that finishes later marks its group afresh for the next call. Several
// claims made on one tab can share one call this way.
void QuestScene::CheckSyncData() {
    QuestManager* manager = Manager();
    manager->MarkChanged(isDailyDataChanged, isWeeklyDataChanged, isCampaignDataChanged);
    isDailyDataChanged = isWeeklyDataChanged = isCampaignDataChanged = false;
    manager->SyncChangedGroups();
}

void QuestScene::OnToggleDailyQuestChanged(bool isOn) {
    // A tab switch also reports the tab going off; only the one coming on redraws and
    // synchronises, so the work is done once.
    if (!isOn)
        return;
    RefreshQuestView(dailyQuestViewConfig, Manager()->DailyQuestModel(),
                     std::string(QuestManager::DailyGroupType));
    CheckSyncData();
}

void QuestScene::OnToggleWeeklyQuestChanged(bool isOn) {
    if (!isOn)
        return;
    RefreshQuestView(weeklyQuestViewConfig, Manager()->WeeklyQuestModel(),
                     std::string(QuestManager::WeeklyGroupType));
    CheckSyncData();
}

void QuestScene::OnToggleCampaignQuestChanged(bool isOn) {
    if (!isOn)
        return;
    // There is no redraw here: RefreshView and the campaign claim keep these rows current.
    CheckSyncData();
    ScrollToTop(scrollCampaignItemsRect);
}

// --- Redrawing ---------------------------------------------------------------------------------------

void QuestScene::RefreshView() {
    QuestManager* manager = Manager();
    RefreshQuestView(dailyQuestViewConfig, manager->DailyQuestModel(),
                     std::string(QuestManager::DailyGroupType));
    RefreshQuestView(weeklyQuestViewConfig, manager->WeeklyQuestModel(),
                     std::string(QuestManager::WeeklyGroupType));
    RefreshCampaignQuest();
}

// Updates one group's score, chests, rows and red dot without creating anything, then scrolls the
// list up. A quest that got no row at set-up is skipped.
void QuestScene::RefreshQuestView(QuestViewConfig& config, const QuestModel& model,
                                  const std::string& groupType) {
    SetScore(config, model);
    for (size_t i = 0; i < config.rewardButtonList.size(); ++i)
        if (Engine::UI::Button* chest = config.rewardButtonList[i].Get())
            SetChestState(*chest, model, static_cast<int>(i));
    for (const Game::Quest::QuestItemModel& quest : model.QuestList) {
        const auto found = dicQuestViewItems.find(quest.Id + groupType);
        if (found == dicQuestViewItems.end() || !found->second)
            continue;
        found->second->SetProgress(quest.AcquiredNumber, quest.RequireNumber);
        found->second->SetClaimed(quest.IsClaimed);
    }
    if (Engine::GameObject* dot = config.redDotTab.Get())
        dot->SetActive(Manager()->HasRepeatableQuestNotification(groupType));
    ScrollToTop(config.scrollItemsRect);
}

void QuestScene::RefreshCampaignQuest() {
    QuestManager* manager = Manager();
    Engine::Ref<QuestScene> self(this);
    for (const auto& [type, chain] : manager->CampaignQuestDic()) {
        const auto found = dicCampaignQuestViewItems.find(type);
        if (found == dicCampaignQuestViewItems.end() || !found->second)
            continue;
        QuestViewItem& row = *found->second;
        const Game::Quest::CampaignQuestItemModel* step = chain.OpenStep();
        // Every unfinished chain has its row, also one hidden before and claimable again after a
        // rollback.
        row.gameObject().SetActive(step != nullptr);
        if (!step)
            continue;
        // Data and callback are set again at each redraw, since after a claim the row stands for
        // the chain's next step with its own requirement and rewards.
        row.SetDataCampaign(type, chain.AcquiredNumber, step->RequireNumber, step->RewardItemIds,
                            step->RewardItemQuantities, [self](CampaignQuestType questType) {
                                if (self)
                                    self->OnClaimCampaignQuest(questType);
                            });
    }
    if (Engine::GameObject* dot = redDotCampaignTab.Get())
        dot->SetActive(manager->HasCampaignQuestNotification());
    ScrollToTop(scrollCampaignItemsRect);
}

Engine::Routine QuestScene::CountDown() {
    // The reset times of this moment: after a daily rebuild the countdown shows zero until the next
    // showing starts it again.
    const long long daily = Manager()->DailyQuestModel().ResetTime;
    const long long weekly = Manager()->WeeklyQuestModel().ResetTime;
    while (true) {
        // Clock and texts are fetched anew each second, as either can be absent. Without a clock
        // the current time counts as 0, and without texts the bare countdown is shown.
        const Server::TimeManager* clock = Server::TimeManager::Instance();
        const long long now = clock ? clock->GetDateTimeNow() : 0;
        const LocalizationManager* texts = LocalizationManager::Instance();
        const std::string dailyLeft = FormatRemaining(daily - now, false);
        const std::string weeklyLeft = FormatRemaining(weekly - now, true);
        SetText(dailyQuestViewConfig.refreshText,
                texts ? texts->GetStringFormat("STRING_RESET_COUNT", dailyLeft) : dailyLeft);
        SetText(weeklyQuestViewConfig.refreshText,
                texts ? texts->GetStringFormat("STRING_RESET_COUNT", weeklyLeft) : weeklyLeft);
        co_yield Engine::WaitForSeconds{1};
    }
}

// --- Claims --------------------------------------------------------------------------------------------

void QuestScene::OnClaimQuest(const std::string& id, const std::string& groupType) {
    Engine::Forget(ClaimQuestFlow(id, groupType));
}

// Takes its strings by value, because the references given to OnClaimQuest may be gone when the
// coroutine resumes.
Engine::Task<void> QuestScene::ClaimQuestFlow(std::string id, std::string groupType) {
    // Taken before the wait: the screen can be destroyed while the claim runs, and its members
    // must not be touched after that.
    const Engine::Ref<QuestScene> self(this);
    Engine::Task<void> claim = Manager()->ClaimQuest(id, groupType);
    co_await claim;
    if (!self)
        co_return;
    // Manager and models are read after the wait, because a new login or a daily reset in between
    // rebuilds them.
    QuestManager* manager = Manager();
    const bool daily = groupType == QuestManager::DailyGroupType;
    RefreshQuestView(daily ? dailyQuestViewConfig : weeklyQuestViewConfig,
                     daily ? manager->DailyQuestModel() : manager->WeeklyQuestModel(), groupType);
    const Game::Quest::QuestItemModel* quest = manager->GetQuestItemModel(id, groupType);
    const auto row = dicQuestViewItems.find(id + groupType);
    // The effect depends on the model's own flag, so a quest still unclaimed after the wait sends
    // no score flying.
    if (quest && quest->IsClaimed && row != dicQuestViewItems.end() && row->second)
        ShowCollectQuestFx(row->second->GetScoreTextPosition());
    if (daily)
        isDailyDataChanged = true;
    else
        isWeeklyDataChanged = true;
}

// A tap either claims a chest or explains it: a claimable one starts ClaimRewardFlow, the others
// open a tooltip with their contents.
void QuestScene::OnClaimReward(const std::string& groupType, int index) {
    QuestManager* manager = Manager();
    const bool daily = groupType == QuestManager::DailyGroupType;
    const QuestModel& model = daily ? manager->DailyQuestModel() : manager->WeeklyQuestModel();
    const QuestManager::ClaimStatus status = manager->GetClaimRewardStatus(model, index);
    if (status == QuestManager::ClaimStatus::Claimable) {
        Engine::Forget(ClaimRewardFlow(groupType, index));
        return;
    }
    // The index was fixed when the button was made and the chest list can have been rebuilt since,
    // so it is checked before use.
    if (index < 0 || static_cast<size_t>(index) >= model.RewardList.size())
        return;
    if (ToolTipController* tooltip = ToolTipController::Instance()) {
        const Game::Quest::QuestReward& chest = model.RewardList[static_cast<size_t>(index)];
        tooltip->ShowTooltipItem(chest.RewardItemIds, chest.RewardItemQuantities,
                                 status == QuestManager::ClaimStatus::NotClaimable);
    }
}

Engine::Task<void> QuestScene::ClaimRewardFlow(std::string groupType, int index) {
    const Engine::Ref<QuestScene> self(this);
    Engine::Task<bool> claim = Manager()->ClaimReward(groupType, index);
    const bool claimed = co_await claim;
    if (!self || !claimed)
        co_return;
    QuestManager* manager = Manager();
    const bool daily = groupType == QuestManager::DailyGroupType;
    const QuestModel& model = daily ? manager->DailyQuestModel() : manager->WeeklyQuestModel();
    // The list may be shorter after the wait. A negative index would turn into a huge size_t and
    // fail the same test.
    if (static_cast<size_t>(index) < model.RewardList.size()) {
        const Game::Quest::QuestReward& chest = model.RewardList[static_cast<size_t>(index)];
        ShowRewards(chest.RewardItemIds, chest.RewardItemQuantities);
    }
    RefreshQuestView(dailyQuestViewConfig, manager->DailyQuestModel(),
                     std::string(QuestManager::DailyGroupType));
    RefreshQuestView(weeklyQuestViewConfig, manager->WeeklyQuestModel(),
                     std::string(QuestManager::WeeklyGroupType));
    if (daily)
        isDailyDataChanged = true;
    else
        isWeeklyDataChanged = true;
}

void QuestScene::OnClaimCampaignQuest(CampaignQuestType questType) {
    Engine::Forget(ClaimCampaignFlow(questType));
}

Engine::Task<void> QuestScene::ClaimCampaignFlow(CampaignQuestType questType) {
    const Engine::Ref<QuestScene> self(this);
    Engine::Task<std::optional<Game::Quest::CampaignQuestItemModel>> claim =
        Manager()->ClaimCampaignQuest(questType);
    // The rewards shown come from the step the manager returns. The number of claimed steps is
    // also the index of the open one, so by now the chain's open step can be the next one, or
    // none.
    const std::optional<Game::Quest::CampaignQuestItemModel> step = co_await claim;
    if (!self)
        co_return;
    if (step) {
        ShowRewards(step->RewardItemIds, step->RewardItemQuantities);
        isCampaignDataChanged = true;
    }
    // Runs after a refused claim as well, which brings the rows back in line with the model.
    RefreshCampaignQuest();
}

// Sends a score trail from the claimed row to the burst, then plays the burst and removes the
// trail. Without a trail template or a root the effect is left out; the claim does not depend on
// it.
void QuestScene::ShowCollectQuestFx(Engine::Vector3 startPos) {
    Engine::Transform* root = fxRoot.Get();
    if (!scoreTrailFxTemplate || !root)
        return;
    Engine::GameObject& trail = Engine::Instantiate(scoreTrailFxTemplate, root);
    trail.transform().SetPosition(startPos);
    trail.SetActive(true);
    Engine::ParticleSystem* burst = scoreParticleEnd.Get();
    // Without a burst the trail ends where it starts, but the tween still completes and so the
    // trail is still removed.
    const Engine::Vector3 end = burst ? burst->transform().position() : startPos;
    // The screen can be closed in mid-flight, so the completion holds Refs and checks both
    // objects.
    Engine::Ref<Engine::GameObject> flying(&trail);
    Engine::Ref<Engine::ParticleSystem> target(burst);
    Engine::Tweens::Move(trail.transform(), end, fxMoveTime)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([flying, target] {
            if (Engine::ParticleSystem* particles = target.Get())
                particles->Play();
            if (Engine::GameObject* object = flying.Get())
                Engine::World::Current().Destroy(*object);
        });
    // Two yoyo loops of 0.49 of the flight time take the spark out and back in 0.98 of it, so it
    // is home just before the trail is destroyed: after 0.98 s of a 1 s flight.
    if (trail.transform().childCount() > 0)
        Engine::Tweens::LocalMoveX(*trail.transform().GetChild(0), fxHorizontalMove, fxMoveTime * 0.49f)
            .SetLoops(2, Engine::LoopType::Yoyo);
}

}  // namespace Brennic::Ui
