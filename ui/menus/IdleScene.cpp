/*
 * Runs the idle tab: the loot box that fills with time, the area and stage labels, and the buttons
 * that open popups. Each enabling reads the loot times from the player document through
 * IdleLootClock, and Update then advances them locally frame by frame, firing an animation trigger
 * whenever the next loot level is reached. Collecting the loot leads back to a fresh read. The
 * flows that wait for a popup or the daily gate are coroutines that switch the shared input group
 * off and check that the scene still exists before touching it again.
 */
#include "ui/menus/IdleScene.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/TutorialManager.h"
#include "framework/ui/ScreenParts.h"
#include "framework/ui/UiTexts.h"
#include "model/battle/AreaManager.h"
#include "model/battle/ConfigManager.h"
#include "model/config/ConfigAll.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "server/rules/Utilities.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/menus/IdleLootClock.h"
#include "ui/widgets/DailyResetGate.h"
#include "ui/widgets/QuitPopup.h"

namespace Brennic::Ui::MainMenu {

namespace {

using Global = Game::Constant::Global;
using Utilities = Rpg::Utils::Utilities;

const Server::ConfigAll* Config() {
    const Server::ServerManager* manager = Server::ServerManager::Instance();
    return manager ? manager->DataConfigs.get() : nullptr;
}

const std::vector<double>& LootLevels() {
    // The static empty list gives the returned reference something that outlives the call when
    // there is no configuration.
    static const std::vector<double> none;
    const Game::Model::ConfigManager* config = Game::Model::ConfigManager::Instance();
    return config ? config->GamePlayConfig().ListLootLevel : none;
}

// Reports locked both without a configuration and when the unlock check throws, so a bad
// configuration cannot break the enabling of the screen or a tap.
bool GodSpeedUnlocked() {
    const Server::ConfigAll* config = Config();
    if (!config)
        return false;
    try {
        return Utilities::CheckUnlockFeature(*config, "godspeed");
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("IdleScene: ") + e.what() + "; fast rewards stay locked");
        return false;
    }
}

}  // namespace

std::string IdleScene::SceneName() const {
    return std::string(Global::SceneName::IdleMainMenu);
}

void IdleScene::OnAwake() {
    Screen::OnClick(btnIdleLoot, *this, &IdleScene::OnTapIdleLoot);
    Screen::OnClick(btnGodSpeed, *this, &IdleScene::OnTapGodSpeed);
    Screen::OnClick(btnWorldMap, *this, &IdleScene::OnTapWorldMap);
    Screen::OnClick(btnAds, *this, &IdleScene::OnTapAd);
    if (TutorialManager* tutorial = TutorialManager::Instance()) {
        // Completing part 5 leads on to the check for part 6. The listener captures nothing and
        // looks the manager up again, so it does not depend on this scene or on the manager seen
        // here.
        tutorialPartListener_ = tutorial->OnCompletePart.Add([](int part) {
            if (part != 5)
                return;
            if (TutorialManager* current = TutorialManager::Instance())
                current->QuickCheckTutorial(6, nullptr);
        });
        // Remembers which manager holds the listener, so that OnDestroy removes it from that one
        // and not from whichever instance is current by then.
        tutorialOwner_ = tutorial;
    }
}

void IdleScene::OnDestroy() {
    if (TutorialManager* tutorial = tutorialOwner_.Get())
        tutorial->OnCompletePart.Remove(tutorialPartListener_);
}

