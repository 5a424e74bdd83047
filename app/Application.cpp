/*
 * Takes the program from a settings file to a finished run. RunApplication reads the settings,
 * makes the world, hands it to ComposeApplication, boots the first scene and runs frames until
 * time is up or the device asks to quit. Composition registers resources, fills hook slots and
 * adds start-up hooks, so it has to finish before the boot. The slots filled here look up their
 * director, HUD, preview or sound manager at the moment of the call, so they can be set long
 * before those objects exist and still work after one is replaced.
 */
#include "app/Application.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/HeadlessPlayer.h"
#include "battle/logic/director/CoreManager.h"
#include "battle/view/ProjectileObject.h"
#include "battle/view/StageSeams.h"
#include "battle/view/StatusManager.h"
#include "battle/view/cinematic/CinematicSkill.h"
#include "battle/view/customize/CustomCharacterScreen.h"
#include "battle/view/environment/EnvironmentManager.h"
#include "battle/view/model/MainCharacterAssembly.h"
#include "battle/view/scene/MainBattleScene.h"
#include "framework/assets/HeroModelKinds.h"
#include "framework/assets/ResourceManager.h"
#include "framework/effects/EffectManager.h"
#include "framework/icons/IconManager.h"
#include "framework/notifications/InternalOsNotification.h"
#include "framework/pools/PoolManager.h"
#include "framework/profile/GameServices.h"
#include "framework/rawdata/RawDataManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/LoadingManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/FrameworkResources.h"
#include "model/battle/AreaManager.h"
#include "net/socketio/NativeSocketIO.h"
#include "net/transport/HttpRequest.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/text/Format.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "server/clock/TimeManager.h"
#include "server/manager/DeploymentSettings.h"
#include "server/manager/ServerManager.h"
#include "server/realtime/SocketManager.h"
#include "server/rules/Utilities.h"
#include "ui/account/AccountResources.h"
#include "ui/account/AccountSeams.h"
#include "ui/battle/BattleResources.h"
#include "ui/battle/FightResources.h"
#include "ui/battle/PanelSquadFormation.h"
#include "ui/bounty/BountyResources.h"
#include "ui/heroes/BlackSmithScene.h"
#include "ui/heroes/FormationTabResources.h"
#include "ui/heroes/HeroGrowthResources.h"
#include "ui/heroes/InventoryResources.h"
#include "ui/heroes/StarUpgradeScene.h"
#include "ui/herowidgets/Character3DViewUI.h"
#include "ui/herowidgets/HeroResources.h"
#include "ui/hud/HudResources.h"
#include "ui/hud/HudSeams.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/leaderboards/LeaderboardResources.h"
#include "ui/leaderboards/LeaderboardSeams.h"
#include "ui/leaderboards/WallOfHonorScene.h"
#include "ui/menus/FastRewardRules.h"
#include "ui/menus/HomeResources.h"
#include "ui/menus/MenuResources.h"
#include "ui/menus/mail/InboxManager.h"
#include "ui/menus/mail/MailResources.h"
#include "ui/menus/worldmap/WorldMapResources.h"
#include "ui/questprogress/QuestManager.h"
#include "ui/quests/QuestResources.h"
#include "ui/startup/StartupResources.h"
#include "ui/store/AdManager.h"
#include "ui/store/SceneIAP.h"
#include "ui/store/StoreResources.h"
#include "ui/store/TriggerOfferButton.h"
#include "ui/summon/SummonResources.h"
#include "ui/tutorial/GuidedTutorial.h"
#include "ui/tutorial/TutorialSeams.h"
#include "ui/widgets/GameFlowSeams.h"
#include "ui/widgets/WidgetResources.h"
#ifdef EMBERLODE_DEVELOPER_SCREENS
#include "battle/view/CharacterAnimation.h"
#include "battle/view/CharacterView.h"
#include "ui/developer/DeveloperResources.h"
#include "ui/developer/GMTools.h"
#include "ui/developer/PerformanceChecking.h"
#endif

