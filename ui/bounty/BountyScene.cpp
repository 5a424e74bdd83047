/*
 * Draws one row per board quest from the player document and the config tables, then keeps those
 * rows current from a one-second loop. Init builds the rows in their unstarted look, and
 * UpdateQuestView moves started ones to running or finished. Rows, clicks and the countdown share
 * the board's quest key, while config lookups here go by the quest's own id. Server answers are
 * first written into the player document and then redrawn through ReInitView, so the view is
 * rebuilt from the document rather than from an answer. Start must have read the refresh price
 * before a paid refresh is confirmed.
 */
#include "ui/bounty/BountyScene.h"

#include <algorithm>
#include <set>

#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/TutorialManager.h"
#include "framework/ui/PopupMessage.h"
#include "framework/widgets/ProgressBarUI.h"
#include "model/config/ConfigAll.h"
#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/text/Format.h"
#include "platform/text/TextParse.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "server/clock/TimeManager.h"
#include "server/manager/ServerManager.h"
#include "server/rules/Utilities.h"
#include "ui/bounty/BountyQuestRow.h"
#include "ui/bounty/BountyRules.h"
#include "ui/widgets/CellParts.h"
#include "ui/widgets/GameFlowSeams.h"
#include "ui/widgets/InventoryItem.h"
#include "ui/widgets/PopupConfirmPurchase.h"
#include "ui/widgets/ServerFlow.h"