void IdleScene::OnEnable() {
    if (OverlayMenu* hud = OverlayMenu::Instance())
        hud->ChangeShowSetting(OverlayShowSetting::All);
    // Enabling always starts from the saved times, which discards what Update had counted before.
    ResetIdleLoot();

    int area = 0;
    int stage = 0;
    // Both numbers are filled from the next stage to be fought, and the area is used again below
    // to count its stages.
    Utilities::SplitAreaStage(Game::Logic::AreaManager::Instance().NextAreaStage(), area, stage);
    if (Engine::UI::Text* text = txtCurrentArea.Get())
        text->text = Engine::Text::Format("{0} {1}", Localize("STRING_AREA"), area);
    if (Engine::UI::Text* text = txtCurrentStage.Get())
        text->text = std::to_string(stage);
    if (Engine::UI::Text* text = txtMaxStage.Get()) {
        const Server::ConfigAll* config = Config();
        text->text = std::to_string(config ? Utilities::GetTotalStageInArea(*config, area) : 0);
    }

    const bool unlocked = GodSpeedUnlocked();
    const OverlayMenu* hud = OverlayMenu::Instance();
    if (Engine::GameObject* dot = fastRewardRedDot.Get())
        dot->SetActive(unlocked && hud && hud->hasFastRewardNotification);
    // A locked button is only greyed, not disabled, so a tap still reaches OnTapGodSpeed and can
    // tell the player what is required.
    if (Engine::UI::Image* image =
            btnGodSpeed ? btnGodSpeed->gameObject().GetComponent<Engine::UI::Image>() : nullptr)
        image->color = unlocked ? Engine::Color(1, 1, 1, 1) : Engine::Color(0.5f, 0.5f, 0.5f, 1);

    if (TutorialManager* tutorial = TutorialManager::Instance()) {
        if (tutorial->tutorialPart <= 4 && btnIdleLoot)
            tutorial->SetHighlightObject(TutorialManager::IntroIdleButton, btnIdleLoot.Get());
        // The feature tutorial opens with step 1, and part 2 is saved as completed only when the
        // callback runs.
        if (tutorial->IsFeatureTutorialActive("godspeed") && btnGodSpeed) {
            tutorial->ShowStageTutorial("godspeed", 1, &btnGodSpeed->gameObject(),
                                        [] {
                                            if (TutorialManager* current = TutorialManager::Instance())
                                                current->SaveCompletedFeaturePart("godspeed", 2);
                                        },
                                        {});
        }
    }
}

void IdleScene::OnActive(std::shared_ptr<Rpg::SceneManager::Data> /*data*/) {
    // Nothing is loaded or awaited here, so the activation is reported complete at once.
    IsAsyncComplete = true;
}

void IdleScene::OnTopView() {
    const OverlayMenu* hud = OverlayMenu::Instance();
    if (Engine::GameObject* dot = fastRewardRedDot.Get())
        dot->SetActive(hud && hud->hasFastRewardNotification);
}

// --- The loot box -------------------------------------------------------------------------------------

void IdleScene::ResetIdleLoot() {
    // Everything goes back to zero first, so without a server manager, player or configuration the
    // box shows its lowest level and gathers nothing.
    indexIdleButton = 0;
    currentIdleTimeInSeconds = 0;
    currentRewardTimeInSeconds = 0;
    maxIdleTimeInSeconds = 0;
    const Server::ServerManager* manager = Server::ServerManager::Instance();
    if (manager && manager->SaveData && manager->DataConfigs) {
        const IdleLootClock clock = IdleLootClock::Read(*manager->SaveData, *manager->DataConfigs);
        currentIdleTimeInSeconds = clock.idleSeconds;
        currentRewardTimeInSeconds = clock.rewardSeconds;
        maxIdleTimeInSeconds = clock.capSeconds;
    }
    const std::vector<double>& levels = LootLevels();
    // The last level reached wins, which expects the list in ascending order. With levels 0, 60
    // and 300 and a reward time of 120 the index ends at 1.
    for (size_t i = 0; i < levels.size(); ++i) {
        if (currentRewardTimeInSeconds >= levels[i])
            indexIdleButton = static_cast<int>(i);
    }
    FireBoxTrigger();
}

void IdleScene::Update() {
    // Unscaled time keeps the loot counting at real speed while the game's time scale is changed.
    const double step = GetWorld().time().unscaledDeltaTime;
    // The loot gathers only up to the cap; the shown idle time counts on.
    if (currentIdleTimeInSeconds < maxIdleTimeInSeconds)
        currentRewardTimeInSeconds += std::min(step, maxIdleTimeInSeconds - currentIdleTimeInSeconds);
    // The idle time must grow after the reward step, which needs the room left before this frame.
    // With a cap of 100, an idle time of 99.5 and a step of 1, the reward gains 0.5 and the idle
    // time becomes 100.5.
    currentIdleTimeInSeconds += step;
    const std::vector<double>& levels = LootLevels();
    const size_t next = static_cast<size_t>(indexIdleButton) + 1;
    // At most one level is gained per frame. After a long frame that passes several thresholds the
    // following frames catch up one by one, so each level's trigger is fired in turn. The size
    // check ends this at the last level.
    if (next < levels.size() && currentRewardTimeInSeconds >= levels[next]) {
        ++indexIdleButton;
        FireBoxTrigger();
    }
}

void IdleScene::FireBoxTrigger() {
    if (Engine::Animator* animator = idleLootAnimator.Get())
        animator->SetTrigger(Engine::Text::Format("Box_{0}", indexIdleButton));
}

