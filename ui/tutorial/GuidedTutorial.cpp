/*
 * Plays the intro as parts made of message steps, where a step belongs to part PartId / 1000.
 * Awake copies the configuration rows into messageConfigs, CheckCurrentPart then picks the part
 * from the player document, and ShowMessage puts that part's steps into currentMessageConfigs.
 * From there the StepChange routine moves currentStepIndex on by one per run, started by a tap, a
 * resume or the opening of the part. When the steps run out it raises tutorialPart, tells the
 * callbacks and saves, first in the local document and then on the server. The flags isPausing and
 * isTransitionRunning decide which of these entries is accepted at a given moment.
 */
#include "ui/tutorial/GuidedTutorial.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "framework/localization/LocalizationManager.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/system/DebugConsole.h"
#include "platform/tween/Easing.h"
#include "platform/tween/ui/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "ui/tutorial/TutorialSeams.h"

namespace Brennic::Ui::Tutorial {

namespace {

Server::ServerManager* ServerOf() {
    return Server::ServerManager::Instance();
}

// Null both when there is no server manager and when it holds no player document, so callers need
// one check.
std::shared_ptr<Server::SaveModel::User> Document() {
    Server::ServerManager* server = ServerOf();
    return server ? server->SaveData : nullptr;
}

// Empty listeners are skipped. The arguments are held by value here, so a change the caller makes
// to its own variables during delivery does not reach later listeners.
template <class Listeners, class... Args>
void Raise(Listeners& listeners, const char* what, Args... args) {
    listeners.Deliver(what, [&](auto& listener) {
        if (listener)
            listener(args...);
    });
}

}  // namespace

// The cast yields null when the registered manager is of another kind as well as when there is
// none.
GuidedTutorial* GuidedTutorial::Instance() {
    return dynamic_cast<GuidedTutorial*>(TutorialManager::Instance());
}

// --- Creation and lifetime ---------------------------------------------------------------------

void GuidedTutorial::OnSingletonAwake() {
    if (Engine::UI::CanvasGroup* box = messageBox.Get()) {
        box->alpha = 0;
        // One tween serves every fade: it is built paused and kept after it finishes, because
        // SetVisible restarts it to show the box and plays it backwards to hide it.
        showMessageTween = Engine::Tweens::Fade(*box, 1, messageBoxFadeTime)
                               .SetEase(Engine::Ease::Linear)
                               .SetUpdate(true)
                               .SetAutoKill(false)
                               .Pause();
        if (Engine::Transform* first = box->transform().GetChild(0)) {
            messageBoxRect = dynamic_cast<Engine::RectTransform*>(first);
            // StepChange puts the box back here before each step, undoing any shift made to clear
            // a highlighted control.
            originalMessageBoxPos = first->position();
        }
    }
    if (Engine::RectTransform* indicator = highlightIndicator.Get())
        indicator->gameObject().SetActive(false);

    messageConfigs.clear();
    if (Server::ServerManager* server = ServerOf(); server && server->DataConfigs) {
        const auto& rows = server->DataConfigs->IntroTutorialConfig;
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto& row = rows[i];
            // The row's buttonFocus fills both WaitUserInput and PauseNextMessage; the two
            // adjustments below touch only the second.
            TutorialMessageConfig step{row.partId,  row.characterId, row.avatarPosition,
                                       row.message, row.buttonFocus, row.buttonFocus};
            // The last step of a part must not pause, since a paused StepChange returns before it
            // reaches the part's end. With rows 1003 and 2001, 1003 / 1000 = 1 differs from 2, so
            // 1003 closes part 1.
            if (i + 1 == rows.size() || rows[i + 1].partId / 1000 != row.partId / 1000)
                step.PauseNextMessage = false;
            // Comes after the last-row rule so that the greeting pauses even if it closes its
            // part.
            if (row.partId == IntroGreeting)
                step.PauseNextMessage = true;
            messageConfigs.push_back(std::move(step));
        }
    }