namespace Emberlode {

namespace {
using namespace Engine;

// The persistent managers of the server client, made before the first scene: the server manager with
// its touch-blocking layer, the server clock, and the realtime connection with its client.
void AddServerStartupHooks(World& world) {
    // Nothing is created while composing; the objects appear when the world runs its hooks. The
    // hook holds `world` by reference, which is sound because the world itself stores it.
    world.AddStartupHook([&world] {
        GameObject& server = world.CreateObject("[General] Server Manager");
        auto& manager = server.AddComponent<Brennic::Server::ServerManager>();
        GameObject& layer = world.CreateObject("BlockTouch", &server.transform(), true);
        // The layer starts fully transparent and inactive, so it blocks nothing until something
        // switches it on. It is a child of the server object, and the manager only keeps a pointer
        // to its canvas group.
        auto& blocker = layer.AddComponent<UI::CanvasGroup>();
        blocker.alpha = 0;
        layer.SetActive(false);
        manager.blockTouchCanvasGroup = &blocker;

        world.CreateObject("[General] Time Manager").AddComponent<Brennic::Server::TimeManager>();

        GameObject& socket = world.CreateObject("[General] Socket Manager");
        // The client goes onto the same object ahead of SocketManager, so it is already there when
        // that component is added.
        socket.AddComponent<SkeinSocketIO::SocketIO::NativeSocketIO>();
        socket.AddComponent<Brennic::External::InternalSocket::SocketManager>();
    });
}

// One line per finished fight of the idle loop: its number, the stage, the outcome and its length.
std::function<void(const Brennic::Game::Logic::CoreManager::BattleOutcome&)> WaveLine() {
    // std::function may copy its target, so the count sits behind a shared_ptr and all copies of
    // one hook advance the same number. Each call of WaveLine starts a fresh count.
    auto waves = std::make_shared<int>(0);
    return [waves](const Brennic::Game::Logic::CoreManager::BattleOutcome& outcome) {
        // Fights of other battle states, and idle fights that ended undecided, are neither logged
        // nor counted, so the wave numbers have no gaps.
        if (outcome.stateBattle != Brennic::Game::Define::BattleState::IdleLoop || !outcome.decided)
            return;
        const World& world = World::Current();
        // Ticks are turned into seconds at the target frame rate. A rate of zero or less falls
        // back to 30, which also keeps the division below away from zero. For example, 450 ticks
        // at 30 are logged as 15.0 s.
        const int rate = world.time().targetFrameRate > 0 ? world.time().targetFrameRate : 30;
        // The outcome carries no stage here, so the name is whatever the area manager gives as the
        // next stage at the moment the hook runs.
        const std::string stage = Brennic::Rpg::Utils::Utilities::AreaStageToString(
            Brennic::Game::Logic::AreaManager::Instance().NextAreaStage());
        // The count is raised before it is printed, so the first logged fight is wave 1.
        Log::Info("wave " + std::to_string(++*waves) + " on stage " + stage + ": " +
                  (outcome.isPlayerWin ? "won" : "lost") + " after " + std::to_string(outcome.ticks) +
                  " ticks (" + Text::Format("{0:F1}", static_cast<double>(outcome.ticks) / rate) + " s)");
    };
}

// The main game's slots of the start-up flows: the battle scene built into "s_mainGame" and its
// director started and stopped, the HUD overlay's object and show setting.
void WireMainGame(World& world) {
    using Brennic::Game::Logic::CoreManager;
    using Brennic::Ui::MainMenu::OverlayMenu;
    auto& seams = world.Get<Brennic::Game::GameFlowSeams>();
    // The battle scene is built first and the in-game menu is then added under the same root.
    seams.buildBattleScene = [](GameObject& root) {
        Brennic::Game::View::BuildMainBattleScene(root);
        Brennic::Ui::InGame::BuildInGameMenu(root);
    };
    // This lambda is a coroutine. It captures nothing, so its suspended body does not depend on
    // the lambda object staying alive.
    seams.initBattle = []() -> Task<void> {
        CoreManager* director = CoreManager::Instance();
        // Starting needs the director that the battle scene brings, so buildBattleScene has to
        // have run. Stopping, below, accepts a missing director instead.
        if (!director)
            throw std::runtime_error("the main game scene holds no battle director");
        // Set before Init so that a fight ending during or soon after the start is already
        // reported. Each start replaces the hook, and the wave count begins again at 1.
        director->battleEndedHook = WaveLine();
        Task<void> started = director->Init();
        co_await started;
    };
    // Not a coroutine: it passes on the director's own task. Without a director it returns a
    // finished task, so the caller can await the result either way.
    seams.forceStopBattle = []() -> Task<void> {
        if (CoreManager* director = CoreManager::Instance())
            return director->ForceStopGame();
        return CompletedTask();
    };
    world.Get<Brennic::Ui::Tutorial::TutorialSeams>().checkTriggerOffer = [] {
        if (OverlayMenu* hud = OverlayMenu::Instance())
            hud->CheckTriggerOffer();
    };
    // The flag is stored on the HUD itself, so a change that arrives while no HUD exists is
    // dropped.
    world.Get<Brennic::Ui::WallOfHonor::LeaderboardSeams>().setHudLeaderboardNotification = [](bool on) {
        if (OverlayMenu* hud = OverlayMenu::Instance())
            hud->HasLeaderboardNotification = on;
    };
    auto& hud = world.Get<Brennic::Ui::MainMenu::HudSeams>();
    hud.checkLeaderboardNotification = [] {
        using Brennic::Ui::WallOfHonor::WallOfHonorScene;
        // Taken by reference, so the entries added below land in the scene's own map and not in a
        // copy.
        auto& flags = WallOfHonorScene::HasNotifications();
        // Only an empty map is seeded with the four progressions, before CheckNotification runs.
        // Once it has entries they are left alone, since seeding on every call would wipe flags
        // already set to true.
        if (flags.empty()) {
            for (auto type : {Brennic::Server::Enum::ProgressionType::humanProgression,
                              Brennic::Server::Enum::ProgressionType::beastProgression,
                              Brennic::Server::Enum::ProgressionType::machineProgression,
                              Brennic::Server::Enum::ProgressionType::stageProgression})
                flags[type] = false;
        }
        return WallOfHonorScene::CheckNotification();
    };
    hud.storeHasNotification = [] {
        using Brennic::Ui::SceneIAP;
        // One dot covers three sources: offers, battle pass and VIP. The checks stop at the first
        // that says yes.
        return SceneIAP::HasOfferNotification() || SceneIAP::HasBattlePassNotification() ||
               SceneIAP::HasVIPNotification();
    };
    hud.checkStoreNotification = [] { Brennic::Ui::SceneIAP::CheckNotification(); };
    hud.bindTriggerOfferButton = [](GameObject& button, const std::string& idOffer) {
        Brennic::Ui::MainMenu::TriggerOfferButton::Bind(button, idOffer);
    };
    hud.canUseFastReward = [] { return Brennic::Ui::InGame::CanUseFastReward(); };
    hud.inboxRedDot = [] { return Brennic::Ui::Mail::InboxManager::RedDot(); };
    hud.setInboxActive = [](bool isActive) { Brennic::Ui::Mail::InboxManager::SetActive(isActive); };
    hud.availableUpgradeEquipmentCards = [] {
        return Brennic::Ui::InGame::BlackSmithScene::GetAvailableUpgradeEquipmentCard();
    };
    hud.hasStarUpgradeCard = [] {
        using Brennic::Ui::InGame::StarUpgradeScene;
        // The card list is fetched anew on every call, so the answer follows the player's present
        // cards.
        return StarUpgradeScene::HasNotifyAvailableCard(StarUpgradeScene::GetCharacterCardList());
    };
}

// The profile's main character in 3D: the shared hero preview, made under the profile's anchor
// while no screen has made one.
void WireProfilePreview(World& world) {
    using Brennic::Ui::InGame::Character3DViewUI;
    auto& account = world.Get<Brennic::Ui::Account::AccountSeams>();
    // An existing preview is reused whatever its parent; only when there is none is one made under
    // `root`. The slot keeps `world` by reference to load the template later.
    account.loadMainCharacter = [&world](Transform* root, bool needRefresh) {
        Character3DViewUI* preview = Character3DViewUI::Instance();
        // With no preview and a null root, or when the template cannot be loaded, `preview` stays
        // null and the call does nothing.
        if (!preview && root)
            if (const TemplatePtr made = world.resources().LoadTemplate("Character3DViewUI"))
                preview = Instantiate(made, root).GetComponent<Character3DViewUI>();
        // Reached for a found preview as well as a new one, so a reused preview is also told which
        // root it is wanted under.
        if (preview)
            preview->LoadMainCharacter(root, needRefresh);
    };
    // Hiding never creates a preview; without one there is nothing to hide.
    account.hideMainCharacter = [] {
        if (Character3DViewUI* preview = Character3DViewUI::Instance())
            preview->Hide();
    };
}

// The input module every screen's taps go through, for the whole run.
void AddEventSystemHook(World& world) {
    world.AddStartupHook([&world] {
        GameObject& events = world.CreateObject("EventSystem");
        events.AddComponent<UI::EventSystem>();
        // Scene changes would otherwise take the object with them and leave later screens without
        // tap input.
        world.DontDestroyOnLoad(events);
    });
}

}  // namespace

std::optional<Brennic::Server::DeploymentSettings> ReadDeploymentSettings(const std::filesystem::path& path) {
    // Binary mode hands the parser the bytes exactly as stored, with no line-end translation.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("emberlode: cannot read the deployment settings " + path.string());
        return std::nullopt;
    }
    // The empty braces are the end-of-stream iterator, so the whole file is read at once. An empty
    // file gives an empty text, and Parse decides what to make of it.
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    try {
        // Parse reports bad settings by throwing. Here that becomes an empty result, so callers
        // have a single failure case to check, whether the file was unreadable or invalid.
        return Brennic::Server::DeploymentSettings::Parse(text);
    } catch (const std::exception& e) {
        Log::Error(std::string("emberlode: ") + e.what());
        return std::nullopt;
    }
}

