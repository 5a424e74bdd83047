/*
 * Runs one of two roads as a coroutine, chosen in Start from the pending loading kind. Run hands
 * the road to RetryUntilDone together with ShowFailure, so a step reports trouble simply by
 * throwing, and the player's tap leads to another attempt. The road into the game builds in order
 * of need: login or unloading, scene manager, tutorial and intro, campaign data, HUD, main game
 * scene, battle. The screen can be destroyed during a wait, so the roads test a reference to it
 * after their waits and leave through ScreenGone.
 */
#include "ui/startup/LoadingScene.h"

#include <stdexcept>

#include "battle/logic/director/CampaignArea.h"
#include "battle/view/StatusManager.h"
#include "framework/assets/InternalResourceManager.h"
#include "framework/assets/ResourceManager.h"
#include "framework/profile/GameServices.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/LoadingManager.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/TutorialManager.h"
#include "framework/sound/SoundManager.h"
#include "model/config/ConfigAll.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/tween/ui/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "server/clock/TimeManager.h"
#include "server/manager/ServerManager.h"
#include "server/realtime/SocketManager.h"
#include "ui/startup/MainGameScene.h"
#include "ui/startup/RetryUntilDone.h"
#include "ui/widgets/GameFlowSeams.h"

namespace Brennic::Game {

namespace {

using Global = Constant::Global;
using Kind = LoadingManager::LoadingType;
using Screens = Rpg::SceneManager::SceneManager;
using Sound = External::SoundManager::SoundManager;
using Socket = External::InternalSocket::SocketManager;

// Thrown when the screen went away under a road: the road ends without a failure shown
// (RetryUntilDone).
struct ScreenGone {};

// Turns a missing manager into an exception, so that it reaches the player as a failure with a
// retry instead of a null access in the middle of a road.
Server::ServerManager& Manager() {
    Server::ServerManager* manager = Server::ServerManager::Instance();
    if (!manager)
        throw std::runtime_error("there is no server manager");
    return *manager;
}

Screens& SceneManagerInstance() {
    Screens* screens = Screens::Instance();
    if (!screens)
        throw std::runtime_error("there is no scene manager");
    return *screens;
}

// Without a loading manager the kind counts as a fresh start, which leads to the login. The kind
// is read anew on each call, so a rerun follows the value of that moment.
Kind CurrentKind() {
    const LoadingManager* loading = LoadingManager::Instance();
    return loading ? loading->TypeLoading : Kind::StartGame;
}

// Logs in, as the kinds StartGame and SwitchAccount do: the login, the server clock, the realtime
// login, the local settings, store billing.
Engine::Task<void> LogIn() {
    Engine::Log::Info("loading: logging in");
    Engine::Task<std::string> login = Manager().GetUserSave();
    // The login reports failure as a non-empty text. Throwing it ends this attempt and makes it
    // the message of the failure.
    if (const std::string failure = co_await login; !failure.empty())
        throw std::runtime_error(failure);

    Engine::Log::Info("loading: refreshing the server clock");
    Server::TimeManager* clock = Server::TimeManager::Instance();
    if (!clock)
        throw std::runtime_error("there is no server clock");
    Engine::Task<std::string> refreshed = clock->CheckRefreshTime();
    if (const std::string failure = co_await refreshed; !failure.empty())
        throw std::runtime_error(failure);

    Engine::Log::Info("loading: announcing the player on the realtime connection");
    // The realtime connection is optional here: its absence is logged and the login goes on,
    // unlike a missing server clock, which stops the road.
    if (Socket* socket = Socket::Instance()) {
        Engine::Task<void> announced = socket->Login(Socket::LoginModelOfCurrentLogin());
        co_await announced;
    } else {
        Engine::Log::Warning("loading: there is no realtime connection to announce the player on");
    }

    GameServices::Init();
    if (const auto& billing = GameFlowSeams::Current().initStoreBilling)
        billing();
}

}  // namespace

void LoadingScene::Awake() {
    if (Engine::UI::Button* button = continueButton.Get())
        button->onClick.AddListener([this] { OnTouchToContinue(); });
    // Starts from the state in which no failure is waiting for a tap.
    errorShowState = 0;
}

void LoadingScene::Start() {
    if (CurrentKind() == Kind::ToWorldMap)
        LoadToWorldMap();
    else
        LoadToIdleGame();
}

void LoadingScene::LoadToIdleGame() {
    Run("the road into the game", &LoadingScene::IdleGameRoad);
}

void LoadingScene::LoadToWorldMap() {
    Run("the road to the world map", &LoadingScene::WorldMapRoad);
}

// The road is passed as a member pointer, not as a started task, because a task runs once while a
// retry has to call the road again from its beginning.
void LoadingScene::Run(const char* name, Engine::Task<void> (LoadingScene::*road)()) {
    if (running_) {
        Engine::Log::Warning(std::string("loading: ") + name + " is refused while a road runs");
        return;
    }
    // Set before the task starts, so a second request is refused from here on. RetryUntilDone gets
    // a pointer to the flag; nothing else in this class sets it back.
    running_ = true;
    Engine::Forget(RetryUntilDone(this, &LoadingScene::running_, std::string("loading: ") + name, road,
                                  &LoadingScene::ShowFailure));
}

// The result is true in every case, so each failure that is tapped away leads to a rerun.
Engine::Task<bool> LoadingScene::ShowFailure(std::string failure) {
    Engine::Task<void> tapped = ShowError(std::move(failure));
    co_await tapped;
    co_return true;
}

Engine::Task<void> LoadingScene::IdleGameRoad() {
    Engine::Ref<LoadingScene> self(this);
    // To be called after a wait and before the next use of a member: the coroutine can outlive the
    // screen, and only the reference tells whether the object still exists.
    const auto check = [&self] {
        if (!self)
            throw ScreenGone{};
    };
    Engine::World& world = GetWorld();

    // A rerun comes through this switch again, so a failure in a later step also repeats the login
    // or the unloading.
    switch (CurrentKind()) {
        case Kind::StartGame:
        case Kind::SwitchAccount: {
            Engine::Task<void> loggedIn = LogIn();
            co_await loggedIn;
            check();
            break;
        }
        case Kind::ToIdleGame: {
            Engine::Log::Info("loading: releasing the world map");
            AssetBundle::ResourceManager* resources = AssetBundle::ResourceManager::Instance();
            if (!resources)
                throw std::runtime_error("there is no resource manager");
            Engine::Task<void> released =
                resources->UnloadGroupScene(std::string(Global::SceneName::WorldMap));
            co_await released;
            check();
            break;
        }
        // Start sends this kind to the other road, so arriving here means that LoadToIdleGame was
        // called under the wrong kind.
        case Kind::ToWorldMap:
            throw std::logic_error("the road into the game was started for the world map");
    }

    View::StatusEffect::StatusManager* statuses = View::StatusEffect::StatusManager::Instance();
    if (!statuses)
        throw std::runtime_error("there is no status effect registry");
    statuses->CachedData();

    // Created only when none exists, which lets a rerun keep the scene manager of the earlier
    // attempt.
    if (!Screens::Instance()) {
        const Engine::TemplatePtr source =
            Utils::InternalResourceManager::Load<Engine::Template>("Setting/SceneManager");
        if (!source)
            throw std::runtime_error("there is no built-in resource \"Setting/SceneManager\"");
        Engine::Instantiate(source);
    }
    // Gives a newly made scene manager one frame before the steps below use it.
    co_await Engine::NextFrame();
    check();

    // A new tutorial object for every run, so that it starts again from the save (the newest one
    // replaces the one before).
    if (const Engine::TemplatePtr tutorialSource = world.resources().LoadTemplate("Setting/TutorialManager"))
        Engine::Instantiate(tutorialSource);
    if (TutorialManager* tutorial = TutorialManager::Instance()) {
        tutorial->CheckCurrentPart();
        // Part 1 marks the player who still gets the intro. If a later step fails while the part
        // is still 1, the rerun plays the intro again.
        if (tutorial->tutorialPart == 1) {
            Engine::Task<void> intro = PlayIntro();
            co_await intro;
            check();
        }
    }

    Server::ServerManager& manager = Manager();
    // The campaign areas are computed from this document, so the road cannot go on without it.
    if (!manager.DataConfigs)
        throw std::runtime_error("there is no configuration document");
    Logic::CampaignArea::RefreshData(*manager.DataConfigs, manager.SaveData.get());

    Screens& screens = SceneManagerInstance();
    if (world.HasScene(Global::SceneName::OverlayMainMenu)) {
        // An active tab shows that the overlay was set up by an earlier attempt, and it is not set
        // up twice.
        if (!screens.tabActive)
            screens.InitOverlayMainMenu();
    } else {
        Engine::Log::Info("loading: there is no HUD overlay to put up");
    }

    if (!world.GetSceneByName(Global::SceneName::MainGame)) {
        Engine::Log::Info("loading: loading the main game scene");
        // Additive keeps the loading scene, and with it this object, alive beside the new one; a
        // Single load would replace the scene that this road runs in.
        const Engine::AsyncOperation load =
            world.LoadSceneAsync(Global::SceneName::MainGame, Engine::LoadSceneMode::Additive);
        co_await load;
        check();
    }
    MainGameScene* mainGame = MainGameScene::Instance();
    if (!mainGame)
        throw std::runtime_error("the main game scene holds no main game object");
    Engine::Log::Info("loading: starting the battle");
    Engine::Task<void> started = mainGame->InitData();
    co_await started;
    check();

    auto wait1 = Engine::Delay(500);
    co_await wait1;
    check();
    if (Sound* sound = Sound::Instance()) {
        sound->SetBgm(Sound::BgmId::Main);
        sound->SetFxMixerState(Sound::MixerGroupId::EnemyTeam, Sound::MixerGroupState::Off);
        sound->SetFxMixerState(Sound::MixerGroupId::MyTeam, Sound::MixerGroupState::Off);
    }
    if (Engine::UI::CanvasGroup* group = mainCanvasGroup.Get())
        Engine::Tweens::Fade(*group, 0, 0.3f).SetEase(Engine::Ease::InOutQuad);
    // Matches the fade of 0.3 seconds above, so the screen has faded out before its scene is
    // unloaded. Change the two together.
    auto wait2 = Engine::Delay(300);
    co_await wait2;
    check();
    Engine::Log::Info("loading: the game is running");
    const Engine::AsyncOperation unload = world.UnloadSceneAsync(Global::SceneName::MainLoading);
    // Unloading takes this object's own scene away, so no member may be used after this wait.
    co_await unload;
}

Engine::Task<void> LoadingScene::PlayIntro() {
    Engine::Ref<LoadingScene> self(this);
    SetShown(false);
    Engine::Log::Info("loading: playing the intro");
    // The wait ends when the cinematic flags itself complete, whether the story ran out or was
    // skipped. Only then may the character creation open.
    Engine::Task<void> cinematic =
        SceneManagerInstance().AsyncView(Global::SceneName::CinematicIntro, false, nullptr, true);
    co_await cinematic;
    if (!self)
        throw ScreenGone{};
    // A world without the creation scene is accepted: the step is logged and skipped, and the road
    // goes on.
    if (GetWorld().HasScene(Global::SceneName::MainCharacterCustomization)) {
        Engine::Task<void> creation = SceneManagerInstance().AsyncView(
            Global::SceneName::MainCharacterCustomization, true, nullptr, true);
        co_await creation;
        if (!self)
            throw ScreenGone{};
    } else {
        Engine::Log::Info("loading: there is no main-character creation screen to open");
    }
    // Shown again because the rest of the road still has scenes to load and may have a failure to
    // display.
    SetShown(true);
}

void LoadingScene::SetShown(bool shown) {
    if (Engine::UI::CanvasGroup* group = mainCanvasGroup.Get()) {
        group->alpha = shown ? 1.0f : 0.0f;
        // Alpha alone would leave an invisible screen that still catches the taps meant for the
        // screens opened over it.
        group->blocksRaycasts = shown;
        group->interactable = shown;
    }
}

Engine::Task<void> LoadingScene::WorldMapRoad() {
    Engine::Ref<LoadingScene> self(this);
    Engine::Log::Info("loading: loading the world map");
    AssetBundle::ResourceManager* resources = AssetBundle::ResourceManager::Instance();
    if (!resources)
        throw std::runtime_error("there is no resource manager");
    // Loaded additively for the same reason as the main game scene: this screen must survive until
    // it unloads itself at the end.
    Engine::Task<void> loaded =
        resources->LoadScene(std::string(Global::SceneName::WorldMap), Engine::LoadSceneMode::Additive);
    co_await loaded;
    if (!self)
        throw ScreenGone{};
    co_await Engine::NextFrame();
    if (!self)
        throw ScreenGone{};
    // The preparation hook is optional; when it is empty the road goes straight on to the delay.
    if (const auto& prepare = GameFlowSeams::Current().loadWorldMapData) {
        Engine::Task<void> prepared = prepare();
        co_await prepared;
        if (!self)
            throw ScreenGone{};
    }
    auto wait3 = Engine::Delay(500);
    co_await wait3;
    if (!self)
        throw ScreenGone{};
    if (Engine::UI::CanvasGroup* group = mainCanvasGroup.Get())
        Engine::Tweens::Fade(*group, 0, 2.0f).SetEase(Engine::Ease::InOutQuad);
    const Engine::AsyncOperation unload = GetWorld().UnloadSceneAsync(Global::SceneName::MainLoading);
    co_await unload;
}

Engine::Task<void> LoadingScene::ShowError(std::string errorText) {
    Engine::Ref<LoadingScene> self(this);
    // Set on entry, so a tap left over from an earlier failure (state 2) cannot complete this
    // wait. The state then goes from 1 to 2 by the tap and back to 0 below.
    errorShowState = 1;
    if (Engine::UI::Text* text = errorMsgText.Get())
        text->text = std::move(errorText);
    if (Engine::UI::Button* button = continueButton.Get())
        button->gameObject().SetActive(true);
    // The reference is captured by value, so the condition can still be evaluated when the screen
    // is gone; that case ends the wait too.
    auto tapped = Engine::WaitUntil([self] { return !self || self->errorShowState == 2; });
    co_await tapped;
    if (self)
        errorShowState = 0;
}

void LoadingScene::OnTouchToContinue() {
    if (Engine::UI::Text* text = errorMsgText.Get())
        text->text.clear();
    if (Engine::UI::Button* button = continueButton.Get())
        button->gameObject().SetActive(false);
    // This is what releases ShowError; the text and the button are already cleared by then, ready
    // for a rerun that may fail again.
    errorShowState = 2;
}

}  // namespace Brennic::Game