    if (auto* console = GetWorld().FindObjectOfType<Engine::DebugConsole>(true))
        console->RegisterCommand("skipTut", "Force skip tutorial",
                                 [](const std::vector<std::string>&) { ForceSkipTutorial(); });
    gameObject().SetActive(false);
}

void GuidedTutorial::OnSingletonDestroy() {
    // The tween was created with auto-kill off, so it has to be ended by hand.
    showMessageTween.Kill(false);
}

void GuidedTutorial::OnEnable() {
    // The factor is taken once, on the first enable that finds the canvas; without a canvas the
    // flag stays false and the next enable tries again.
    if (scaleFactorStored_)
        return;
    if (Engine::UI::Canvas* canvas = mainCanvas.Get()) {
        scaleFactor = canvas->scaleFactor;
        scaleFactorStored_ = true;
    }
}

// --- The intro ---------------------------------------------------------------------------------

int GuidedTutorial::IntroDonePart() const {
    // The first part number after the intro, taken from the last row, so the table must end with
    // its highest part: a last id of 6004 gives 7004 / 1000 = 7.
    return messageConfigs.empty() ? 1 : (messageConfigs.back().PartId + 1000) / 1000;
}

void GuidedTutorial::CheckCurrentPart() {
    const std::shared_ptr<Server::SaveModel::User> user = Document();
    if (!user) {
        tutorialPart = 100;
        return;
    }
    if (messageConfigs.empty())
        throw std::runtime_error("the configuration holds no intro tutorial step (IntroTutorialConfig)");
    const auto& features = user->tutorial.features;
    const auto intro = features.find(std::string(FeatureIntro));
    if (intro == features.end())
        throw std::runtime_error("the player document holds no \"intro\" tutorial entry");
    // A saved 0 counts as part 1, as no step with an id from 1000 up belongs to part 0.
    tutorialPart = std::max(1, intro->second);
    // OnNextMessageClicked ignores taps unless this feature is active, so a finished intro leaves
    // activeFeature alone.
    if (tutorialPart < IntroDonePart())
        activeFeature = FeatureIntro;
}

std::vector<GuidedTutorial::TutorialMessageConfig> GuidedTutorial::StepsOfPart(int part) const {
    std::vector<TutorialMessageConfig> steps;
    for (const TutorialMessageConfig& step : messageConfigs) {
        // The scan ends at the first foreign row after a match: for part 1, the ids 1001, 1002,
        // 2001, 1003 give only the first two.
        if (step.PartId / 1000 == part)
            steps.push_back(step);
        else if (!steps.empty())
            break;
    }
    return steps;
}

bool GuidedTutorial::QuickCheckTutorial(int part, Engine::GameObject* control) {
    if (part != tutorialPart || isQuickChecking)
        return false;
    // A part without steps would mark a quick check as running that nothing ever ends.
    if (StepsOfPart(part).empty())
        return false;
    isQuickChecking = true;
    Engine::Ref<Engine::UI::Selectable> temp(control ? control->GetComponent<Engine::UI::Selectable>()
                                                     : nullptr);
    // Shared because StepChange calls a copy of the stored callback; a flag held by value would be
    // lost with each copy and the control would be lifted again at a later waiting step.
    auto highlighted = std::make_shared<bool>(false);
    ShowMessage(
        [this, temp, highlighted](int, bool waitUserInput) {
            if (!waitUserInput || *highlighted)
                return;
            *highlighted = true;
            if (Engine::UI::Selectable* selectable = temp.Get())
                ShowHighlightObject(*selectable);
        },
        nullptr);
    return true;
}