void ComposeApplication(World& world, const Brennic::Server::DeploymentSettings& settings,
                        double collectIntervalSeconds) {
    // The pinned keys are set on the request class, not on this world, so they hold beyond it.
    // They and the settings go in first, ahead of every registration and start-up hook that might
    // want them.
    Brennic::Server::HttpRequest::SetPinnedKeys(settings.pinnedKeys);
    // This stores a copy, so the caller's settings need not outlive the call.
    world.Get<Brennic::Server::Deployment>().settings = settings;

    Brennic::Ui::RegisterFrameworkResources(world);
    Brennic::Ui::InGame::RegisterWidgetResources(world);
    Brennic::Ui::InGame::RegisterHeroWidgets(world);
    Brennic::Ui::InGame::RegisterInventoryScenes(world);
    Brennic::Ui::InGame::RegisterHeroGrowthScenes(world);
    Brennic::Ui::InGame::RegisterBattleWidgets(world);
    Brennic::Ui::InGame::RegisterFightScenes(world);
    Brennic::Ui::InGame::RegisterSquadPanel(world);
    Brennic::Ui::InGame::RegisterFormationTabScenes(world);
    Brennic::Ui::MainMenu::RegisterWorldMapScenes(world);
    Brennic::Ui::RegisterStoreScenes(world);
    Brennic::Ui::Gacha::RegisterSummonScenes(world);
    Brennic::Ui::RegisterBountyScenes(world);
    Brennic::External::Effect::EffectManager::RegisterResources(world);
    Brennic::External::SoundManager::SoundManager::RegisterResources(world);
    Brennic::External::RawData::RawDataManager::RegisterResources(world);
    Brennic::Ui::IconManager::RegisterKinds(world);
    Brennic::Game::View::RegisterHeroModelKinds(world);
    Brennic::Game::View::BattleEffect::ProjectileObject::RegisterKinds(world);
    Brennic::Game::View::StatusEffect::StatusManager::RegisterKinds(world);
    Brennic::Game::Config::EnvironmentManager::RegisterKinds(world);
    Brennic::Game::View::CinematicSkill::DefineLayer(world);
    // The model assembly fills slots of the stage seams, which the world hands out by type; every
    // Get of that type here reaches the same service.
    Brennic::Game::View::MainCharacterAssembly::Install(world.Get<Brennic::Game::View::StageSeams>());
    Brennic::Game::View::RegisterCustomCharacterScreen(world);
    Brennic::Game::RegisterStartupResources(world);
    Brennic::Ui::MainMenu::RegisterHudScenes(world);
    Brennic::Ui::MainMenu::RegisterMenuScenes(world);
    Brennic::Ui::MainMenu::RegisterHomeScenes(world);
    Brennic::Ui::Mail::RegisterMailScenes(world);
    // The slots are filled by plain assignment, so the last one to write a slot wins. Check which
    // slots a registration fills before moving it across this call.
    WireMainGame(world);
    Brennic::Ui::Account::RegisterAccountScenes(world);
    WireProfilePreview(world);
    Brennic::Ui::WallOfHonor::RegisterLeaderboardScenes(world);
    Brennic::Game::Quest::QuestManager::InstallHooks(world);
    Brennic::Ui::RegisterQuestScenes(world);
    Brennic::Ui::Tutorial::RegisterTutorialResources(world);
#ifdef EMBERLODE_DEVELOPER_SCREENS
    // The developer parts exist only when the macro is defined, which also guards their includes
    // at the top. Anything used in this block needs its header in that guarded group.
    Brennic::Ui::RegisterDeveloperResources(world);
    // The panel removes itself as it wakes, so as a rule there is none.
    world.Get<Brennic::Game::GameFlowSeams>().initDeveloperPanel = [] {
        if (Brennic::Ui::GMTools* panel = Brennic::Ui::GMTools::Instance())
            panel->InitGeneral();
    };
    // The performance screen's heroes are battle fighter views.
    auto& fighters = world.Get<Brennic::Ui::PerformanceFighterHooks>();
    // The performance screen knows only plain objects and models, and these slots connect it to
    // the battle view. An object without the component asked for is passed over.
    fighters.spawn = [](GameObject& fighter,
                        const std::shared_ptr<Brennic::Game::Model::CharacterModel>& model) {
        if (auto* view = fighter.GetComponent<Brennic::Game::View::CharacterView>())
            view->Spawn(model);
    };
    fighters.setRun = [](GameObject& fighter, bool isRun) {
        if (auto* animation = fighter.GetComponent<Brennic::Game::View::CharacterAnimation>())
            animation->SetRun(isRun);
    };
#endif
    // From here on the persistent managers are queued. Their objects must be there before the
    // first scene, so a hook added after the boot would come too late.
    Brennic::Game::LoadingManager::AddStartupHook(world);
    Brennic::AssetBundle::ResourceManager::AddStartupHook(world);
    Brennic::External::PoolManager::AddStartupHook(world);
    Brennic::External::Effect::EffectManager::AddStartupHook(world);
    Brennic::Utils::InternalOsNotification::AddStartupHook(world);
    AddEventSystemHook(world);
    // The player is added even with an interval of 0. It then still answers start-up prompts but
    // leaves the loot box alone.
    HeadlessPlayer::AddStartupHook(world, collectIntervalSeconds);
    // The local settings switch the sound manager's music and effects.
    using Brennic::External::SoundManager::SoundManager;
    // The hooks are given by position: music, effects, then the start of the ads. The first two
    // have the same signature, so swapping them would still compile. They capture nothing and so
    // do not tie GameServices to this world. Ad start-up is launched without being awaited, so the
    // caller does not wait for it.
    GameServices::SetHooks({
        [](bool on) {
            if (SoundManager* sound = SoundManager::Instance())
                sound->SetBgmStatus(on);
        },
        [](bool on) {
            if (SoundManager* sound = SoundManager::Instance())
                sound->SetFxStatus(on);
        },
        [] { Engine::Forget(Brennic::Game::Advertisement::AdManager::Init()); },
    });
    AddServerStartupHooks(world);
}

