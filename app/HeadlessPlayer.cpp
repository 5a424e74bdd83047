/*
 * Plays a run that nobody is touching. Each frame Update looks for one thing to answer, in a fixed
 * order: message box, first-login panel, loading failure, then the HUD report and the idle loot.
 * The first prompt found ends the frame's work, so later ones wait their turn. Prompts go through
 * TapWhenDue, which remembers what is waiting and since when across frames.
 */
#include "app/HeadlessPlayer.h"

#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/ui/OverlayMessageBox.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Text.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/menus/IdleScene.h"
#include "ui/menus/PopupIdleReward.h"
#include "ui/startup/LoadingScene.h"
#include "ui/startup/LoginPanel.h"
#include "ui/widgets/InventoryItem.h"

namespace Emberlode {

void HeadlessPlayer::AddStartupHook(Engine::World& world, double collectIntervalSeconds) {
    world.AddStartupHook([&world, collectIntervalSeconds] {
        Engine::GameObject& player = world.CreateObject("[Headless] Player");
        player.AddComponent<HeadlessPlayer>().collectIntervalSeconds = collectIntervalSeconds;
        world.DontDestroyOnLoad(player);
    });
}

void HeadlessPlayer::Update() {
    if (Brennic::Ui::OverlayMessageBox* box = Brennic::Ui::OverlayMessageBox::Instance();
        box && box->boxObject && box->boxObject->activeInHierarchy() && box->confirmButton) {
        // The texts become part of the key TapWhenDue compares, so a new message in the same box
        // gets its own full delay.
        const std::string title = box->titleText ? box->titleText->text : std::string();
        const std::string body = box->bodyText ? box->bodyText->text : std::string();
        TapWhenDue(box->confirmButton->gameObject(), "the box \"" + title + "\": \"" + body + "\"");
        return;
    }
    using Global = Brennic::Game::Constant::Global;
    if (auto* panel = Shown(Global::SceneName::StartLoading, loginPanel_);
        panel && panel->isWaitingResult && panel->guestButton) {
        TapWhenDue(panel->guestButton->gameObject(), "the first-login panel's guest button");
        return;
    }
    if (auto* loading = Shown(Global::SceneName::MainLoading, loadingScreen_);
        loading && loading->errorShowState == 1 && loading->continueButton) {
        const std::string error = loading->errorMsgText ? loading->errorMsgText->text : std::string();
        TapWhenDue(loading->continueButton->gameObject(), "the loading screen's failure \"" + error + "\"");
        return;
    }
    ReportHud();
    if (CollectIdleLoot())
        return;
    // Nothing is waiting any more. Forgetting the last prompt makes it wait the full delay again
    // if it comes back.
    waitingFor_.clear();
}

template <class T>
T* HeadlessPlayer::Shown(std::string_view sceneName, OnScreen<T>& lookup) {
    Engine::World& world = GetWorld();
    const Engine::Scene* scene = world.GetSceneByName(sceneName);
    if (!scene) {
        lookup = {};
        return nullptr;
    }
    // Each load of a scene is told apart by its handle, so a component cached from an earlier load
    // is not reused after a reload.
    T* component = lookup.sceneHandle == scene->handle() ? lookup.component.Get() : nullptr;
    // Not found yet in this load of the scene (it may still be building): look again.
    if (!component) {
        lookup.sceneHandle = scene->handle();
        lookup.component = world.FindObjectOfType<T>(true);
        component = lookup.component.Get();
    }
    // Activity is checked on every call and is not cached: a hidden component stays remembered and
    // is returned once it is shown.
    return component && component->gameObject().activeInHierarchy() ? component : nullptr;
}

void HeadlessPlayer::ReportHud() {
    const Brennic::Ui::MainMenu::OverlayMenu* hud = Brennic::Ui::MainMenu::OverlayMenu::Instance();
    // The old pointer is only compared, never followed, so it may outlive its HUD.
    if (!hud || hud == reportedHud_)
        return;
    std::string shown;
    for (const auto* part :
         {hud->topRoot.Get(), hud->botRoot.Get(), hud->popupRightRoot.Get(), hud->popupLeftRoot.Get()}) {
        // Returning before the HUD is marked as reported means the next frame tries again.
        if (!part || !part->activeInHierarchy())
            return;
        shown += (shown.empty() ? "" : ", ") + part->name();
    }
    reportedHud_ = hud;
    const std::string gold = hud->metalShardText ? hud->metalShardText->text : std::string();
    const std::string level = hud->lvlText ? hud->lvlText->text : std::string();
    Engine::Log::Info("player: sees the HUD (" + shown + ") with " + level + " and " + gold + " CUR1");
}

bool HeadlessPlayer::CollectIdleLoot() {
    using Global = Brennic::Game::Constant::Global;
    auto* screens = Brennic::Rpg::SceneManager::SceneManager::Instance();
    if (collectIntervalSeconds <= 0 || !screens)
        return false;
    auto shown = [screens](std::string_view key) {
        auto* screen = screens->RegisteredController(key);
        // A popup that is already closing counts as not shown, so it is not tapped twice.
        return screen && screen->gameObject().activeInHierarchy() && !screen->IsClosePopup ? screen : nullptr;
    };
    if (auto* popup =
            dynamic_cast<Brennic::Ui::InGame::PopupIdleReward*>(shown(Global::SceneName::IdleLoot))) {
        bool loot = false;
        for (const auto& cell : popup->inventoryItems)
            loot = loot || (cell && cell->gameObject().activeSelf());
        if (loot && popup->btnCollectReward)
            TapWhenDue(popup->btnCollectReward->gameObject(), "the idle-reward popup's collect button");
        else if (!loot && popup->btnCollectLater)
            TapWhenDue(popup->btnCollectLater->gameObject(),
                       "the idle-reward popup's later button (no loot yet)");
        // True even when no button could be tapped, so Update keeps the running wait instead of
        // clearing it.
        return true;
    }
    auto* idle = dynamic_cast<Brennic::Ui::MainMenu::IdleScene*>(shown(Global::SceneName::IdleMainMenu));
    const double now = GetWorld().time().realtimeSinceStartup;
    if (!idle || !idle->btnIdleLoot)
        return false;
    // A negative value means nothing is scheduled yet. The first sight of the idle screen starts
    // the interval: seen at 12 s with an interval of 60, the box is due at 72 s.
    if (nextCollect_ < 0)
        nextCollect_ = now + collectIntervalSeconds;
    if (now < nextCollect_)
        return false;
    // Counted from now, not from the missed due time, so a late tap does not cause a burst. A tap
    // that fails also uses up its turn.
    nextCollect_ = now + collectIntervalSeconds;
    Engine::Log::Info("player: taps the idle screen's loot box");
    if (!Engine::UI::Tap(idle->btnIdleLoot->gameObject()))
        Engine::Log::Warning("player: the tap did not land");
    return true;
}

void HeadlessPlayer::TapWhenDue(Engine::GameObject& target, const std::string& what) {
    const double now = GetWorld().time().realtimeSinceStartup;
    // The first sight only starts the clock. With a delay of 0.5, a prompt first seen at 10.0 s is
    // tapped in the first frame at or after 10.5 s.
    if (waitingFor_ != what) {
        waitingFor_ = what;
        waitingSince_ = now;
        return;
    }
    if (now - waitingSince_ < tapDelaySeconds)
        return;
    Engine::Log::Info("player: taps " + what);
    if (!Engine::UI::Tap(target))
        Engine::Log::Warning("player: the tap did not land");
    // Cleared even when the tap failed, so a prompt that stays up is tried again after another
    // full delay.
    waitingFor_.clear();
}

}  // namespace Emberlode