void GuidedTutorial::ShowMessage(std::function<void(int, bool)> startStep,
                                 std::function<void(int)> completePart) {
    std::vector<TutorialMessageConfig> steps = StepsOfPart(tutorialPart);
    // Checked before anything is assigned, so a part without steps leaves the current steps and
    // callbacks as they were.
    if (steps.empty())
        return;
    // currentStepIndex is not set here: the end of a part leaves it at -1, and StepChange raises
    // it to 0 for the first step.
    currentMessageConfigs = std::move(steps);
    gameObject().SetActive(true);
    onStartStep = std::move(startStep);
    onCompletePartCallback = std::move(completePart);
    StartStepChange();
}

void GuidedTutorial::SetHighlightObject(int partId, Engine::UI::Selectable* control) {
    // Controls of parts already passed are ignored: with tutorialPart 3, id 2003 gives 2 and is
    // dropped, while 3001 and later parts are kept.
    if (partId / 1000 < tutorialPart)
        return;
    highlightObjectDic[partId] = control;
}

bool GuidedTutorial::ResumeTutorial(int partId) {
    if (currentStepIndex < 0 || currentStepIndex >= static_cast<int>(currentMessageConfigs.size()))
        return false;
    // The caller names the step it wants to open, which must be one above the paused one: at 1002
    // only 1003 resumes.
    if (partId != currentMessageConfigs[static_cast<size_t>(currentStepIndex)].PartId + 1)
        return false;
    if (isTransitionRunning)
        return false;
    gameObject().SetActive(true);
    SetVisible(true);
    // Must be cleared before the change starts, or StepChange would take its pause branch again
    // and hide the overlay.
    isPausing = false;
    StartStepChange();
    return true;
}

void GuidedTutorial::ForceCompletePart(int part) {
    if (part != tutorialPart)
        return;
    // A change caught between its frames would otherwise carry on and advance the index and part
    // that are reset below.
    if (stepChange_)
        StopCoroutine(stepChange_);
    stepChange_ = {};
    isQuickChecking = false;
    isPausing = false;
    currentStepIndex = -1;
    tutorialPart = part + 1;
    // The slot is emptied before the call, so a callback that opens the next part through
    // ShowMessage can store its own callback without it being wiped afterwards.
    if (std::function<void(int)> callback = std::exchange(onCompletePartCallback, nullptr))
        Engine::Guarded("the tutorial's part end", [&] { callback(part); });
    Raise(OnCompletePart, "the tutorial's part listeners", tutorialPart - 1);
    isTransitionRunning = false;
    SaveCompletedPart(tutorialPart);
}

void GuidedTutorial::OnNextMessageClicked() {
    if (activeFeature != FeatureIntro || isTransitionRunning)
        return;
    // The index is -1 while no part is being shown, so a tap then does nothing.
    if (currentStepIndex < 0 || currentStepIndex >= static_cast<int>(currentMessageConfigs.size()))
        return;
    if (currentMessageConfigs[static_cast<size_t>(currentStepIndex)].WaitUserInput)
        return;
    StartStepChange();
}

void GuidedTutorial::StartStepChange() {
    if (!gameObject().activeSelf())
        gameObject().SetActive(true);
    stepChange_ = StartCoroutine(StepChange());
}

