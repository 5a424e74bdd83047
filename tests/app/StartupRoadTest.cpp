/*
 * Boots the whole program against local servers under a headless player and checks the road from a
 * cold start into the main game, and the ways back onto it. The tests share one pattern: server
 * commands or seeded files set the conditions, Boot starts the program, ReachTheGame drives it in,
 * and the server's request lines, the program's log and the live objects are then compared.
 * Conditions that concern the first login have to be in place before Boot. Where a test provokes a
 * restart, it waits for the game to be left before it calls ReachTheGame again. Server lines and
 * log entries add up over a whole test, so the counts after a restart cover both starts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "app/Application.h"
#include "app/HeadlessPlayer.h"
#include "battle/logic/director/CoreManager.h"
#include "battle/view/StatusManager.h"
#include "battle/view/customize/CustomCharacterView.h"
#include "framework/assets/DownloadManifest.h"
#include "framework/effects/EffectManager.h"
#include "framework/icons/IconManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Controller.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/LoadingManager.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/TutorialManager.h"
#include "framework/ui/OverlayMessageBox.h"
#include "model/battle/ConfigManager.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Text.h"
#include "server/clock/TimeManager.h"
#include "server/manager/ServerManager.h"
#include "tests/app/ProgramTest.h"
#include "tests/platform/net/NetWorldTest.h"
#include "tests/server/manager/DevServer.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/questprogress/QuestManager.h"
#include "ui/startup/CinematicIntroScene.h"
#include "ui/startup/LoadingScene.h"
#include "ui/startup/MainGameScene.h"
#include "ui/widgets/GameFlowSeams.h"

namespace Emberlode::Testing {
namespace {

using StartupRoadTest = ProgramTest;

using namespace std::chrono_literals;
using Global = Brennic::Game::Constant::Global;
using Brennic::Game::LoadingManager;
using Brennic::Game::MainGameScene;
using Screens = Brennic::Rpg::SceneManager::SceneManager;

// The plain start, with nothing set up beforehand. It fixes the order in which the servers are
// asked and what is in place afterwards; the other tests vary this road and check only their
// differences from it.
TEST_F(StartupRoadTest, AColdStartRunsTheWholeRoadIntoTheMainGame) {
    Boot();
    ASSERT_TRUE(ReachTheGame());
    EXPECT_THAT(LoadedScenes(), ::testing::IsSupersetOf({"s_overlay_menu", "s_mainGame", "s_idle_menu"}));
    EXPECT_THAT(LoadedScenes(), ::testing::Not(::testing::Contains("s_loading")));

    // Every server was asked in the order of the road. The mailbox's polling starts with the HUD and
    // runs on a clock of its own, apart from the road.
    std::vector<std::string> road =
        servers->Lines({"REQ portal", "REQ content GET /bundles/android/local/ResourceManifest.json",
                        "REQ content GET /documents", "RT connected", "REQ game", "RT login"});
    std::erase(road, "REQ game GET /user/mailbox");
    EXPECT_EQ(road, (std::vector<std::string>{
                        "REQ portal GET /version",
                        "REQ content GET /bundles/android/local/ResourceManifest.json",
                        "REQ content GET /documents/config.json",
                        "REQ content GET /documents/skills.json",
                        "REQ content GET /documents/texts.json",
                        "RT connected",
                        "REQ game POST /login",
                        "REQ game GET /user/refresh.time",
                        "REQ game GET /user/date.time.now",
                        "RT login u-1",
                    }));
    // The text stops at the folder, so one count takes in the requests for the bundles below
    // heroes/. The restart test expects the same 18 after two starts, which makes this number the
    // baseline for its cache check.
    EXPECT_EQ(servers->Count("REQ content GET /bundles/android/local/heroes/"), 18u);

    // What the road leaves in place.
    Engine::Preferences& preferences = world().preferences();
    EXPECT_EQ(preferences.GetInt(Global::PlayerPrefKeys::SkipLogin), 1);
    EXPECT_EQ(preferences.GetInt(Global::PlayerPrefKeys::LoginType), 3)
        << "the headless player plays as a guest";
    EXPECT_EQ(preferences.GetString("LoginUserId"), "u-1");
    EXPECT_EQ(LoadingManager::Instance()->TypeLoading, LoadingManager::LoadingType::StartGame);
    // An ASSERT, because the next line dereferences the document; an EXPECT would carry on into a
    // null pointer.
    ASSERT_NE(Brennic::Server::ServerManager::Instance()->SaveData, nullptr);
    const auto& save = *Brennic::Server::ServerManager::Instance()->SaveData;
    EXPECT_EQ(
        (std::vector<std::string>{save.mainCharacter.weaponInventoryId, save.mainCharacter.armorInventoryId,
                                  save.mainCharacter.headGearInventoryId}),
        (std::vector<std::string>{"EC_W0101-1", "EC_A0101-1", "EC_H0101-1"}))
        << "a new player wears a weapon, an armour and a headgear";
    EXPECT_NE(save.combatPower, 0);
    EXPECT_TRUE(Brennic::Ui::LocalizationManager::IsAvailable());
    EXPECT_NE(Brennic::Ui::IconManager::Instance(), nullptr);
    const auto* statuses = Brennic::Game::View::StatusEffect::StatusManager::Instance();
    ASSERT_NE(statuses, nullptr);
    // The list has to hold something before front() is called on it below.
    ASSERT_FALSE(statuses->CurrentStatus.empty());
    // Playing the first status's loop prefab is the probe for the pools: a non-null handle means
    // the effect manager could serve that prefab.
    EXPECT_NE(Brennic::External::Effect::EffectManager::Instance()->PlayWithHandle(
                  statuses->CurrentStatus.front().LoopPrefab, {}),
              nullptr)
        << "the loading road filled the status effects' pools";
    EXPECT_NE(Brennic::Game::Model::ConfigManager::Instance(), nullptr);
    EXPECT_NE(Screens::Instance(), nullptr);
    // Checked last, so that an error logged by the checks above, such as by playing the effect,
    // counts as well.
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
}

// Follows a logout forced by the server: box, tap, teardown, second login. It separates what has
// to be new afterwards (main scene, scene manager, document) from what has to survive (player,
// cached bundles, the day's refresh, preferences).
TEST_F(StartupRoadTest, AForcedDisconnectRestartsTheGameWhichLogsInAgain) {
    Boot();
    ASSERT_TRUE(ReachTheGame());
    // Told apart by their ids: a new object may take the freed block of the old one.
    const uint64_t first = MainGameScene::Instance()->GetInstanceID();
    const uint64_t firstScreens = Screens::Instance()->GetInstanceID();

    // A change to the document on the server is what the next login brings.
    EXPECT_EQ(servers->Control("player-set u-1 progress.currentLevel 7"),
              "OK player-set u-1 progress.currentLevel");
    EXPECT_EQ(servers->Control("force-disconnect 2"), "OK force-disconnect 2 to 1 client(s)");
    // The main game is still up when the command returns. Waiting for it to go first keeps the
    // following ReachTheGame from being satisfied by the game that is about to be torn down.
    ASSERT_TRUE(RunUntilReal([] { return !InTheGame(); }, 20s, "the restart"));
    ASSERT_TRUE(ReachTheGame());
    EXPECT_NE(MainGameScene::Instance()->GetInstanceID(), first);
    ASSERT_NE(Screens::Instance(), nullptr);
    EXPECT_NE(Screens::Instance()->GetInstanceID(), firstScreens)
        << "the restart made way for a new scene manager";
    EXPECT_TRUE(log().Contains(
        "player: taps the box \"Logged out\": \"You have been logged out. Please log in again.\""));
    EXPECT_TRUE(log().Contains("restart: tearing the game down"));
    // The server writes "new" for the login that creates the player and "known" for a later one,
    // so this pair shows that the restart came back as the same u-1 and did not make a second
    // player.
    EXPECT_EQ(servers->Lines({"LOGIN "}), (std::vector<std::string>{"LOGIN u-1 new", "LOGIN u-1 known"}));
    EXPECT_EQ(servers->Count("RT login u-1"), 2u);
    EXPECT_EQ(servers->Count("REQ portal"), 2u) << "the start screen runs the whole sequence again";
    EXPECT_EQ(servers->Count("REQ content GET /bundles/android/local/heroes/"), 18u)
        << "the bundles stay cached by their hash";
    // Still one request after two logins: the second start does not ask for the refresh again,
    // although it runs the rest of the sequence.
    EXPECT_EQ(servers->Count("REQ game GET /user/refresh.time"), 1u) << "the same server day";
    EXPECT_EQ(world().preferences().GetInt(Global::PlayerPrefKeys::SkipLogin), 1);
    // The value set on the server before the disconnect, read from the document of the second
    // login.
    EXPECT_EQ(Brennic::Server::ServerManager::Instance()->SaveData->progress.currentLevel, 7);
}

// A cached bundle that is another, well-formed file under the manifest's hash (a hash that names a
// version, not the bytes) fails the start once: the box says what failed, the bundle leaves the
// cache, and the rerun fetches it again and gets in.
TEST_F(StartupRoadTest, AWrongBundleInTheCacheIsFetchedAgainAfterTheFailureItCauses) {
    // The cache is prepared by hand before Boot, because the first start has to find the wrong
    // file already there.
    const std::filesystem::path bundles = std::filesystem::path(EMBERLODE_SOURCE_DIR) / "data" / "bundles";
    std::ifstream manifestFile(bundles / "ResourceManifest.json");
    const std::string manifest((std::istreambuf_iterator<char>(manifestFile)),
                               std::istreambuf_iterator<char>());
    const Brennic::AssetBundle::DownloadManifest read =
        Brennic::AssetBundle::DownloadManifest::Parse(manifest);
    // The hash comes from the parsed manifest and not from a constant, so the test keeps working
    // when the sample bundles are rebuilt and their hashes change.
    const auto* icons = read.BundleFiles.Find("icons");
    ASSERT_NE(icons, nullptr);
    const std::filesystem::path cached = dataPath() / "assetBundle" / "icons" / icons->Hash;
    // copy_file creates no folders, so the path down to the bundle's own folder has to exist
    // first.
    std::filesystem::create_directories(cached.parent_path());
    // The statusmanager bundle is stored under the hash of icons. It can be opened like a real
    // bundle, so the start fails later, when IconManager is looked up in it.
    std::filesystem::copy_file(bundles / "statusmanager", cached);

    Boot();
    ASSERT_TRUE(ReachTheGame());
    EXPECT_TRUE(
        log().Contains("player: taps the box \"Error\": \"the bundle resource \"IconManager\" is not "
                       "in its bundle; the bundle \"icons\" is downloaded again\""))
        << testing::PrintToString(log().Lines());
    // One download over two starts: the first start took the cached file without asking, and the
    // second asked because the entry was gone. A count of 0 would mean the wrong file was kept, 2
    // that the cache was not used at all.
    EXPECT_EQ(servers->Count("REQ content GET /bundles/android/local/icons"), 1u);
    EXPECT_EQ(servers->Count("REQ portal"), 2u) << "the start-up sequence ran twice";
}

// Covers the server's control commands from both sides: a well-formed reply is queued and used up
// by one request, and malformed commands are answered with ERR.
TEST_F(StartupRoadTest, AScriptedReplyStandsInForOneRequestAndBadCommandsAreRefused) {
    // Queued before Boot, so the first login of the start is the request that receives it. "1
    // waiting" is the length of the queue after this command.
    EXPECT_EQ(servers->Control(R"(reply POST /login 403 {"errorMessage": "The game server is busy"})"),
              "OK reply POST /login 403 (1 waiting)");
    // In order: a status out of range, a body that is an array, a body cut short, a player who
    // does not exist before the first login, and an unknown command.
    for (const char* bad : {"reply POST /login 99", "reply POST /login 200 [1]", "reply POST /login 200 {",
                            "player-set u-1 combatPower 1", "frobnicate"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(servers->Control(bad).starts_with("ERR ")) << "no player yet, or a malformed command";
    }
    Boot();
    ASSERT_TRUE(ReachTheGame());
    EXPECT_TRUE(log().Contains("loading: the road into the game failed: The game server is busy"));
    EXPECT_TRUE(log().Contains("player: taps the loading screen's failure \"The game server is busy\""))
        << "the headless player finds the loading screen of its scene";
    // The refused attempt leaves a SCRIPTED line and no LOGIN line, and the retry is still "new".
    // The scripted reply thus stood in for the whole request, and no player was made behind it.
    EXPECT_EQ(servers->Lines({"SCRIPTED ", "LOGIN "}),
              (std::vector<std::string>{"SCRIPTED POST /login", "LOGIN u-1 new"}));
    // The player exists by now, so these are refused for their own content: a path that goes on
    // below a number, a path through __proto__, and a value that is not JSON.
    for (const char* bad : {"player-set u-1 progress.currentLevel.deeper 1", "player-set u-1 __proto__.x 1",
                            "player-set u-1 combatPower not-json"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(servers->Control(bad).starts_with("ERR "));
    }
}

// Here the restart begins with a request of the game itself: the server no longer accepts its
// token and answers 401, where the disconnect test has the server close the connection.
TEST_F(StartupRoadTest, ARejectedTokenTakesTheRestartRoadIntoANewLogin) {
    Boot();
    ASSERT_TRUE(ReachTheGame());
    EXPECT_EQ(servers->Control("reject-tokens"), "OK reject-tokens (1 token(s))");

    // The task is kept and not awaited, because the test has to follow the restart that the
    // refused request sets off. Its outcome is checked at the end of the test.
    Engine::Task<std::string> asked = Brennic::Server::TimeManager::Instance()->RequestDateTimeNow();
    ASSERT_TRUE(RunUntilReal([] { return !InTheGame(); }, 20s, "the restart"));
    ASSERT_TRUE(ReachTheGame());
    EXPECT_EQ(servers->Count("401 GET /user/date.time.now"), 1u);
    EXPECT_TRUE(
        log().Contains("player: taps the box \"Alert\": \"You have been signed out. Please log in again.\""))
        << "the box shows the signed-out text";
    EXPECT_EQ(servers->Lines({"LOGIN "}), (std::vector<std::string>{"LOGIN u-1 new", "LOGIN u-1 known"}));
    EXPECT_EQ(LoadingManager::Instance()->TypeLoading, LoadingManager::LoadingType::StartGame)
        << "the start screen sets the kind of the error box's restart back";
    // The request made with the dead token must not stay pending across the restart: it has
    // completed by now, and with a text in its result.
    EXPECT_TRUE(asked.IsCompleted());
    EXPECT_FALSE(asked.Result().empty());
}

// Three runs of the road in one start: the login is refused, then the battle start throws, then
// both succeed. Afterwards the scene and its managers must exist once, not once per run.
TEST_F(StartupRoadTest, ALoadingFailureIsShownAndTheRerunMakesNothingTwice) {
    // The wrong password goes in through the settings hook, so it already applies to the first
    // login.
    Boot([](Brennic::Server::DeploymentSettings& settings) { settings.loginPassword = "none"; });
    int starts = 0;
    // Replaces the battle's start through the game's seam. The refused login ends the first run
    // before this is reached, so call 1 belongs to the second run and throws, and call 2 belongs
    // to the third and succeeds.
    Brennic::Game::GameFlowSeams::Current().initBattle = [&]() -> Engine::Task<void> {
        if (++starts == 1)
            throw std::runtime_error("the battle would not start");
        co_return;
    };

    // A refused login: the error box, then the failure under the loading art until the tap.
    ASSERT_TRUE(RunUntilReal([&] { return log().Contains("loading: the road into the game failed: "); }, 60s,
                             "the failed login"));
    auto* loading = world().FindObjectOfType<Brennic::Game::LoadingScene>();
    ASSERT_NE(loading, nullptr);
    // State 1 is the failure on display, waiting for a tap; the wait further down ends when the
    // state leaves 1.
    EXPECT_EQ(loading->errorShowState, 1);
    EXPECT_EQ(loading->errorMsgText->text, "The login password is wrong");
    EXPECT_TRUE(loading->continueButton->gameObject().activeSelf());
    // Called while the first road is still waiting for its tap. A second road beside it would
    // build things twice, so the call has to be turned away with a log line.
    loading->LoadToIdleGame();
    EXPECT_TRUE(log().Contains("loading: the road into the game is refused while a road runs"));
    // Corrected before the tap is awaited, because the tap sets off the rerun, which logs in with
    // whatever password is then in the settings.
    Brennic::Server::Deployment::Current().loginPassword = servers->Settings().loginPassword;
    ASSERT_TRUE(RunUntilReal([&] { return loading->errorShowState != 1; }, 10s, "the tap"));
    EXPECT_EQ(loading->errorMsgText->text, "");
    EXPECT_FALSE(loading->continueButton->gameObject().activeSelf());

    // Logged in, the battle fails once: the rerun logs in again and finds what the first run made.
    ASSERT_TRUE(ReachTheGame());
    // The refused run never got as far as the battle, so three runs make two starts.
    EXPECT_EQ(starts, 2);
    EXPECT_TRUE(log().Contains("failed: the battle would not start"));
    // Two lines for three attempts: the refused password made no player, the run whose battle
    // failed logged in as "new", and the last one as "known".
    EXPECT_EQ(servers->Lines({"LOGIN "}), (std::vector<std::string>{"LOGIN u-1 new", "LOGIN u-1 known"}));
    const std::vector<std::string> scenes = LoadedScenes();
    // Two of the runs got past the login, so a rerun that loaded the scene again would give 2
    // here, and the object counts below would rise with it.
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "s_mainGame"), 1);
    EXPECT_EQ(world().FindObjectsOfType<MainGameScene>().size(), 1u);
    EXPECT_EQ(world().FindObjectsOfType<Brennic::Ui::MainMenu::OverlayMenu>().size(), 1u);
    EXPECT_EQ(world().FindObjectsOfType<Brennic::Game::Logic::CoreManager>().size(), 1u);
    EXPECT_EQ(world().FindObjectsOfType<Screens>().size(), 1u);
}

// The battle of a built main game fails to start (the server's formation names a hero card the
// player does not own): the rerun logs in again, and the battle director, built with the document
// of the failed run, starts from the new login's document.
TEST_F(StartupRoadTest, ABattleThatFailedToStartStartsFromTheDocumentOfTheRerunsLogin) {
    Boot();
    ASSERT_TRUE(ReachTheGame());
    Brennic::Server::ServerManager& server = *Brennic::Server::ServerManager::Instance();
    // A copy, because the document it comes from is replaced by the restart's login, and this
    // formation is sent back to the server later.
    const std::vector<std::string> formation = server.SaveData->formation.formationHeroes;
    ASSERT_EQ(formation.size(), 5u);
    ASSERT_FALSE(formation[1].empty()) << "a new player has a hero beside the main character";
    // Builds the JSON array for player-set. The text starts as "[", so its size is 1 only for the
    // first place, which gets no comma: the places a and b become ["a","b"].
    auto setFormation = [&](const std::vector<std::string>& places) {
        std::string json = "[";
        for (const std::string& place : places)
            json += (json.size() > 1 ? ",\"" : "\"") + place + "\"";
        return servers->Control("player-set u-1 formation.formationHeroes " + json + "]");
    };
    std::vector<std::string> unowned = formation;
    // Place 1 is the hero beside the main character, checked above to be filled. The list keeps
    // its five places, so the unknown card is the only thing wrong with it.
    unowned[1] = "no-such-card";
    ASSERT_EQ(setFormation(unowned), "OK player-set u-1 formation.formationHeroes");

    // The restart's login brings that formation; the main game is built and its battle fails.
    ASSERT_EQ(servers->Control("force-disconnect 2"), "OK force-disconnect 2 to 1 client(s)");
    // Declared outside the wait because it is used after it, and looked up afresh on each poll
    // because the restart replaces the loading screen while the wait is running.
    Brennic::Game::LoadingScene* loading = nullptr;
    ASSERT_TRUE(RunUntilReal(
        [&] {
            loading = world().FindObjectOfType<Brennic::Game::LoadingScene>();
            return loading && loading->errorShowState == 1;
        },
        60s, "the failed battle start"));
    EXPECT_NE(loading->errorMsgText->text.find("\"no-such-card\" is not in the player's inventory"),
              std::string::npos)
        << loading->errorMsgText->text;
    ASSERT_NE(Brennic::Game::Logic::CoreManager::Instance(), nullptr);
    // Taken while the failure is on display. The director already exists at this point, and
    // comparing ids later shows whether the rerun kept it.
    const uint64_t built = Brennic::Game::Logic::CoreManager::Instance()->GetInstanceID();

    // The rerun's login brings the formation back and the battle starts with it.
    ASSERT_EQ(setFormation(formation), "OK player-set u-1 formation.formationHeroes");
    ASSERT_TRUE(ReachTheGame());
    // The first start, the restart whose battle failed, and the rerun after the tap.
    EXPECT_EQ(servers->Lines({"LOGIN "}),
              (std::vector<std::string>{"LOGIN u-1 new", "LOGIN u-1 known", "LOGIN u-1 known"}));
    auto* director = Brennic::Game::Logic::CoreManager::Instance();
    ASSERT_NE(director, nullptr);
    EXPECT_EQ(director->GetInstanceID(), built) << "the rerun starts the director it built";
    // Compares addresses, not contents: the director must point at the document held now, not at
    // the one it was built with.
    EXPECT_EQ(director->GetBattleData().SaveData, server.SaveData.get());
    // Two characters from a formation of five places, so the remaining places put nobody on the
    // field.
    EXPECT_EQ(director->GetListCharacterByTeamId(Brennic::Game::Define::IdTeam::Player).size(), 2u)
        << "the main character and the hero beside it";
    ASSERT_TRUE(RunUntilReal([&] { return director->IsSequenceRunning(); }, 20s, "the idle fight"));
}

// Walks through the intro and the character creation as a new player does, and checks that the
// main game scene waits for them and that the choices reach the server's document.
TEST_F(StartupRoadTest, ANewPlayerSeesTheIntroAndCreatesTheMainCharacterBeforeTheGameLoads) {
    // Given before Boot, because the player it concerns is created by the first login.
    ASSERT_EQ(servers->Control("new-player-intro 0"), "OK new-player-intro 0");
    Boot();

    // A registered screen may be built and still hidden, so being active in the hierarchy is what
    // counts as open. Before the scene manager exists the answer is false, which lets the wait
    // start early.
    auto opened = [](std::string_view key) {
        const Screens* screens = Screens::Instance();
        const auto* screen = screens ? screens->RegisteredController(key) : nullptr;
        return screen && screen->gameObject().activeInHierarchy();
    };
    ASSERT_TRUE(RunUntilReal([&] { return opened(Global::SceneName::CinematicIntro); }, 60s, "the intro"));
    // The loading screen's own tutorial object, at the part the save holds.
    ASSERT_NE(TutorialManager::Instance(), nullptr);
    TutorialManager& tutorial = *TutorialManager::Instance();
    EXPECT_EQ(tutorial.tutorialPart, 1);
    EXPECT_EQ(tutorial.activeFeature, "intro");
    auto* loading = world().FindObjectOfType<Brennic::Game::LoadingScene>();
    ASSERT_NE(loading, nullptr);
    // The loading screen is still there but out of the way: invisible, and letting taps through to
    // the intro on top of it.
    EXPECT_EQ(loading->mainCanvasGroup->alpha, 0);
    EXPECT_FALSE(loading->mainCanvasGroup->blocksRaycasts);
    auto* intro = dynamic_cast<Brennic::Ui::MainMenu::CinematicIntroScene*>(
        Screens::Instance()->RegisteredController(Global::SceneName::CinematicIntro));
    RunFrames(5);
    ASSERT_TRUE(Engine::UI::Tap(intro->skipButton->gameObject()));

    // The creation screen, as a player goes through it: the greeting ends, a name, Next, a class, Next.
    auto creation = [] {
        Engine::GameObject* root = Engine::World::Current().Find("s_character_customize", true);
        return root ? root->GetComponent<CustomCharacterView>() : nullptr;
    };
    ASSERT_TRUE(
        RunUntilReal([&] { return creation() && creation()->isInitialized; }, 10s, "the creation screen"));
    // Frames have to pass before the next check means anything: a game that failed to wait would
    // use them to load its main scene.
    RunFrames(30);
    EXPECT_EQ(world().GetSceneByName(Global::SceneName::MainGame), nullptr)
        << "the game waits for the creation";
    EXPECT_EQ(loading->mainCanvasGroup->alpha, 0);
    // The welcome part's messages, tapped through; the greeting's end shows the creation screen.
    for (int step = 0; step < 5; ++step) {
        // A few frames between taps give the next message time to come up. The step number in the
        // failure text tells which of the five was not tappable.
        RunFrames(3);
        ASSERT_TRUE(Engine::UI::Tap(*FindByPath("TutorialManager/MainCanvas/MessageBox/Box"))) << step;
    }
    RunFrames(1);
    EXPECT_FALSE(tutorial.IsActive());
    FindByPath("s_character_customize/Canvas/Customize/Name")
        ->GetComponent<Engine::UI::InputField>()
        ->SetText("Arden");
    ASSERT_TRUE(Engine::UI::Tap(*FindByPath("s_character_customize/Canvas/Next")));
    ASSERT_TRUE(Engine::UI::Tap(*FindByPath("s_character_customize/Canvas/ChooseClass/Ranger")));
    ASSERT_TRUE(Engine::UI::Tap(*FindByPath("s_character_customize/Canvas/Next")));

    ASSERT_TRUE(RunUntilReal([&] { return world().GetSceneByName(Global::SceneName::MainGame) != nullptr; },
                             10s, "the main game scene"));
    // More than half and not exactly 1, because the fade may already have begun by the frame in
    // which the scene is seen.
    EXPECT_GT(loading->mainCanvasGroup->alpha, 0.5f) << "shown again before its fade";
    EXPECT_TRUE(loading->mainCanvasGroup->blocksRaycasts);
    ASSERT_TRUE(ReachTheGame());
    // The line lists weapon, armour and headgear, and the weapon is compared with the game's own
    // document below, so server and client are checked against each other.
    EXPECT_EQ(servers->Lines({"CUSTOMIZED "}),
              std::vector<std::string>{"CUSTOMIZED u-1 EC_W0201-1 EC_A0301-1 EC_H0201-1"})
        << "the game server keeps the ranger's pieces";
    const auto& hero = Brennic::Server::ServerManager::Instance()->SaveData->mainCharacter;
    EXPECT_EQ(hero.nickName, "Arden");
    EXPECT_EQ(hero.weaponInventoryId, "EC_W0201-1");
    EXPECT_EQ(tutorial.tutorialPart, 2);
    // The save is a request of its own that may still be under way when the game is reached, hence
    // the wait before the document is read.
    ASSERT_TRUE(
        RunUntilReal([&] { return servers->Count("REQ game POST /user/set.completed.tutorial") == 1; }, 10s,
                     "the tutorial's save"));
    EXPECT_EQ(Brennic::Server::ServerManager::Instance()->SaveData->tutorial.features.at("intro"), 2);
}

// Starts with the intro at part 6, so the game is reached without the creation screen. It then
// checks the quests against the document and sends tutorial saves straight to the server.
TEST_F(StartupRoadTest, ANewPlayersQuestsFollowTheGameAndTheTutorialSavesReachTheLocalServer) {
    ASSERT_EQ(servers->Control("new-player-intro 6"), "OK new-player-intro 6");
    Boot();
    ASSERT_TRUE(ReachTheGame());
    Brennic::Server::ServerManager& server = *Brennic::Server::ServerManager::Instance();
    EXPECT_EQ(TutorialManager::Instance()->tutorialPart, 6) << "started from the save";

    // Built when the loading screen placed the campaign, from the new player's quest entries.
    Brennic::Game::Quest::QuestManager* quests = Brennic::Game::Quest::QuestManager::Existing();
    ASSERT_NE(quests, nullptr);
    // Measured against the configuration and not a fixed number: one quest in the model and one
    // progress entry in the save for each configured daily quest.
    EXPECT_EQ(quests->DailyQuestModel().QuestList.size(), server.DataConfigs->DailyQuestConfig.size());
    EXPECT_EQ(server.SaveData->quest.dailyQuest.progress.size(), server.DataConfigs->DailyQuestConfig.size());
    EXPECT_EQ(server.SaveData->quest.campaignQuest.size(), 5u);
    // Raising the account level to 4 must reach the campaign quest without a further call, so the
    // quest follows the account and is not read once at the start.
    server.UpdateLevelAccount(4, 0);
    using Brennic::Server::Enum::CampaignQuestType;
    EXPECT_EQ(quests->CampaignQuest(CampaignQuestType::ReachPlayerLevel).AcquiredNumber, 4);

    // The intro's completion grants the triggered offer once; a refused feature says why.
    auto save = [&](int part, const char* feature) {
        Brennic::Server::RequestModel::SetCompletedTutorialRequest request;
        request.part = part;
        request.feature = feature;
        Engine::Task<Brennic::Server::ResponseModel::SetCompletedTutorialResponse> sent =
            server.SetCompletedTutorial(request);
        return Await(sent);
    };
    const auto done = save(7, "intro");
    EXPECT_EQ(done.errorMessage, "");
    ASSERT_EQ(done.listTriggerOffer.size(), 1u);
    EXPECT_EQ(done.listTriggerOffer[0].id, "offer_tutorial");
    EXPECT_GT(done.listTriggerOffer[0].endTime, 0);
    // Completing the intro again, or saving the earlier part 3 after it, leaves the list at one
    // offer; a second grant would make it 2.
    EXPECT_EQ(save(7, "intro").listTriggerOffer.size(), 1u) << "once";
    EXPECT_EQ(save(3, "intro").listTriggerOffer.size(), 1u);
    // The refusal comes back as text in the response, not as an exception, so the caller has to
    // look at errorMessage.
    EXPECT_NE(save(1, "noSuchFeature").errorMessage, "");
}

}  // namespace
}  // namespace Emberlode::Testing