void IdleScene::OnTapIdleLoot() {
    Engine::Forget(CollectLootTask());
}

Engine::Task<void> IdleScene::CollectLootTask() {
    // The scene can be destroyed while the popup is open, and this reference is what tells the
    // coroutine so afterwards.
    Engine::Ref<IdleScene> self(this);
    SetButtonsInteractable(false);
    auto* screens = Rpg::SceneManager::SceneManager::Instance();
    std::shared_ptr<Rpg::SceneManager::ReturnedData> result;
    if (screens && GetWorld().HasScene(Global::SceneName::IdleLoot)) {
        try {
            Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> popup =
                screens->PopupWithReturnedData(Global::SceneName::IdleLoot);
            result = co_await popup;
        } catch (const std::exception& e) {
            // A failure is logged and leaves the result empty, so the flow still reaches the line
            // that gives the input back.
            Engine::Log::Error(std::string("IdleScene: the idle-reward popup failed: ") + e.what());
        }
    } else {
        Engine::Log::Warning("IdleScene: there is no idle-reward popup to open");
    }
    // This check must come before any member is used, since the await above may have outlived the
    // scene.
    if (!self)
        co_return;
    // Only a result of 1 reads the times again. After any other result the local counters simply
    // run on.
    if (result && result->Result == 1)
        ResetIdleLoot();
    SetButtonsInteractable(true);
}

// --- The other buttons ---------------------------------------------------------------------------------

void IdleScene::OnTapGodSpeed() {
    // The lock is asked at each tap instead of being remembered from OnEnable, so an unlock in
    // between takes effect.
    if (GodSpeedUnlocked()) {
        PopupScene(std::string(Global::SceneName::FastRewards));
        return;
    }
    const Server::ConfigAll* config = Config();
    const auto* row = config ? config->UnlockConfigRef.Find(std::string_view("godspeed")) : nullptr;
    if (OverlayMenu* hud = OverlayMenu::Instance())
        hud->PopupToastMessage(
            Engine::Text::Format(Localize("STRING_REQUIRE_UNLOCK_GODSPEED"), row ? row->require : 0));
}

void IdleScene::PopupScene(const std::string& sceneName) {
    Engine::Forget(PopupSceneFlow(sceneName));
}

// The name is taken by value because the coroutine can outlive the string that PopupScene received
// by reference.
Engine::Task<void> IdleScene::PopupSceneFlow(std::string sceneName) {
    Engine::Ref<IdleScene> self(this);
    SetButtonsInteractable(false);
    // Only the fast rewards wait for the daily-reset gate; other popups go straight to the
    // opening.
    if (sceneName == Global::SceneName::FastRewards) {
        Engine::Task<bool> gate = PassDailyResetGate();
        const bool open = co_await gate;
        if (!self)
            co_return;
        if (!open) {
            // A refused gate opens nothing, so the input switched off above has to be given back
            // here.
            SetButtonsInteractable(true);
            co_return;
        }
    }
    Engine::Task<void> opened = Screen::OpenWithButtonsBlocked(
        inputGroup, sceneName,
        [sceneName](Rpg::SceneManager::SceneManager& screens) { return screens.Popup(sceneName); },
        "IdleScene");
    // No member is touched after this await, so the scene needs no second check.
    co_await opened;
}

void IdleScene::OnTapAd() {
    auto* screens = Rpg::SceneManager::SceneManager::Instance();
    // The scene is looked for first, so a build without this popup only logs the tap.
    if (screens && GetWorld().HasScene(Global::SceneName::PopupWatchAds))
        Engine::Forget(screens->Popup(Global::SceneName::PopupWatchAds));
    else
        Engine::Log::Info("IdleScene: \"" + std::string(Global::SceneName::PopupWatchAds) +
                          "\" is not there to open");
}

void IdleScene::OnTapWorldMap() {}

void IdleScene::OnKeyBack() {
    Engine::Forget(ShowQuitPopup());
}

Engine::Task<void> IdleScene::ShowQuitPopup() {
    return InGame::AskToQuit("Show popup Idle scene");
}

void IdleScene::SetButtonsInteractable(bool interactable) {
    // One group carries the input of the screen's buttons, so blocking it during a flow keeps a
    // second tap from starting another.
    if (Engine::UI::CanvasGroup* group = inputGroup.Get())
        group->interactable = interactable;
}

}  // namespace Brennic::Ui::MainMenu
