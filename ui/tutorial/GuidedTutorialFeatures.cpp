/*
 * Works out which feature tutorials a player still has to see and shows their steps one at a time.
 * BuildTriggers compares the saved progress with the step counts and fills the stage and currency
 * triggers, so it has to run before a show request can find anything. A request runs as the
 * coroutine ShowFeatureStep, which waits for the previous control to be released, accepts only the
 * trigger's next step, advances its index and hands the control to the highlight code. Progress is
 * saved separately: SendCompletedFeaturePart asks the server first and changes the local document
 * only after a reply without an error.
 */
#include <string>
#include <utility>

#include "model/config/ConfigAll.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/text/TextParse.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Selectable.h"
#include "server/manager/ServerManager.h"
#include "ui/tutorial/GuidedTutorial.h"
#include "ui/widgets/ServerFlow.h"

namespace Brennic::Ui::Tutorial {

namespace {

// May be null, so callers test the result. It is asked for again after a wait instead of being
// kept across it.
Server::ServerManager* ServerOf() {
    return Server::ServerManager::Instance();
}

// The steps of `feature` in the table's order: every row whose id up to its first dash is the
// feature; a row whose number after the dash does not read as an integer is logged and skipped.
std::vector<GuidedTutorial::TutorialMessageConfig> FeatureSteps(const Server::ConfigAll& config,
                                                                std::string_view feature) {
    std::vector<GuidedTutorial::TutorialMessageConfig> steps;
    for (const auto& row : config.StageTriggerTutorialConfig) {
        const std::string_view id = row.featurePartId;
        // For "abc-2" the feature is "abc" and the number text is "2". Only the text before the
        // first dash is compared, so a feature name that itself contains a dash would match no
        // row. Rows without a dash are passed over silently.
        const size_t dash = id.find('-');
        if (dash == std::string_view::npos || id.substr(0, dash) != feature)
            continue;
        const std::optional<int> number = Engine::Text::ParseInt(id.substr(dash + 1));
        if (!number) {
            Engine::Log::Error("Tutorial: the step \"" + row.featurePartId +
                               "\" has no step number; skipped");
            continue;
        }
        // ShowFeatureStep picks a step by its position in this list, not by the number stored
        // here, so the order of the table's rows decides the order of the tutorial.
        steps.push_back(
            {*number, row.characterId, row.avatarPosition, row.message, row.buttonFocus, row.buttonFocus});
    }
    return steps;
}

}  // namespace

// The number of steps after which each feature counts as finished. The order matters too: when two
// features unlock at the same stage, BuildTriggers keeps the one listed first.
const std::vector<std::pair<std::string_view, int>>& GuidedTutorial::MaxFeatureStep() {
    static const std::vector<std::pair<std::string_view, int>> steps = {
        {FeatureGacha, 4}, {FeatureDungeon, 4},   {FeatureBounty, 4},   {FeatureTotem, 4},
        {FeatureTower, 5}, {FeatureRaceTower, 5}, {FeatureGodSpeed, 2},
    };
    return steps;
}

// Rebuilds both trigger sets from nothing. They are emptied before the server data is checked, so
// without a save document or config there are no triggers at all rather than outdated ones.
void GuidedTutorial::BuildTriggers() {
    stageTriggers.clear();
    currencyTriggers.clear();
    Server::ServerManager* server = ServerOf();
    if (!server || !server->SaveData || !server->DataConfigs)
        return;
    const auto& features = server->SaveData->tutorial.features;
    const Server::ConfigAll& config = *server->DataConfigs;
    for (const auto& [feature, steps] : MaxFeatureStep()) {
        const auto saved = features.find(std::string(feature));
        // A feature missing from the saved progress is skipped just like a finished one. With 4
        // steps, a saved value of 4 is skipped, while 1 gives a trigger that starts at index 1.
        if (saved == features.end() || saved->second >= steps)
            continue;
        const Server::ConfigModel::UnlockConfig* unlock = config.UnlockConfigRef.Find(std::string(feature));
        if (!unlock) {
            Engine::Log::Error("Tutorial: the feature \"" + std::string(feature) +
                               "\" has no UnlockConfig row");
            continue;
        }
        // A stage can start only one feature, because the lookup by stage returns a single
        // trigger. The later feature is logged and gets none.
        if (FindStageTrigger(unlock->require)) {
            Engine::Log::Error("More than 1 feature has the same trigger stage " +
                               std::to_string(unlock->require));
            continue;
        }
        stageTriggers.emplace_back(
            unlock->require, TriggerData{std::string(feature), saved->second, FeatureSteps(config, feature)});
    }
    // The coin tutorial is not tied to a stage, so it needs no unlock row and is measured against
    // MaxCurrencyStep instead of the table above.
    const auto coin = features.find(std::string(FeatureDungeonCoin));
    if (coin != features.end() && coin->second < MaxCurrencyStep)
        currencyTriggers.emplace(std::string(FeatureDungeonCoin),
                                 TriggerData{std::string(FeatureDungeonCoin), coin->second,
                                             FeatureSteps(config, FeatureDungeonCoin)});
}

// Returns a pointer into stageTriggers, or null. BuildTriggers clears that container, so the
// pointer must not be kept across a rebuild.
GuidedTutorial::TriggerData* GuidedTutorial::FindStageTrigger(int stage) {
    for (auto& [triggerStage, trigger] : stageTriggers)
        if (triggerStage == stage)
            return &trigger;
    return nullptr;
}

// Leaves `feature` untouched when it returns false.
bool GuidedTutorial::GetActiveFeatureByUnlockedStage(int stage, std::string& feature) {
    const TriggerData* trigger = FindStageTrigger(stage);
    if (!trigger)
        return false;
    feature = trigger->FeatureName;
    return true;
}

// Turns false as soon as the feature's last step is shown, not when it is pressed, because
// ShowFeatureStep empties activeFeature at that point.
bool GuidedTutorial::IsFeatureTutorialActive(std::string_view feature) const {
    return feature == activeFeature;
}

bool GuidedTutorial::HasCurrencyTrigger(std::string_view feature) const {
    return currencyTriggers.find(feature) != currencyTriggers.end();
}

// A request for this feature that is still waiting in ShowFeatureStep will then find no trigger
// and end without showing anything.
bool GuidedTutorial::RemoveCurrencyTrigger(std::string_view feature) {
    const auto found = currencyTriggers.find(feature);
    if (found == currencyTriggers.end())
        return false;
    currencyTriggers.erase(found);
    return true;
}

// Returns at once; the step appears a frame later at the earliest. The highlight travels as a Ref
// because the object may be destroyed during the wait. `onShowSuccess` is called only if the step
// is really shown.
void GuidedTutorial::ShowStageTutorial(const std::string& feature, int partIndex,
                                       Engine::GameObject* highlight,
                                       std::function<void()> onFeatureHighlightClicked,
                                       std::function<void()> onShowSuccess) {
    Engine::Forget(ShowFeatureStep(feature, partIndex, Engine::Ref<Engine::GameObject>(highlight),
                                   std::move(onFeatureHighlightClicked), std::move(onShowSuccess), false));
}

void GuidedTutorial::ShowCurrencyTutorial(const std::string& feature, int partIndex,
                                          Engine::GameObject* highlight,
                                          std::function<void()> onFeatureHighlightClicked) {
    Engine::Forget(ShowFeatureStep(feature, partIndex, Engine::Ref<Engine::GameObject>(highlight),
                                   std::move(onFeatureHighlightClicked), {}, true));
}

// Takes its arguments by value because it goes on running after the caller's own variables are
// gone.
Engine::Task<void> GuidedTutorial::ShowFeatureStep(std::string feature, int partIndex,
                                                   Engine::Ref<Engine::GameObject> highlight,
                                                   std::function<void()> onFeatureHighlightClicked,
                                                   std::function<void()> onShowSuccess, bool currency) {
    const Engine::Ref<GuidedTutorial> self(this);
    // From the next frame on, once the control lit before has been pressed.
    // Awaited from locals: a temporary in a co_await expression is not destroyed reliably here.
    auto nextFrame = Engine::NextFrame();
    co_await nextFrame;
    // The wait also ends when the tutorial itself is destroyed; otherwise it would have nothing
    // left to end it. The check after it tells the two cases apart.
    auto unlit = Engine::WaitUntil([self] { return !self || !self->highlightObject; });
    co_await unlit;
    if (!self)
        co_return;
    // A feature between its first and last step blocks the others, but its own next step passes.
    if (!activeFeature.empty() && activeFeature != feature) {
        Engine::Log::Error("Other feature is activated " + activeFeature +
                           ", cannot start feature: " + feature);
        co_return;
    }
    // Looked up only after the waits, since a rebuild or removal during them would leave an
    // earlier pointer dangling.
    TriggerData* trigger = nullptr;
    int steps = MaxCurrencyStep;
    if (currency) {
        const auto found = currencyTriggers.find(feature);
        trigger = found == currencyTriggers.end() ? nullptr : &found->second;
    } else {
        for (auto& [stage, candidate] : stageTriggers)
            if (candidate.FeatureName == feature) {
                trigger = &candidate;
                break;
            }
        for (const auto& [name, count] : MaxFeatureStep())
            if (name == feature)
                steps = count;
    }
    // A request whose step is not the next one shows nothing and leaves the press action alone.
    if (!trigger || trigger->CurrentIndex != partIndex)
        co_return;
    // The config may hold fewer rows than the step count promises: with 3 rows for a 4-step
    // feature, index 3 stops here, before any state has changed.
    if (partIndex < 0 || static_cast<size_t>(partIndex) >= trigger->messageConfigs.size()) {
        Engine::Log::Error("Tutorial: the feature \"" + feature + "\" has no step " +
                           std::to_string(partIndex));
        co_return;
    }
    OnFeatureHighlightClicked = std::move(onFeatureHighlightClicked);
    activeFeature = feature;
    const TutorialMessageConfig step = trigger->messageConfigs[static_cast<size_t>(partIndex)];
    // Advanced when the step is shown, so repeating the same request is refused by the index check
    // above.
    trigger->CurrentIndex += 1;
    // For a 4-step feature, showing index 3 raises the index to 4 and frees the slot for other
    // features, even though the last control has not been pressed yet.
    if (trigger->CurrentIndex >= steps)
        activeFeature.clear();

    gameObject().SetActive(true);
    // An earlier step may have lifted the box to clear its control, so each step starts from the
    // original place.
    if (Engine::RectTransform* box = messageBoxRect.Get())
        box->SetPosition(originalMessageBoxPos);
    SetMessage(step);
    Engine::UI::Selectable* control = highlight ? highlight->GetComponent<Engine::UI::Selectable>() : nullptr;
    if (control) {
        ShowHighlightObject(*control);
    } else {
        Engine::Log::Error("Tutorial: the step " + std::to_string(partIndex) + " of \"" + feature +
                           "\" has no control to light");
        // With a control, the highlight code raises the alpha itself. Without one nothing else
        // here would, so the message is made visible directly.
        if (Engine::UI::CanvasGroup* root = rootCanvasGroup.Get())
            root->alpha = 1;
    }
    SetVisible(true);
    if (onShowSuccess)
        onShowSuccess();
}

void GuidedTutorial::SaveCompletedFeaturePart(const std::string& feature, int part) {
    Engine::Forget(SendCompletedFeaturePart(feature, part));
}

Engine::Task<void> GuidedTutorial::SendCompletedFeaturePart(std::string feature, int part) {
    Server::ServerManager* server = ServerOf();
    if (!server)
        co_return;
    // Held weakly so that the wait does not keep an old save document alive, and so that a
    // document replaced meanwhile can be recognised when the reply arrives.
    const std::weak_ptr<Server::SaveModel::User> sentFor = server->SaveData;
    Server::RequestModel::SetCompletedTutorialRequest request;
    request.part = part;
    request.feature = feature;
    Engine::Task<Server::ResponseModel::SetCompletedTutorialResponse> sent =
        server->SetCompletedTutorial(request);
    const Server::ResponseModel::SetCompletedTutorialResponse response = co_await sent;
    // On an error the player sees the message and the local progress stays as it was.
    if (!response.errorMessage.empty()) {
        Engine::Task<void> shown = InGame::ServerFlow::ShowPureMessage(response.errorMessage);
        co_await shown;
        co_return;
    }
    // Written only once the server has it, and only into the document it was sent for.
    server = ServerOf();
    const std::shared_ptr<Server::SaveModel::User> user = sentFor.lock();
    // BuildTriggers later reads this value as the index of the first step to show: a stored 2
    // makes the next build start at index 2.
    if (server && user && user == server->SaveData)
        user->tutorial.features[feature] = part;
}

}  // namespace Brennic::Ui::Tutorial