int RunApplication(const AppOptions& options) {
    // Read before the world is made, so a bad settings file ends the run without building
    // anything. The exit code 2 is the same one main returns for bad arguments.
    const std::optional<Brennic::Server::DeploymentSettings> settings =
        ReadDeploymentSettings(options.settingsPath);
    if (!settings)
        return 2;

    WorldOptions worldOptions;
    worldOptions.dataPath = options.dataPath;
    World world(std::move(worldOptions));
    // Besides pacing the frames, this is the rate WaveLine uses to turn ticks into seconds.
    world.time().targetFrameRate = 30;
    // Must come before Boot, because the first scene relies on the registrations, slots and
    // start-up hooks added here.
    ComposeApplication(world, *settings, options.collectIntervalSeconds);

    Log::Info("emberlode: data folder " + world.files().persistentDataPath().string());
    world.Boot(Brennic::Game::Constant::Global::SceneName::InitGame);
    const Device& device = world.Get<Device>();
    // Frames go on while this returns true. With `seconds` at 3 it still holds at 2.9 s and ends
    // the run at 3.0 s; with 0 only a quit request ends it. The clock counts from start-up rather
    // than from this call, so time spent booting is part of the limit.
    world.Run([&] {
        return !device.quitRequested() &&
               (options.seconds <= 0 || world.time().realtimeSinceStartup < options.seconds);
    });
    // Gathered after the loop, so the log shows which scenes the run had reached when it stopped.
    std::string scenes;
    for (Scene* scene : world.loadedScenes())
        scenes += (scenes.empty() ? "" : ", ") + scene->name();
    Log::Info("emberlode: loaded scenes at the end: " + scenes);
    Log::Info("emberlode: stopped after " + std::to_string(world.time().frameCount) + " frames");
    // Reaching the time limit and being asked to quit both count as success.
    return 0;
}

}  // namespace Emberlode