Engine::Routine GuidedTutorial::StepChange() {
    if (Engine::UI::CanvasGroup* root = rootCanvasGroup.Get())
        root->alpha = 0;
    // A copy, because it is compared with the next step's speaker after two yields. It stays empty
    // at the start of a part, which makes the first message fade in.
    std::optional<TutorialMessageConfig> ending;
    if (currentStepIndex >= 0 && currentStepIndex < static_cast<int>(currentMessageConfigs.size())) {
        ending = currentMessageConfigs[static_cast<size_t>(currentStepIndex)];
        Raise(OnCompletePartId, "the tutorial's step listeners", ending->PartId);
    }
    // The flag was set by the step being left. The index stays on that step, which is what
    // ResumeTutorial compares its id with.
    if (isPausing) {
        SetVisible(false);
        co_return;
    }
    isTransitionRunning = true;
    co_yield nullptr;

    ++currentStepIndex;
    if (currentStepIndex < static_cast<int>(currentMessageConfigs.size())) {
        // Copied, since the callbacks below may replace currentMessageConfigs while the step is
        // still in use.
        const TutorialMessageConfig step = currentMessageConfigs[static_cast<size_t>(currentStepIndex)];
        if (Engine::RectTransform* box = messageBoxRect.Get())
            box->SetPosition(originalMessageBoxPos);
        SetMessage(step);
        // Takes effect when this step is left, at the top of the next StepChange.
        isPausing = step.PauseNextMessage;
        co_yield nullptr;

        // Looked up after the yield, so a control registered during that frame is still found.
        const auto registered = highlightObjectDic.find(step.PartId);
        Engine::UI::Selectable* control =
            registered == highlightObjectDic.end() ? nullptr : registered->second.Get();
        if (control)
            ShowHighlightObject(*control);
        else if (Engine::UI::CanvasGroup* root = rootCanvasGroup.Get())
            root->alpha = 1;
        if (onStartStep) {
            // Calling a copy keeps the function alive if it assigns a new onStartStep while
            // running.
            const auto startStep = onStartStep;
            Engine::Guarded("the tutorial's step start", [&] { startStep(step.PartId, step.WaitUserInput); });
        }
        if (!ending || ending->CharacterId != step.CharacterId) {
            SetVisible(true);
        } else {
            // The same speaker: the text changes under a box that is fully shown now (a fade still
            // running would otherwise go on setting it).
            if (showMessageTween.IsPlaying())
                showMessageTween.Complete();
            if (Engine::UI::CanvasGroup* box = messageBox.Get())
                box->alpha = 1;
        }
        // Cleared first, so a press kept during the change is handled with no change marked as
        // running.
        isTransitionRunning = false;
        ApplyPressDuringChange();
        co_return;
    }

    // No steps are left. Nothing below yields, so the part's end runs through in one go although
    // this call deactivates the object hosting the routine.
    SetVisible(false);
    isQuickChecking = false;
    currentStepIndex = -1;
    // Raised before the callbacks, which therefore see the new part in the field but receive the
    // finished one: after part 2 the field is 3, the callback gets 2, and 3 is saved.
    ++tutorialPart;
    if (std::function<void(int)> callback = std::exchange(onCompletePartCallback, nullptr))
        Engine::Guarded("the tutorial's part end", [&] { callback(tutorialPart - 1); });
    Raise(OnCompletePart, "the tutorial's part listeners", tutorialPart - 1);
    isTransitionRunning = false;
    SaveCompletedPart(tutorialPart);
    ApplyPressDuringChange();
}

void GuidedTutorial::SetMessage(const TutorialMessageConfig& step) {
    if (Engine::UI::Text* text = messageText.Get()) {
        const LocalizationManager* texts = LocalizationManager::Instance();
        text->text = texts ? texts->GetString(step.Message) : step.Message;
    }
    std::string portrait = step.CharacterId;
    // Without an atlas the name is passed on unchecked; with one, an unknown name is logged and
    // the image gets an empty sprite name.
    if (const Engine::SpriteAtlas* atlas = characterAtlas.get(); atlas && !atlas->GetSprite(portrait)) {
        Engine::Log::Warning("Tutorial: the portrait atlas has no sprite \"" + portrait + "\"");
        portrait.clear();
    }
    Engine::UI::Image* shown = step.AvatarPosition == 0 ? leftAvatarImage.Get() : rightAvatarImage.Get();
    Engine::UI::Image* other = step.AvatarPosition == 0 ? rightAvatarImage.Get() : leftAvatarImage.Get();
    if (shown) {
        shown->sprite = portrait;
        shown->color = Engine::Color::white;
    }
    // The unused side is only made transparent; its sprite name stays until that side is used
    // again.
    if (other)
        other->color = Engine::Color::clear;
}