namespace Brennic::Ui {

namespace {

using Global = Game::Constant::Global;
using Screens = Rpg::SceneManager::SceneManager;
using InGame::CellParts::SetText;

// Without a localization manager the key itself is shown, so a label is not left blank.
std::string Text(std::string_view key) {
    const LocalizationManager* texts = LocalizationManager::Instance();
    return texts ? texts->GetString(key) : std::string(key);
}

// As with Text, a missing manager gives back the bare key; the arguments are dropped in that case.
template <class... Args>
std::string TextFormat(std::string_view key, const Args&... args) {
    const LocalizationManager* texts = LocalizationManager::Instance();
    return texts ? texts->GetStringFormat(key, args...) : std::string(key);
}

void SetShown(Engine::GameObject* object, bool shown) {
    if (object)
        object->SetActive(shown);
}

using InGame::CellParts::Config;

// Current time in ticks, the unit TicksUntil expects for its second argument; 0 when there is no
// clock.
std::int64_t Now() {
    const Server::TimeManager* clock = Server::TimeManager::Instance();
    return clock ? clock->GetDateTimeNow() : 0;
}

}  // namespace

BountyScene::BountyScene() = default;
BountyScene::~BountyScene() = default;

std::string BountyScene::SceneName() const {
    return std::string(Global::SceneName::Bounty);
}

// Points into the live player document. Callers fetch it again after each wait instead of holding
// it, because the document can change while a flow is suspended.
Server::SaveModel::BountyData* BountyScene::Board() {
    Server::ServerManager* server = Server::ServerManager::Instance();
    return server && server->SaveData ? &server->SaveData->bounty : nullptr;
}

// Nothing has to load before the screen can show, so it reports itself complete at once and
// ignores the data passed in.
void BountyScene::OnActive(std::shared_ptr<Rpg::SceneManager::Data> /*data*/) {
    IsAsyncComplete = true;
}

void BountyScene::OnEnable() {
    if (auto& hide = Game::GameFlowSeams::Current().changeOverlayShowSetting)
        hide(Game::OverlayShowSetting::None);
    // The rows and the new-day listener are made on the first showing; later showings go through
    // Refresh, which keeps the rows if the board still has the same keys. Adding the listener here
    // once avoids several rebuilds per new day.
    if (!isInitialized) {
        Init();
        if (Server::TimeManager* clock = Server::TimeManager::Instance()) {
            // The listener holds a handle instead of a bare this, and tests it before use, since
            // the clock can outlive the screen.
            Engine::Ref<BountyScene> self(this);
            newDayClock_ = clock;
            newDayListener_ = clock->OnResetNewDay.AddListener([self] {
                if (self)
                    self->ReInitView();
            });
        }
        isInitialized = true;
    } else {
        Refresh();
    }

    TutorialManager* tutorial = TutorialManager::Instance();
    // With no rows there is no button for the tutorial to point at, so the step waits for a later
    // showing.
    if (!tutorial || !tutorial->IsFeatureTutorialActive(TutorialFeature) || dicQuestView.empty())
        return;
    // The action captures nothing and finds the manager again when pressed, so it does not depend
    // on this screen still existing.
    if (!tutorialPressed_) {
        tutorialPressed_ = [] {
            if (TutorialManager* pressed = TutorialManager::Instance())
                pressed->SaveCompletedFeaturePart(TutorialFeature, TutorialSavedPart);
        };
    }
    // The map is ordered by key, so this is the quest with the lowest key, which need not be the
    // top row once UpdateQuestView has reordered them.
    const BountyQuestRow* first = dicQuestView.begin()->second.Get();
    Engine::UI::Button* action = first ? first->action.Get() : nullptr;
    tutorial->ShowStageTutorial(TutorialFeature, TutorialStep, action ? &action->gameObject() : nullptr,
                                tutorialPressed_, nullptr);
}

// Reads the refresh price as "item-amount": "gem-50" gives the item "gem" and the count 50. The
// first dash splits the text. Without a dash the whole text becomes the item id and the count
// stays 0; an amount that does not parse also leaves 0. Both cases are logged.
void BountyScene::Start() {
    const Server::ConfigAll* config = Config();
    const std::string price =
        config && !config->FeatureConstant.empty() ? config->FeatureConstant.front().bountyRefreshCost : "";
    const size_t dash = price.find('-');
    costItemId = price.substr(0, dash);
    costItemCount = 0;
    if (dash != std::string::npos) {
        const std::optional<int> amount = Engine::Text::ParseInt(std::string_view(price).substr(dash + 1));
        costItemCount = amount.value_or(0);
        if (!amount)
            Engine::Log::Error("Bounty: the refresh price \"" + price + "\" has no amount");
    } else {
        Engine::Log::Error("Bounty: the refresh price \"" + price + "\" does not read");
    }
    // Called from Start and not from OnEnable, so the filter bar gets its listener once, however
    // often the screen is shown.
    InitDispatchPanel();
}

void BountyScene::OnDestroy() {
    // The clock is reached through the stored handle, so a clock that went away before the screen
    // is skipped.
    if (Server::TimeManager* clock = newDayClock_.Get())
        clock->OnResetNewDay.RemoveListener(newDayListener_);
    newDayClock_ = nullptr;
}

void BountyScene::SetLevelText(int level) {
    SetText(levelText, Engine::Text::Format("{0}{1}", Text("STRING_LV"), level));
}

// The old routine is stopped before the new one starts; otherwise each later showing would add
// another loop ticking over the same rows.
void BountyScene::StartCountdown() {
    StopCoroutine(countdownCor);
    countdownCor = StartCoroutine(IeRunCountdown());
}

void BountyScene::Init() {
    Server::SaveModel::BountyData* board = Board();
    const Server::ConfigAll* config = Config();
    // Checked before anything is made, so a failed call leaves no rows and no countdown behind.
    if (!board || !config || !questRowTemplate || !questRowParent) {
        Engine::Log::Error("Bounty: there is no board to show");
        return;
    }
    SetLevelText(board->level);
    StartCountdown();

    // Key and quest.id play different parts: the key names the row and is what a click passes on,
    // while the id finds the config row and the description text.
    for (const auto& [key, quest] : board->quests) {
        const Server::ConfigModel::BountyConfig* row = config->BountyConfigRef.Find(quest.id);
        if (!row) {
            Engine::Log::Error("Bounty: quest " + std::to_string(quest.id) +
                               " has no BountyConfig row; its row is left out");
            // Refresh skips quests without a config row in the same way. The two tests must agree,
            // or the key sets would differ on every showing and force a rebuild each time.
            continue;
        }
        Engine::GameObject& object = Engine::Instantiate(questRowTemplate, questRowParent.Get());
        object.SetName("Quest" + std::to_string(key));
        BountyQuestRow* view = object.GetComponent<BountyQuestRow>();
        if (!view)
            continue;
        ShowStar(row->level, view->stars.Get());
        SetText(view->description, Text(Engine::Text::Format("DESC_BOUNTY_{0}", quest.id)));
        if (InGame::InventoryItem* reward = view->reward.Get())
            reward->Init(std::string_view(row->reward));
        // Any started quest begins with its bar shown and its button hidden, even one whose time
        // is over. UpdateQuestView below corrects the finished ones.
        if (ProgressBarUI* bar = view->progress.Get())
            bar->gameObject().SetActive(quest.startTime != 0);
        if (Engine::UI::Button* action = view->action.Get()) {
            action->gameObject().SetActive(quest.startTime == 0);
            Engine::Ref<BountyScene> self(this);
            // The key is copied because a lambda should hold the number itself and not a reference
            // into the board's map, which a server answer may replace.
            const int id = key;
            action->onClick.AddListener([self, id] {
                if (self)
                    self->OnBountyQuestClicked(id);
            });
        }
        SetText(view->actionText, Text("STRING_DISPATCH"));
        SetShown(view->doubleBadge.Get(), false);
        // Widened to 64 bits before the multiplication, since minutes counted in ticks soon pass
        // the int range. A row of 90 minutes reads "01:30:00".
        SetText(view->duration, BountyRules::FormatSpan(static_cast<std::int64_t>(row->durationMinutes) *
                                                        Engine::DateTime::TicksPerMinute));
        dicQuestView[key] = view;
    }
    // The countdown was started before the rows existed, so started quests are brought to their
    // right state here without relying on when the routine next runs.
    UpdateQuestView();
}

// Moves started rows to their running or finished look; it runs each second and after board
// changes. Unstarted rows are left as Init made them. Since finished rows go to the front and
// running ones to the back, the list reads finished, unstarted, running. Finished rows end up in
// descending key order, because each one is put before the previous, and running rows in ascending
// order.
void BountyScene::UpdateQuestView() {
    const Server::SaveModel::BountyData* board = Board();
    const Server::ConfigAll* config = Config();
    if (!board || !config)
        return;
    const std::int64_t now = Now();
    for (const auto& [key, handle] : dicQuestView) {
        BountyQuestRow* view = handle.Get();
        const auto quest = board->quests.find(key);
        // Skips a row whose view is gone, one whose quest has left the board, and a quest that has
        // not started.
        if (!view || quest == board->quests.end() || quest->second.startTime < 1)
            continue;
        const Server::ConfigModel::BountyConfig* row = config->BountyConfigRef.Find(quest->second.id);
        if (!row)
            continue;
        const std::int64_t duration =
            static_cast<std::int64_t>(row->durationMinutes) * Engine::DateTime::TicksPerMinute;
        // The start time is in Unix milliseconds and the clock in ticks; QuestEndMs stays in
        // milliseconds and TicksUntil does the conversion, so the result can be compared with
        // duration.
        const std::int64_t remaining = BountyRules::TicksUntil(
            BountyRules::QuestEndMs(quest->second.startTime, row->durationMinutes), now);
        SetShown(view->doubleBadge.Get(), quest->second.bonusActive);
        Engine::Transform& place = view->transform();
        if (remaining <= 0) {
            place.SetAsFirstSibling();
            if (ProgressBarUI* bar = view->progress.Get())
                bar->gameObject().SetActive(false);
            if (Engine::UI::Button* action = view->action.Get())
                action->gameObject().SetActive(true);
            // The same button serves dispatch and claim. Only its label changes here;
            // OnBountyQuestClicked picks the action from the start time.
            SetText(view->actionText, Text("STRING_CLAIM"));
        } else {
            if (ProgressBarUI* bar = view->progress.Get()) {
                bar->gameObject().SetActive(true);
                // The share of the time already gone: a 60 minute quest with 15 minutes left gives
                // 1 - 15/60 = 0.75. A duration of 0 or less would make the division meaningless,
                // so it shows 0.
                const float done =
                    duration > 0 ? 1 - static_cast<float>(remaining) / static_cast<float>(duration) : 0;
                bar->SetProgress(done);
            }
            SetText(view->remainingText, BountyRules::FormatSpan(remaining));
            if (Engine::UI::Button* action = view->action.Get())
                action->gameObject().SetActive(false);
            // The fixed duration label gives way to the remaining time, which is now the figure
            // that counts.
            InGame::CellParts::SetActive(view->duration, false);
            place.SetAsLastSibling();
        }
    }
}

// Loops until its handle is stopped. The board is looked up on every pass, so a replaced document
// is picked up by the next tick; without a board the countdown shows "00:00:00".
Engine::Routine BountyScene::IeRunCountdown() {
    for (;;) {
        const Server::SaveModel::BountyData* board = Board();
        const std::int64_t remaining = board ? BountyRules::TicksUntil(board->resetTime, Now()) : 0;
        SetText(refreshText, TextFormat("STRING_RESET_COUNT", BountyRules::FormatSpan(remaining)));
        UpdateQuestView();
        co_yield Engine::WaitForSeconds{1.0f};
    }
}

// Compares the keys of the drawn rows with the keys the board would draw now. Sets are used so
// that the on-screen order plays no part. Equal sets keep the rows and restart the countdown,
// which also updates their progress.
void BountyScene::Refresh() {
    const Server::SaveModel::BountyData* board = Board();
    std::set<int> shown;
    for (const auto& [key, row] : dicQuestView)
        shown.insert(key);
    std::set<int> held;
    const Server::ConfigAll* config = Config();
    if (board)
        for (const auto& [key, quest] : board->quests)
            if (config && config->BountyConfigRef.Find(quest.id))
                held.insert(key);
    if (shown != held)
        ReInitView();
    else
        StartCountdown();
}

// Full rebuild: the countdown stops first so that no tick runs over rows being destroyed, then the
// row objects go, then the map that held their handles. Init reads the board afresh, so a caller
// must have written the new board before calling this.
void BountyScene::ReInitView() {
    StopCoroutine(countdownCor);
    countdownCor = {};
    for (const auto& [key, row] : dicQuestView)
        if (BountyQuestRow* view = row.Get())
            Engine::World::Current().Destroy(view->gameObject());
    dicQuestView.clear();
    Init();
    UpdateQuestView();
}

// Level 7, for example, uses the pink sprite and lights two images, so children 0 and 1 are on and
// the others off. Each image gets the sprite, including hidden ones, so a container reused for
// another level does not keep an old colour.
void BountyScene::ShowStar(int amount, Engine::Transform* parentStar) {
    if (!parentStar)
        return;
    const Engine::SpritePtr& sprite = BountyRules::StarsPink(amount) ? pinkStarSprite : yellowStarSprite;
    const int shown = BountyRules::StarsShown(amount);
    for (size_t i = 0; i < parentStar->childCount(); ++i) {
        Engine::GameObject& star = parentStar->GetChild(i)->gameObject();
        if (auto* image = star.GetComponent<Engine::UI::Image>())
            image->sprite = sprite ? sprite->name() : std::string();
        star.SetActive(static_cast<int>(i) < shown);
    }
}

void BountyScene::OnBountyQuestClicked(int id) {
    const Server::SaveModel::BountyData* board = Board();
    const Server::SaveModel::BountyQuest* quest = nullptr;
    if (board)
        if (const auto found = board->quests.find(id); found != board->quests.end())
            quest = &found->second;
    // A click can arrive for a quest that a server answer has since removed from the board, so the
    // key is looked up again rather than taken for granted.
    if (!quest) {
        Engine::Log::Warning("Bounty: quest " + std::to_string(id) + " is no longer on the board");
        return;
    }
    // A running row hides its button, so a click with a start time set comes from a row showing
    // the claim. Both flows are started from here without waiting for them.
    if (quest->startTime != 0)
        Engine::Forget(ClaimQuestAsync(id));
    else
        ShowDispatchPanel(id);
}

void BountyScene::OnBountyLevelClicked() {
    ShowBountyLevel();
}

// The level texts and star rows are rebuilt when the level differs from the one last drawn, while
// the bar is set on each opening because its count can move without a level change.
void BountyScene::ShowBountyLevel() {
    const Server::SaveModel::BountyData* board = Board();
    const Server::ConfigAll* config = Config();
    if (!board || !config)
        return;
    const int level = board->level;
    const int levels = static_cast<int>(config->BountyBoardLevel.size());
    SetText(bountyLevelTitleText, TextFormat("STRING_BOUNTY_LEVEL_TITLE", level));
    // Levels are taken to run from 1 to the number of table rows: with 10 rows, level 10 is the
    // top and level 9 still shows level 10 as next.
    const bool top = level >= levels;
    if (level != currentBountyLevel) {
        ShowBountyLevelInfo(level, currentBountyLevelText, currentLevelStarContainer.Get());
        InGame::CellParts::SetLabelShown(nextBountyLevelText, !top);
        SetShown(nextLevelRequireInfo.Get(), !top);
        SetShown(maxLevelInfo.Get(), top);
        if (!top)
            ShowBountyLevelInfo(level + 1, nextBountyLevelText, nextLevelStarContainer.Get());
        currentBountyLevel = level;
    }
    if (ProgressBarUI* bar = progressBarLevel.Get()) {
        const Server::ConfigModel::BountyBoardLevel* row = config->BountyBoardLevelRef.Find(level);
        if (top) {
            // Nothing is left to count at the top level: the bar stays full.
            bar->SetProgress(board->countToNextLevel, board->countToNextLevel);
            bar->SetBarFill(1);
        } else if (row) {
            bar->SetProgress(board->countToNextLevel, row->requireNumberOfDailyQuest);
        } else {
            Engine::Log::Error("Config not found for bounty level " + std::to_string(level));
            bar->SetProgress(board->countToNextLevel, 0);
        }
    }
    SetShown(bountyLevelPanel.Get(), true);
}

void BountyScene::ShowBountyLevelInfo(int level, const Engine::Ref<Engine::UI::Text>& bountyLevelText,
                                      Engine::Transform* container) {
    // Set before the table lookup, so the level number is right even when the row is missing and
    // the stars stay as they were.
    SetText(bountyLevelText, Engine::Text::Format("{0} {1}", Text("STRING_LV"), level));
    const Server::ConfigAll* config = Config();
    const Server::ConfigModel::BountyBoardLevel* row =
        config ? config->BountyBoardLevelRef.Find(level) : nullptr;
    if (!row) {
        Engine::Log::Error("Config not found for bounty level " + std::to_string(level));
        return;
    }
    if (!container || !starRowTemplate)
        return;
    // Works from a local list of the children, so destroying them does not disturb the loop.
    std::vector<Engine::Transform*> old = container->children();
    for (auto it = old.rbegin(); it != old.rend(); ++it)
        Engine::World::Current().Destroy((*it)->gameObject());
    // Entry i - 1 belongs to quests of star level i. A row of stars is made for each level with a
    // rate above 0: rates 0.6, 0.4, 0, 0, 0 give "Stars1" and "Stars2" and nothing more.
    const float rates[] = {row->rateQuestLv1, row->rateQuestLv2, row->rateQuestLv3, row->rateQuestLv4,
                           row->rateQuestLv5};
    for (int i = 1; i <= 5; ++i) {
        if (!(rates[i - 1] > 0))
            continue;
        Engine::GameObject& stars = Engine::Instantiate(starRowTemplate, container);
        stars.SetName("Stars" + std::to_string(i));
        ShowStar(i, &stars.transform());
    }
}

void BountyScene::OnRefreshBountyClicked() {
    Engine::Forget(ConfirmRefreshBounty());
}

// Asks first and checks the board afterwards, because quests can be started or replaced while the
// popup is open. The refresh runs if at least one quest is still unstarted; otherwise a notice is
// shown and no refresh is sent.
Engine::Task<void> BountyScene::ConfirmRefreshBounty() {
    Screens* screens = Screens::Instance();
    if (!screens)
        co_return;
    Engine::Ref<BountyScene> self(this);
    auto data = std::make_shared<PopupConfirmPurchase::ConfirmPurchaseData>();
    data->itemId = costItemId;
    data->itemCount = costItemCount;
    data->messageKey = "POPUP_CONFIRM_REFRESH_BOUNTY";
    Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> asked =
        screens->PopupWithReturnedData(Global::SceneName::PopupConfirmPurchase, data);
    const std::shared_ptr<Rpg::SceneManager::ReturnedData> answer = co_await asked;
    // Only a result of 1 goes on. A missing answer, another result or a screen that has gone ends
    // the flow with nothing sent.
    if (!self || !answer || answer->Result != 1)
        co_return;
    const Server::SaveModel::BountyData* board = Board();
    const bool open = board && std::any_of(board->quests.begin(), board->quests.end(),
                                           [](const auto& entry) { return entry.second.startTime == 0; });
    if (open) {
        Engine::Task<void> refreshed = RefreshBountyAsync();
        co_await refreshed;
        co_return;
    }
    auto message = std::make_shared<PopupMessage::MessageData>();
    message->Title = "STRING_NOTICE";
    message->Message = "STRING_REFRESH_BOUNTY_UNAVAILABLE";
    message->Yes = "STRING_CONFIRMATION";
    message->No = "";
    if (Screens* shown = Screens::Instance()) {
        Engine::Task<void> box = shown->Popup(Global::SceneName::PopupMessage, message);
        co_await box;
    }
}

// The handler takes self by reference. That holds because this coroutine stays suspended, with its
// locals alive, until the task it awaits is done.
Engine::Task<void> BountyScene::RefreshBountyAsync() {
    Server::ServerManager* server = Server::ServerManager::Instance();
    if (!server)
        co_return;
    Engine::Ref<BountyScene> self(this);
    Engine::Task<bool> refreshed =
        InGame::ServerFlow::Run("the bounty refresh", server->RefreshBounty({}),
                                [&self](const Server::ResponseModel::RefreshBountyResponse& response) {
                                    Server::ServerManager& manager = *Server::ServerManager::Instance();
                                    // Thrown before the first write, so an answer without a board
                                    // changes neither the quests nor the inventory.
                                    if (!response.bounty)
                                        throw std::runtime_error("the refresh answer holds no board");
                                    manager.SaveData->bounty = *response.bounty;
                                    manager.UpdateInventoryItem(response.itemUsed, response.itemRemain);
                                    // The document is updated whether or not the screen still
                                    // exists; only the redraw depends on it. It comes last because
                                    // ReInitView reads the board just written.
                                    if (self)
                                        self->ReInitView();
                                });
    co_await refreshed;
}

// Closes one layer per press and returns, so the base class handles the key only when neither
// panel is showing.
void BountyScene::OnKeyBack() {
    if (Engine::GameObject* panel = dispatchHeroPanel.Get(); panel && panel->activeInHierarchy()) {
        panel->SetActive(false);
        return;
    }
    if (Engine::GameObject* panel = bountyLevelPanel.Get(); panel && panel->activeInHierarchy()) {
        panel->SetActive(false);
        return;
    }
    Controller::OnKeyBack();
}

}  // namespace Brennic::Ui