void GuidedTutorial::SetVisible(bool visible) {
    if (visible) {
        if (Engine::UI::CanvasGroup* box = messageBox.Get())
            box->alpha = 0;
        showMessageTween.Restart();
        return;
    }
    showMessageTween.PlayBackwards();
    gameObject().SetActive(false);
}

// --- Saving ------------------------------------------------------------------------------------

void GuidedTutorial::SaveCompletedPart(int nextPart) {
    Engine::Log::Info("Save complete part: " + std::to_string(nextPart));
    const std::shared_ptr<Server::SaveModel::User> user = Document();
    if (!user) {
        Engine::Log::Warning("Tutorial: no player document to save part " + std::to_string(nextPart) + " in");
        return;
    }
    // A missing entry is created as 0, so any positive part counts as progress.
    int& saved = user->tutorial.features[std::string(FeatureIntro)];
    // Progress is not lowered or sent twice: with 4 saved, a call with 3 or 4 ends here.
    if (saved >= nextPart) {
        Engine::Log::Info("Already saved part: " + std::to_string(nextPart) +
                          ", current: " + std::to_string(saved));
        return;
    }
    saved = nextPart;
    Engine::Forget(SendCompletedPart(nextPart));
}

Engine::Task<void> GuidedTutorial::SendCompletedPart(int nextPart) {
    Server::ServerManager* server = ServerOf();
    if (!server)
        co_return;
    // Remembers which document the request was for without keeping it alive; the reply is matched
    // against it below.
    const std::weak_ptr<Server::SaveModel::User> sentFor = server->SaveData;
    const int serial = ++saveSerial_;
    // This object may be destroyed while the request is out, so after the await its members are
    // reached only through this reference.
    Engine::Ref<GuidedTutorial> self(this);
    Server::RequestModel::SetCompletedTutorialRequest request;
    request.part = nextPart;
    request.feature = std::string(FeatureIntro);
    Engine::Task<Server::ResponseModel::SetCompletedTutorialResponse> sent =
        server->SetCompletedTutorial(request);
    const Server::ResponseModel::SetCompletedTutorialResponse response = co_await sent;
    server = ServerOf();
    if (!server)
        co_return;
    if (!response.errorMessage.empty()) {
        // The local part stays raised: the player is not sent back.
        Engine::Task<void> box =
            server->ShowErrorBox(response.httpCode, response.errorCode, response.errorMessage);
        co_await box;
        co_return;
    }
    // A reply for the document of an earlier login changes nothing of the current one.
    const std::shared_ptr<Server::SaveModel::User> user = sentFor.lock();
    if (!user || user != server->SaveData)
        co_return;
    int& saved = user->tutorial.features[std::string(FeatureIntro)];
    // A later save may have raised the part meanwhile: if 3 and then 4 were sent, the late reply
    // for 3 leaves 4 in place.
    saved = std::max(saved, nextPart);
    // Replies may come back out of order; the offers of the latest save stand.
    if (self && serial < self->appliedOffersSerial_)
        co_return;
    // If reply 2 arrives first this becomes 2, and reply 1 then stops at the check above because 1
    // < 2.
    if (self)
        self->appliedOffersSerial_ = serial;
    user->iap.listTriggerOffer = response.listTriggerOffer;
    if (const auto& rebuild = TutorialSeams::Current().checkTriggerOffer)
        Engine::Guarded("the HUD's triggered offers", rebuild);
}

void GuidedTutorial::ForceSkipTutorial() {
    GuidedTutorial* tutorial = Instance();
    if (!tutorial) {
        Engine::Log::Warning("skipTut: there is no tutorial");
        return;
    }
    // Jumps past the remaining parts without calling the part callbacks or listeners; only the
    // progress is saved.
    tutorial->tutorialPart = tutorial->IntroDonePart();
    tutorial->SaveCompletedPart(tutorial->tutorialPart);
    Engine::Log::Info("Set tutorial part to " + std::to_string(tutorial->tutorialPart));
    tutorial->gameObject().SetActive(false);
}

}  // namespace Brennic::Ui::Tutorial
