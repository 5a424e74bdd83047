/*
 * Runs the fight screens, from the lobby to the result popup, and the in-battle HUD against a
 * small set of configuration rows. The fixture writes the stage, tower and unlock rows and the
 * player's formations, and each test opens a screen through the manager or builds the HUD and then
 * feeds it battle data directly. Time is counted in frames, thirty to a second at normal speed, so
 * the frame counts below stand for durations. The tests share the fixture's row order and its
 * progress at stage 1001, so a change there can shift several of them.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/logic/director/BattleScreenData.h"
#include "battle/logic/fighter/CharacterModel.h"
#include "battle/logic/ground/Actions.h"
#include "battle/view/CharacterView.h"
#include "battle/view/StatusManager.h"
#include "battle/view/camera/MainCamera.h"
#include "framework/profile/GameServices.h"
#include "framework/ui/ScreenParts.h"
#include "model/battle/AreaManager.h"
#include "platform/media/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "server/rules/Utilities.h"
#include "tests/support/Texts.h"
#include "tests/ui/battle/BattleWidgetTest.h"
#include "ui/battle/CharacterBar.h"
#include "ui/battle/FightResources.h"
#include "ui/battle/FormationEditor.h"
#include "ui/battle/InGameMenu.h"
#include "ui/battle/PlayerViewInfo.h"
#include "ui/battle/PopupCombatReport.h"
#include "ui/battle/PopupPause.h"
#include "ui/battle/PopupResultBattleBoss.h"
#include "ui/battle/PopupTeamBuff.h"
#include "ui/battle/SceneBossBattle.h"
#include "ui/battle/SceneLobbyBattle.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/widgets/InventoryItem.h"

namespace Brennic::Ui::InGame::Testing {
namespace {

using Game::Define::BattleState;
using Game::Define::IdTeam;
using Rpg::Utils::Utilities;

// The battle widgets' world with the fight screens, a campaign stage 1001 (three enemy places), the
// tower floors human-12 and machine-1, a battle time of 90 s, the unlock rows "camp" (stage 1002)
// and "battleSpeedx2" (1001), the campaign formation main00 + HC_1, a Human tower record at floor
// 12 and the local settings.
class FightTest : public BattleWidgetTest {
protected:
    // GoogleTest builds a new fixture for each test, so the rows are added again every time. They
    // build on the base fixture, whose GameplayConfig must already hold a row for front() to be
    // valid.
    FightTest() {
        RegisterFightScenes(world());
        auto& config = const_cast<Server::ConfigAll&>(*server().DataConfigs);
        Server::ConfigModel::WorldMapConfig stage;
        stage.id = 1001;
        // Semicolons separate the enemy places and an empty part is an empty place. This list
        // fills the first and third of three places, which the lobby's five cards show as 10100.
        stage.listFollowerIdBoss = "CH01-3-2-1;;LH01-5-4-1";
        config.WorldMapConfig.push_back(stage);
        config.TowerConfig.push_back({"human-12", "CH01-9-3-1;CH01-9-3-1;;;LH01-9-3-1", ""});
        config.TowerConfig.push_back({"machine-1", "EM01-1-1-1", ""});
        config.GameplayConfig.front().battleTime = 90;
        config.UnlockConfig.push_back({"camp", 1002});
        // Must stay the last unlock row: the speed test changes it through back() and removes it
        // with pop_back().
        config.UnlockConfig.push_back({"battleSpeedx2", 1001});
        // Runs after the rows are in place; the tests that edit a table later call it again after
        // the edit.
        config.PrepareData();
        // Progress stands at stage 1-1, which meets the requirement of battleSpeedx2 (1001) but
        // not that of camp (1002).
        Game::Logic::AreaManager::Instance().SetNextAreaStage(1001);
        Server::SaveModel::User& user = *server().SaveData;
        user.formation.formationHeroes = {"main00", "HC_1", "", "", ""};
        // The number is the floor to fight next, not the last one cleared: 12 leads to the row
        // human-12.
        user.tower.towerInfos["human"] = {12, {"main00", "", "", "", ""}};
        Brennic::Testing::AddTexts(texts, {{"STRING_STAGE", "Stage"},
                                           {"STRING_FLOORS", "Floor"},
                                           {"STRING_RETRY", "Retry"},
                                           {"STRING_NEXT_STAGE", "Next"},
                                           {"STRING_DAMAGE_DEAL", "Damage"},
                                           {"CHARACTER_BM01", "Iron golem"},
                                           {"STRING_SKILL_TYPE_LIFESTEAL", "Life steal"},
                                           {"STRING_SKILL_TYPE_BOUNCE", "Bounce"},
                                           {"STRING_STATUS_Stun", "Stunned"}});
        GameServices::Init();
        // Several tests change the game speed or stop it, so each one starts again from normal
        // speed.
        Utilities::SetTimeScaleGamePlay(1);
    }

    // Returns the controller registered under the key, whether or not it is on top. The cast is
    // not checked, so T must be the class of that screen and the screen must have been opened
    // before.
    template <class T>
    T& Opened(const char* key) {
        return *dynamic_cast<T*>(manager().RegisteredController(key));
    }
    // Runs the opening to its end and returns the lobby even when it refused the fight, so a test
    // can read isReady in both cases.
    SceneLobbyBattle& OpenLobby(BattleState state, const std::string& idStage) {
        auto data = std::make_shared<Game::Logic::LobbyBattleData>();
        data->StateBattle = state;
        data->IdStage = idStage;
        Run(manager().AsyncView("s_lobbyBattle", true, data, true));
        return Opened<SceneLobbyBattle>("s_lobbyBattle");
    }
    // The enemy cards as shown (1) or hidden (0).
    static std::string Shown(const std::vector<Engine::Ref<CharacterCardViewItem>>& cards) {
        std::string out;
        for (const auto& card : cards)
            out += card->gameObject().activeSelf() ? '1' : '0';
        return out;
    }
    // Lists the hero cards on offer. Cards that the race filter hides remain in the dictionary, so
    // the active state decides.
    static std::vector<std::string> Pool(const SceneLobbyBattle& lobby) {
        std::vector<std::string> out;
        for (const auto& [genId, card] : lobby.editor->dictCharacterCard)
            if (card->gameObject().activeSelf())
                out.push_back(genId);
        return out;
    }
    // The battle camera rig the HUD and the bars project through.
    void MakeRig() {
        Engine::GameObject& rig = world().CreateObject("Rig");
        auto& camera = rig.AddComponent<Game::View::MainCamera>();
        camera.currentCamera =
            &world().CreateObject("Battle", &rig.transform()).AddComponent<Engine::Camera>();
        camera.uICamera = &world().CreateObject("UI", &rig.transform()).AddComponent<Engine::Camera>();
    }
    // A fighter view in front of the cameras.
    Game::View::CharacterView& MakeFighter(const std::string& name) {
        Engine::GameObject& fighter = world().CreateObject(name);
        fighter.transform().SetPosition(Engine::Vector3(0, 0, 10));
        return fighter.AddComponent<Game::View::CharacterView>();
    }
    // The rig comes first because the HUD projects through its cameras. BuildInGameMenu has to run
    // before Current() can find the menu, and InitAllData makes it ready for the calls of the
    // tests.
    InGameMenu& MakeHud() {
        MakeRig();
        BuildInGameMenu(world().CreateObject("MainGameScene"));
        InGameMenu& hud = *InGameMenu::Current();
        hud.InitAllData();
        return hud;
    }
    static float Fill(const Engine::Ref<Engine::UI::Image>& image) { return image->fillAmount(); }
};

// --- Lobby ------------------------------------------------------------------------------------------

TEST_F(FightTest, TheLobbySetsUpEachKindOfFight) {
    struct Case {
        BattleState state;
        std::string idStage;
        std::string title;
        std::string enemies;
        std::string cp;  // "" when any figure will do
    };
    // The enemy strings follow from the rows: human-12 fills places 1, 2 and 5, and a dungeon
    // shows its single boss on the fourth card with its power masked. The two spellings of human
    // must lead to the same tower.
    const std::vector<Case> cases = {
        {BattleState::BossLoop, "1001", "Stage 1-1", "10100", ""},
        {BattleState::Dungeon, "BM01", "Iron golem", "00010", "??????"},
        {BattleState::Tower, "human", "Floor 12", "11001", ""},
        {BattleState::Tower, "Human", "Floor 12", "11001", ""},
    };
    for (const Case& c : cases) {
        SceneLobbyBattle& lobby = OpenLobby(c.state, c.idStage);
        EXPECT_TRUE(lobby.isReady) << c.idStage;
        EXPECT_EQ(lobby.txtTitle->text, c.title);
        EXPECT_EQ(Shown(lobby.listEnemyItems), c.enemies) << c.idStage;
        if (!c.cp.empty()) {
            EXPECT_EQ(lobby.txtEnemyCp->text, c.cp);
        }
        // Each round reuses the same lobby, so it is closed before the next kind of fight opens
        // it.
        manager().Close();
        RunFrames(1);
    }
    EXPECT_TRUE(log().Contains("the enemy list of stage 1001 has 3 places; the missing ones stay empty"));
}

TEST_F(FightTest, ARaceTowerOffersOnlyItsRaceAndLocksTheOtherToggles) {
    SceneLobbyBattle& human = OpenLobby(BattleState::Tower, "Human");
    EXPECT_EQ(Pool(human), std::vector<std::string>{"HC_1"}) << "CH01 is the only Human hero";
    std::string toggles;
    for (const auto& toggle : human.editor->listToggles)
        toggles += std::string(toggle->isOn() ? "on" : "off") + (toggle->interactable ? "+" : "-") + " ";
    // Each entry gives on or off, then + when the toggle can be pressed and - when it is locked.
    // Only the second toggle, the Human one, is on and usable.
    EXPECT_EQ(toggles, "off- on+ off- off- off- off- ");
    manager().Close();
    RunFrames(1);

    // A tower the player never fought starts at floor 1 with a copy of the campaign formation.
    SceneLobbyBattle& machine = OpenLobby(BattleState::Tower, "machine");
    ASSERT_TRUE(machine.isReady);
    EXPECT_EQ(machine.editor->model.ToList(), (std::vector<std::string>{"main00", "HC_1", "", "", ""}));
    EXPECT_EQ(Pool(machine), std::vector<std::string>{}) << "no Machine hero is owned";
    // The Machine toggle is the fourth, index 3, and the only one left usable in that tower.
    for (const auto& toggle : machine.editor->listToggles)
        EXPECT_EQ(toggle->interactable, toggle == machine.editor->listToggles[3]);
}

TEST_F(FightTest, ALobbyWithoutItsOwnFormationOffersTheCampaignsAndSavesNothingOnTheWayBack) {
    // HC_404 is in the formation but not in the inventory, so the third slot of the lobby's copy
    // comes out empty while the other heroes keep their places.
    server().SaveData->formation.formationHeroes = {"main00", "HC_1", "HC_404", "", ""};
    SceneLobbyBattle& lobby = OpenLobby(BattleState::Dungeon, "BM01");
    ASSERT_TRUE(lobby.copiedFormation.has_value());
    EXPECT_EQ(lobby.editor->model.ToList(), (std::vector<std::string>{"main00", "HC_1", "", "", ""}));
    EXPECT_FALSE(lobby.listEnemyItems.empty());
    EXPECT_TRUE(log().Contains("HC_404")) << "a card the inventory lacks leaves its slot empty";
    // Leaves by the lobby's own way back, which is where a changed formation would be saved.
    Run(lobby.BackFlow());
    EXPECT_FALSE(server().SaveData->dungeon.formations.contains("BM01")) << "an untouched copy is not saved";
    EXPECT_NE(manager().Top(), &lobby);
}

TEST_F(FightTest, ALobbyTheDocumentsCannotServeIsRefusedWithANotice) {
    server().SaveData->tower.towerInfos["human"].floors = 13;  // every floor cleared
    struct Case {
        BattleState state;
        std::string idStage;
        std::string message;
    };
    // Each row fails at a different lookup: a tower past its last floor, a stage number, a boss id
    // and a race that do not exist. Only the finished tower has a message of its own.
    for (const Case& c : std::vector<Case>{{BattleState::Tower, "human", "STRING_TOWER_NO_FLOOR"},
                                           {BattleState::BossLoop, "999", "STRING_ERROR_REFRESH"},
                                           {BattleState::Dungeon, "XX", "STRING_ERROR_REFRESH"},
                                           {BattleState::Tower, "Dragon", "STRING_ERROR_REFRESH"}}) {
        SceneLobbyBattle& lobby = OpenLobby(c.state, c.idStage);
        EXPECT_FALSE(lobby.isReady) << c.idStage;
        // The lobby closes itself and the message opens over the next frames, so the stack is read
        // after them.
        RunFrames(3);
        ASSERT_NE(manager().Top(), nullptr);
        EXPECT_EQ(manager().Top()->SceneName(), "s_popupMessage") << c.idStage;
        EXPECT_EQ(StackKeys(), std::vector<std::string>{"s_popupMessage"}) << "the lobby closed";
        manager().Close();
        RunFrames(1);
    }
    EXPECT_TRUE(log().Contains("the tower has no floor \"human-13\" to fight"));
}

// --- Boss-battle screen ----------------------------------------------------------------------------

TEST_F(FightTest, TheBattleScreenLabelsEachKindAndLendsSixCards) {
    // Opened without data: the labels come from InitData, which each kind of fight calls with its
    // own numbers.
    Run(manager().AsyncView("s_battleBoss", true, nullptr, true));
    SceneBossBattle& screen = Opened<SceneBossBattle>("s_battleBoss");
    EXPECT_FALSE(screen.groupButton->activeSelf()) << "hidden until the fight starts";
    screen.InitData({}, {}, BattleState::Tower, 1500, 999, 7);
    EXPECT_TRUE(screen.groupButton->activeSelf());
    EXPECT_EQ(screen.txtInfoStage->text, "Floor 7");
    EXPECT_EQ(screen.txtEnemyCp->text, "999");
    // The last argument is read according to the kind of fight. A tower takes it as the floor,
    // while a boss stage splits it into area and stage, so 2005 gives 2-5.
    screen.InitData({}, {}, BattleState::BossLoop, 1, 2, 2005);
    EXPECT_EQ(screen.txtInfoStage->text, "Stage 2-5");
    screen.InitData({}, {}, BattleState::IdleLoop, 1, 2, 3001);
    EXPECT_EQ(screen.txtInfoStage->text, "Stage 2-5") << "an idle call leaves the label";
    screen.InitData({}, {}, BattleState::Dungeon, 1, 2, 0);
    // A dungeon has no stage number and hides the enemy's power, so both texts disappear instead
    // of keeping the values of the call before.
    EXPECT_FALSE(screen.txtEnemyCp->gameObject().activeSelf());
    EXPECT_FALSE(screen.txtInfoStage->gameObject().activeSelf());

    // The same screen seen through the interface that the battle view uses, which hands out the
    // hero cards one by one.
    Game::View::ISceneBossBattle* seat = Game::View::ISceneBossBattle::Instance();
    ASSERT_NE(seat, nullptr);
    for (int i = 0; i < 6; ++i)
        EXPECT_NE(seat->InitPlayerView(), nullptr) << i;
    EXPECT_EQ(seat->InitPlayerView(), nullptr) << "a seventh hero gets no card";
    for (const auto& card : screen.listPlayerView)
        EXPECT_EQ(card->gameObject().name(), "Using");
    // A hero without a card must not start the cinematic, since the black cover would then stay
    // over the fight.
    seat->StartCinematicSkill("Player_nobody");
    EXPECT_FALSE(screen.imgBlack->gameObject().activeSelf());
    EXPECT_TRUE(log().Contains("no hero card for \"Player_nobody\""));
}

TEST_F(FightTest, TheCountdownRunsOnScaledFixedStepsAndStandsAtZero) {
    Run(manager().AsyncView("s_battleBoss", true, nullptr, true));
    SceneBossBattle& screen = Opened<SceneBossBattle>("s_battleBoss");
    for (const float speed : {1.0f, 2.0f}) {
        Utilities::SetTimeScaleGamePlay(speed);
        screen.InitData({}, {}, BattleState::BossLoop, 1, 1, 1001);
        RunFrames(1);
        // 90 s would read 01:30. After one step slightly less is left and the display drops the
        // fraction, hence 01:29.
        EXPECT_EQ(screen.txtTimer->text, "01:29") << "written after the first step";
        int frames = 1;
        // The limit of 5000 frames lies well above the 2700 needed, so a clock that never ends
        // fails the checks instead of hanging the test.
        while (screen.isStartCountdown && frames < 5000) {
            RunFrames(1);
            ++frames;
        }
        EXPECT_EQ(screen.txtTimer->text, "00:00");
        // 90 s at 30 frames a second are 2700 frames, and at double speed 1350. Two frames of
        // tolerance absorb the rounding of the summed steps.
        EXPECT_NEAR(frames, 2700 / speed, 2) << speed;
    }
    // A time scale of 0 is how the game pauses: frames still run but the clock gets nothing from
    // them, so it keeps exactly its 90 s.
    Utilities::SetTimeScaleGamePlay(0);
    screen.InitData({}, {}, BattleState::BossLoop, 1, 1, 1001);
    RunFrames(30);
    EXPECT_TRUE(screen.isStartCountdown);
    EXPECT_DOUBLE_EQ(screen.currentTimeInSeconds, 90) << "paused, the clock stands";
}

TEST_F(FightTest, TheSpeedToggleNeedsItsUnlockAndIsSaved) {
    Run(manager().AsyncView("s_battleBoss", true, nullptr, true));
    SceneBossBattle& screen = Opened<SceneBossBattle>("s_battleBoss");
    // Called directly in place of a tap. The flag in the profile data, the button's text and the
    // world's time scale have to change together.
    screen.ListenerClickBtnSpeed();
    EXPECT_TRUE(GameServices::ProfileData()->IsDoubleSpeed);
    EXPECT_EQ(screen.txtBtnX2->text, "x2");
    EXPECT_FLOAT_EQ(world().time().timeScale, 2);
    screen.ListenerClickBtnSpeed();
    EXPECT_FALSE(GameServices::ProfileData()->IsDoubleSpeed);
    EXPECT_FLOAT_EQ(world().time().timeScale, 1);

    auto& config = const_cast<Server::ConfigAll&>(*server().DataConfigs);
    // 2001 lies beyond the current stage 1001, so the toggle is locked. The flag is false from the
    // press before, and a press that got through would turn it to true.
    config.UnlockConfig.back().require = 2001;
    config.PrepareData();
    screen.ListenerClickBtnSpeed();
    EXPECT_FALSE(GameServices::ProfileData()->IsDoubleSpeed) << "locked before stage 2-1";
    config.UnlockConfig.pop_back();
    config.PrepareData();
    screen.ListenerClickBtnSpeed();
    EXPECT_FALSE(GameServices::ProfileData()->IsDoubleSpeed);
    EXPECT_TRUE(log().Contains("no \"battleSpeedx2\" unlock row; the speed stays"));
}

TEST_F(FightTest, TheBackKeyPausesTheFightExceptDuringTheBossAppearance) {
    // The screen asks the battle camera for its state when back is pressed, so the rig has to
    // exist in this test.
    MakeRig();
    Run(manager().AsyncView("s_battleBoss", true, nullptr, true));
    SceneBossBattle& screen = Opened<SceneBossBattle>("s_battleBoss");
    screen.InitData({}, {}, BattleState::BossLoop, 1, 1, 1001);
    // While the boss appears the key is ignored: the battle screen stays on top after three
    // frames, and no pause is left waiting to open afterwards.
    Game::View::MainCamera::Instane()->currentState = Game::View::MainCamera::CameraState::CinematicBoss;
    PressBack();
    RunFrames(3);
    EXPECT_EQ(manager().Top(), &screen);
    Game::View::MainCamera::Instane()->currentState = Game::View::MainCamera::CameraState::Normal;
    PressBack();
    RunFrames(3);
    ASSERT_NE(manager().Top(), nullptr);
    EXPECT_EQ(manager().Top()->SceneName(), "s_pause");
    EXPECT_FLOAT_EQ(world().time().timeScale, 0);
}

// --- Pause ------------------------------------------------------------------------------------------

TEST_F(FightTest, ThePauseStopsTimeAndGivesTheSavedSpeedBack) {
    // Each round pairs a speed with a kind of fight, so one loop covers both the return to speed 1
    // or 2 and the regroup button that a dungeon lacks.
    for (const bool doubleSpeed : {false, true}) {
        GameServices::ProfileData()->IsDoubleSpeed = doubleSpeed;
        // The saved flag and the running speed are set to agree, as they do in a fight. The pause
        // then stops time, and Continue must bring this speed back.
        Utilities::SetTimeScaleGamePlay(doubleSpeed ? 2.0f : 1.0f);
        auto data = std::make_shared<PopupPause::PopupPauseData>();
        data->StateBattle = doubleSpeed ? BattleState::Dungeon : BattleState::BossLoop;
        Run(manager().Popup("s_pause", data));
        PopupPause& pause = Opened<PopupPause>("s_pause");
        EXPECT_FLOAT_EQ(world().time().timeScale, 0);
        EXPECT_EQ(pause.btnRegroup->gameObject().activeSelf(), !doubleSpeed) << "no regroup in a dungeon";
        ASSERT_TRUE(Engine::UI::Tap(pause.btnContinue->gameObject()));
        RunFrames(1);
        EXPECT_FLOAT_EQ(world().time().timeScale, doubleSpeed ? 2.0f : 1.0f);
    }

    // Opened with another record it is not shown and leaves the speed alone.
    Run(manager().Popup("s_pause", std::make_shared<Rpg::SceneManager::Data>()));
    RunFrames(2);
    EXPECT_NE(manager().Top(), manager().RegisteredController("s_pause"));
    // The last round ran at double speed, so 2 is the speed that must remain.
    EXPECT_FLOAT_EQ(world().time().timeScale, 2);
    EXPECT_TRUE(log().Contains("PopupPause: opened without a PopupPauseData"));
}

// --- Result and report ---------------------------------------------------------------------------------

TEST_F(FightTest, TheResultShowsEachKindOfEndAndAnswersTheDirector) {
    auto lost = std::make_shared<PopupResultBattleBoss::PopupResultData>();
    lost->Title = "Stage 1-1";
    auto lastWon = std::make_shared<PopupResultBattleBoss::PopupResultData>();
    lastWon->IsPlayerWin = true;
    lastWon->DictReward = {{"CUR1", 300}, {"CUR2", 5}};
    lastWon->HaveNextStage = false;
    auto dungeon = std::make_shared<PopupResultBattleBoss::PopupResultDungeonData>();
    dungeon->DamageDeal = 12345;
    dungeon->TargetDamage = 50000;
    struct Case {
        // Held by its base class, since the popup takes any screen data and finds out itself
        // whether it is a campaign or a dungeon result.
        std::shared_ptr<Rpg::SceneManager::Data> data;
        bool victory, advice, next;
        std::string label, line;
        int cells;
    };
    // A lost fight offers a retry and advice. The win has no next stage, so its button is hidden
    // although its label still reads Next. A dungeon counts as a victory and shows damage against
    // target, 12345 of 50000 as 12K/50K.
    const std::vector<Case> cases = {
        {lost, false, true, true, "Retry", "Stage 1-1", 0},
        {lastWon, true, false, false, "Next", "", 2},
        {dungeon, true, false, false, "Retry", "Damage: 12K/50K", 0},
    };
    for (const Case& c : cases) {
        // The task ends when the popup closes, so it is kept while the widgets are checked and run
        // to its end only after the back key.
        auto answer = manager().PopupWithReturnedData("s_resultBattleBoss", c.data);
        RunFrames(2);
        auto& popup = Opened<PopupResultBattleBoss>("s_resultBattleBoss");
        EXPECT_EQ(popup.victoryGroup->activeSelf(), c.victory) << c.line;
        EXPECT_EQ(popup.defeatGroup->activeSelf(), !c.victory);
        EXPECT_EQ(popup.adviceGroup->activeSelf(), c.advice);
        EXPECT_EQ(popup.btnNextStage->gameObject().activeSelf(), c.next);
        EXPECT_EQ(popup.txtBtnNextStage->text, c.label);
        EXPECT_EQ(popup.txtDamageDeal->text, c.line);
        // Only active cells count, because the popup is opened again for each row and keeps its
        // cells: the two rewards of the second row must not show in the third.
        int cells = 0;
        for (const auto& cell : popup.listInventoryItems)
            cells += cell->gameObject().activeSelf() ? 1 : 0;
        EXPECT_EQ(cells, c.cells);
        // These two suggestions depend on the camp unlock at stage 1002, and the fixture stands at
        // 1001. The star upgrade has no such condition here.
        EXPECT_FALSE(popup.btnSuggestGacha->interactable) << "before camp";
        EXPECT_FALSE(popup.btnSuggestRoaster->interactable);
        EXPECT_TRUE(popup.btnSuggestStarUpgrade->interactable);
        PressBack();
        EXPECT_EQ(Run(std::move(answer))->Result, 0) << "the back key closes";
    }

    // Each button's code; data of another kind answers 0 and shows nothing of the last fight.
    const std::vector<std::pair<Engine::Ref<Engine::UI::Button> PopupResultBattleBoss::*, int>> buttons = {
        {&PopupResultBattleBoss::btnNextStage, 1}, {&PopupResultBattleBoss::btnSuggestStarUpgrade, 4}};
    // Pointers to members let one loop press different buttons. The popup is opened anew for each,
    // since a press closes it and its code becomes the answer.
    for (const auto& [button, code] : buttons) {
        auto answer = manager().PopupWithReturnedData("s_resultBattleBoss", lost);
        RunFrames(2);
        auto& popup = Opened<PopupResultBattleBoss>("s_resultBattleBoss");
        ASSERT_TRUE(Engine::UI::Tap((popup.*button)->gameObject()));
        EXPECT_EQ(Run(std::move(answer))->Result, code);
    }
    // The combat report opens over the popup, whose choice is still to come.
    {
        auto pending = manager().PopupWithReturnedData("s_resultBattleBoss", lost);
        RunFrames(2);
        auto& popup = Opened<PopupResultBattleBoss>("s_resultBattleBoss");
        ASSERT_TRUE(Engine::UI::Tap(popup.btnStat->gameObject()));
        RunFrames(2);
        ASSERT_NE(manager().Top(), nullptr);
        EXPECT_EQ(manager().Top()->SceneName(), "s_combatReport");
        EXPECT_EQ(Opened<PopupCombatReport>("s_combatReport").txtStage->text, "Stage 1-1");
        manager().Close();
        RunFrames(2);
        // -1 stands for no choice yet. Opening the report must neither set a result nor end the
        // task, and the close button then gives 0.
        EXPECT_EQ(popup.returnedData->Result, -1);
        EXPECT_FALSE(pending.IsCompleted());
        ASSERT_TRUE(Engine::UI::Tap(popup.btnClose->gameObject()));
        EXPECT_EQ(Run(std::move(pending))->Result, 0);
    }
    auto answer =
        manager().PopupWithReturnedData("s_resultBattleBoss", std::make_shared<Rpg::SceneManager::Data>());
    EXPECT_EQ(Run(std::move(answer))->Result, 0);
    auto& popup = Opened<PopupResultBattleBoss>("s_resultBattleBoss");
    // Both records are checked because the popup held a fight's result when it was last open, and
    // none of it may remain.
    EXPECT_EQ(popup.resultData, nullptr);
    EXPECT_EQ(popup.resultDungeonData, nullptr);
    EXPECT_TRUE(log().Contains("opened without a fight's result; it answers 0"));
}

TEST_F(FightTest, TheReportBarsAreRelativeToTheBestOfBothTeamsAndShowFiveRowsAPanel) {
    PopupCombatReport::PopupCombatReportData report;
    // Builds one fighter's line in the order damage dealt, healing, damage taken.
    const auto row = [](int64_t deal, int64_t heal, int64_t taken, const char* id) {
        CharacterCombatReport::Data data;
        data.CharModel.IdInConfig = id;
        data.Report = {deal, heal, taken};
        return data;
    };
    report.ListReportPlayer = {row(100, 0, 50, "CH01"), row(0, 0, 0, "CH01")};
    report.ListReportEnemy = {row(400, 0, 200, "LH01")};
    // The best value is taken over both teams for each column. Damage of 100 and 400 gives 0.25
    // and 1, and taken damage of 50 and 200 gives 0.25. Healing has a best of 0, where the share
    // must be 0 and not the result of a division by zero.
    PopupCombatReport::SetPercents(report);
    EXPECT_FLOAT_EQ(report.ListReportPlayer[0].PercentDamageDeal, 0.25f);
    EXPECT_FLOAT_EQ(report.ListReportEnemy[0].PercentDamageDeal, 1);
    EXPECT_FLOAT_EQ(report.ListReportPlayer[0].PercentDamageTaken, 0.25f);
    for (const auto* list : {&report.ListReportPlayer, &report.ListReportEnemy})
        for (const auto& entry : *list)
            EXPECT_EQ(entry.PercentHpHeal, 0) << "nobody healed";

    auto many = std::make_shared<PopupCombatReport::PopupCombatReportData>(report);
    // Seven fighters are two more than the panel has rows. The surplus is left out and logged, and
    // the five rows still fill from the front.
    many->ListReportPlayer.assign(7, row(10, 0, 0, "CH01"));
    many->TotalPlayerCp = 12345;
    Run(manager().Popup("s_combatReport", many));
    auto& popup = Opened<PopupCombatReport>("s_combatReport");
    int shown = 0;
    for (const auto& entry : popup.panelReportPlayer->rows)
        shown += entry->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 5);
    EXPECT_EQ(popup.panelReportPlayer->txtTotalCp->text, "12K");
    EXPECT_EQ(popup.panelReportPlayer->rows[0]->txtTotalDamageDeal->text, "10");
    EXPECT_TRUE(log().Contains("7 fighters for 5 rows"));
}

// --- In-battle HUD, bars and cards ------------------------------------------------------------------------

TEST_F(FightTest, FloatingNumbersRoundUpAndMarkCriticalHitsOnEnemiesOnly) {
    InGameMenu& hud = MakeHud();
    Game::View::CharacterView& fighter = MakeFighter("Enemy_CH01");
    struct Case {
        IdTeam team;
        float amount;
        bool crit;
        std::string text;
    };
    // A critical hit on the player's side shows the bare number but still takes the larger font.
    // 12.2 rounds up to 13, so a hit never looks smaller than it was.
    for (const Case& c : std::vector<Case>{{IdTeam::Enemy, 250, true, "Crit! \n250"},
                                           {IdTeam::Player, 250, true, "250"},
                                           {IdTeam::Enemy, 12.2f, false, "13"}}) {
        Game::Model::ActionTakeDamage hit("Enemy_CH01");
        hit.DamageTake = c.amount;
        hit.IsCrit = c.crit;
        hit.TeamId = c.team;
        hud.OnHpLost(hit, fighter);
        // Each team has its own pool of labels, and the search below picks the active label by its
        // text because its position in the pool is not fixed.
        auto& pool = c.team == IdTeam::Player ? hud.listHpLostPlayer : hud.listHpLostEnemy;
        HpLost* shown = nullptr;
        for (const auto& label : pool)
            if (label->gameObject().activeSelf() && label->tmpMeshProValue->text == c.text)
                shown = label.Get();
        ASSERT_NE(shown, nullptr) << c.text;
        const HpLostConfig& look = c.team == IdTeam::Player ? hud.hpLostConfigPlayer : hud.hpLostConfigEnemy;
        EXPECT_EQ(shown->tmpMeshProValue->fontSize, c.crit ? look.FontSizeCritical : look.FontSize);
    }
    Game::Model::ActionHealHP heal("Enemy_CH01");
    // Rounding up also keeps a tiny heal visible, as +1 and not +0.
    heal.HealIncrease = 0.4f;
    hud.OnHealHp(heal, fighter);
    EXPECT_EQ(hud.listHpHeal[0]->tmpMeshProValue->text, "+1");

    for (int i = 0; i < 11; ++i) {
        Game::Model::ActionTakeDamage hit("Enemy_CH01");
        hit.TeamId = IdTeam::Enemy;
        hud.OnHpLost(hit, fighter);
    }
    // No frame has run since the first hit, so the two enemy hits of the table are still on
    // screen. With these eleven they need 13 labels at once.
    EXPECT_EQ(hud.listHpLostEnemy.size(), 13u) << "the pool grows on demand";
    // 40 frames are about 1.3 s, longer than the one second a number stays.
    RunFrames(40);
    for (const auto& label : hud.listHpLostEnemy)
        EXPECT_FALSE(label->gameObject().activeSelf()) << "each number goes after its second";
    EXPECT_EQ(hud.listHpLostEnemy.size(), 13u) << "and stays in the pool";
}

TEST_F(FightTest, AFightersStatusTextsQueueApartAndAKilledOneMovesItsQueueOn) {
    InGameMenu& hud = MakeHud();
    Game::View::CharacterView& first = MakeFighter("Player_A");
    Game::View::CharacterView& second = MakeFighter("Player_B");
    // Each fighter gets a queue of its own here, before any status text is shown for it; FindQueue
    // is dereferenced without a check below.
    hud.InitStatusTextQueueBlock(first);
    hud.InitStatusTextQueueBlock(second);
    const auto shownTexts = [&] {
        int shown = 0;
        for (const auto& label : hud.listStatusAdd)
            shown += label->gameObject().activeSelf() ? 1 : 0;
        return shown;
    };
    using Type = Game::Define::InstanceSkillType;
    // The first text starts at once and the other two wait. The second fighter's text does not
    // wait behind them, and the DealDamage call adds nothing to its queue.
    for (int i = 0; i < 3; ++i)
        hud.ShowStatusText(Type::LifeSteal, first);
    hud.ShowStatusText(Type::Bounce, second);
    hud.ShowStatusText(Type::DealDamage, second);  // not a type that shows a text
    EXPECT_EQ(shownTexts(), 2) << "one text of each fighter at once";
    EXPECT_EQ(hud.FindQueue(first)->Waiting(), 2u);
    EXPECT_EQ(hud.FindQueue(second)->Waiting(), 0u);
    // Seven frames are about 0.23 s, so the first fighter's second text has started. Fourteen
    // frames are about 0.47 s, enough for the third. Earlier texts are still visible, so the count
    // rises to 3 and then 4.
    RunFrames(7);  // past 0.2 s
    EXPECT_EQ(shownTexts(), 3);
    RunFrames(7);  // past 0.4 s
    EXPECT_EQ(shownTexts(), 4);
    EXPECT_EQ(hud.listStatusAdd[0]->tmpMeshProValue->text, "Life steal");

    // Animations killed before their 0.2 s: the queue goes on instead of stalling.
    RunFrames(40);
    // After 40 frames the old texts are over, so of these two one plays and one waits.
    for (int i = 0; i < 2; ++i)
        hud.ShowStatusText(Type::LifeSteal, first);
    // A killed animation does not finish normally. The queue must treat it like a finished one, or
    // the waiting text would never start.
    Engine::Tweens::Kill(hud);
    RunFrames(2);
    EXPECT_EQ(hud.FindQueue(first)->Waiting(), 0u);
    hud.InitStatusTextQueueBlock(first);
    EXPECT_FALSE(hud.FindQueue(first)->IsPlaying()) << "a re-spawn empties the queue";
}

TEST_F(FightTest, BarFillsFollowDamageAndHealInOrder) {
    InGameMenu& hud = MakeHud();
    Game::View::CharacterView& player = MakeFighter("Player_CH01");
    // The argument chooses between an ordinary bar (false) and the boss bar (true). The HUD
    // returns a more general type, so the cast gets at the widgets.
    auto* bar = dynamic_cast<CharacterBar*>(hud.InitCharacterBar(false));
    ASSERT_NE(bar, nullptr);
    bar->InitData(player, "");
    EXPECT_EQ(bar->idTeam, IdTeam::Player);
    EXPECT_EQ(bar->imgCurrentHp->color, Engine::Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(bar->imgCurrentHpFake->color.a, 0.5f);

    Game::Model::ActionTakeDamage hit("Player_CH01");
    // Despite its name the value is the share of health left after the hit: 0.5 fills half the
    // bar.
    hit.HealPercent = 0.5f;
    bar->OnTakeDamage(hit);
    // Two frames are too short for the first drop to end by itself. The next hit therefore has to
    // complete it, which puts the fill at exactly 0.5 before the move to 0.2 begins.
    RunFrames(2);
    hit.HealPercent = 0.2f;
    bar->OnTakeDamage(hit);
    EXPECT_FLOAT_EQ(Fill(bar->imgCurrentHp), 0.5f) << "the first drop completed before the second";
    RunFrames(20);
    EXPECT_FLOAT_EQ(Fill(bar->imgCurrentHp), 0.2f);
    EXPECT_FLOAT_EQ(Fill(bar->imgCurrentHpFake), 0.2f) << "the trailing fill follows";

    Game::Model::ActionHealHP heal("Player_CH01");
    heal.HealPercent = 0.6f;
    bar->OnHealHP(heal);
    RunFrames(2);
    heal.HealPercent = 0.9f;
    bar->OnHealHP(heal);
    // For a heal the roles are swapped: the pale fill rises first and the real one follows, so the
    // completed first step shows in the pale fill.
    EXPECT_FLOAT_EQ(Fill(bar->imgCurrentHpFake), 0.6f) << "the first rise completed before the second";
    RunFrames(20);
    EXPECT_FLOAT_EQ(Fill(bar->imgCurrentHp), 0.9f);
    EXPECT_FLOAT_EQ(Fill(bar->imgCurrentHpFake), 0.9f);

    auto* boss = dynamic_cast<CharacterBar*>(hud.InitCharacterBar(true));
    ASSERT_NE(boss, nullptr);
    boss->InitData(MakeFighter("Enemy_BM01"), "BM01");
    EXPECT_TRUE(boss->IsMainBoss);
    EXPECT_EQ(boss->txtNameBoss->text, "Iron golem");
    // The dungeon boss's text takes plain numbers, current over maximum, instead of the share used
    // by the animated fills.
    boss->UpdateDungeonBossBar(30, 100);
    EXPECT_EQ(boss->txtHpBoss->text, "30/100");
}

TEST_F(FightTest, StatusesShowIconsStacksAndTextsAsTheRegistrySays) {
    InGameMenu& hud = MakeHud();
    // The registry reads its entries when it wakes, as a template builds it.
    const auto sprite = [](const char* name) { return Screen::NamedSprite(name); };
    Engine::Instantiate(Engine::MakeTemplate("StatusManager", [&](Engine::GameObject& root) {
        root.AddComponent<Game::View::StatusEffect::StatusManager>().CurrentStatus = {
            {.Id = "Stun", .IconData = sprite("IconStun"), .IsNegative = true, .ShowText = true},
            {.Id = "Haste", .IconData = sprite("IconHaste"), .ShowText = false}};
    }));
    Game::View::CharacterView& fighter = MakeFighter("Enemy_CH01");
    auto& bar = *dynamic_cast<CharacterBar*>(hud.InitCharacterBar(false));
    bar.InitData(fighter, "");
    // Gives null when the bar shows no icon for the status, so check the result before using it.
    const auto icon = [&](const char* id) -> Engine::UI::Image* {
        const auto found = bar.statusIconActive.find(id);
        return found == bar.statusIconActive.end() ? nullptr : found->second.Get();
    };
    // Joins the stack text with its material, or says hidden when there is no label or it is
    // switched off. The icon itself must exist, as it is dereferenced at once.
    const auto label = [&](const char* id) -> std::string {
        Engine::Transform& at = icon(id)->transform();
        if (at.childCount() == 0 || !at.GetChild(0)->gameObject().activeSelf())
            return "hidden";
        return at.GetChild(0)->gameObject().GetComponent<Engine::UI::Text>()->text + " " +
               at.GetChild(0)->gameObject().GetComponent<ImageMaterial>()->material;
    };
    bar.AddStatus("Stun", 1);
    ASSERT_NE(icon("Stun"), nullptr);
    EXPECT_EQ(icon("Stun")->sprite, "IconStun");
    EXPECT_EQ(label("Stun"), "hidden");
    // The number appears only from two stacks on. Going 1, 3, 1 shows that the label is both
    // created when needed and hidden again.
    bar.AddStatus("Stun", 3);
    EXPECT_EQ(label("Stun"), "3 StackNegative");
    bar.AddStatus("Stun", 1);
    EXPECT_EQ(label("Stun"), "hidden") << "the icon stays, its count goes";
    EXPECT_TRUE(icon("Stun")->gameObject().activeSelf());
    bar.AddStatus("Unknown", 2);
    EXPECT_EQ(icon("Unknown"), nullptr) << "a status without an icon shows none";
    // Kept because the status loses its entry on removal. The same pointer must come back for
    // Haste, which shows that the icon was reused and not built anew.
    Engine::UI::Image* stun = icon("Stun");
    bar.RemoveStatus("Stun");
    EXPECT_FALSE(stun->gameObject().activeSelf());
    bar.AddStatus("Haste", 0);
    EXPECT_EQ(icon("Haste"), stun) << "a hidden icon is used again";

    hud.InitStatusTextQueueBlock(fighter);
    hud.ShowStatusText("Haste", 2, fighter);
    EXPECT_FALSE(hud.FindQueue(fighter)->IsPlaying()) << "its registry entry shows no name";
    // A stack of 1 adds x1 to the name and a stack of 0 adds nothing, which tells the two texts
    // apart below.
    hud.ShowStatusText("Stun", 1, fighter);
    hud.ShowStatusText("Stun", 0, fighter);
    // Seven frames pass the 0.2 s gap, so the second text has joined the first on screen.
    RunFrames(7);
    std::vector<std::string> texts;
    for (const auto& shown : hud.listStatusAdd)
        if (shown->gameObject().activeSelf())
            texts.push_back(shown->tmpMeshProValue->text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Stunnedx1", "Stunned"}))
        << "the stack follows the name directly";
    // Stun is marked as negative in the registry, so its text takes the colour set for negative
    // statuses.
    EXPECT_EQ(hud.listStatusAdd[0]->tmpMeshProValue->color.r, hud.statusTextConfigStatusNegative.Color.r);
}

TEST_F(FightTest, AHeroCardShowsStarsAndSkillStatesAndSharesOneSpinner) {
    MakeHud();
    Run(manager().AsyncView("s_battleBoss", true, nullptr, true));
    SceneBossBattle& screen = Opened<SceneBossBattle>("s_battleBoss");
    PlayerViewInfo& card = *screen.InitPlayerView();
    PlayerViewInfo& other = *screen.InitPlayerView();
    Game::Model::CharacterModel model;
    model.IdInGame = "Player_CH01";
    model.IdInConfig = "CH01";
    // Beyond five stars the count starts again in pink: 7 stars are shown as 7 - 5 = 2 pink ones,
    // while 5 stay five yellow ones. Going from 7 down to 5 also shows that a reused card changes
    // its colour back.
    for (const auto& [star, pink, shown] :
         std::vector<std::tuple<int, bool, int>>{{7, true, 2}, {5, false, 5}}) {
        model.Star = star;
        card.InitData(model);
        int lit = 0;
        for (const auto& image : card.starImages) {
            // Counts the active images, but the sprite is checked on the hidden ones too, since
            // the whole row is recoloured.
            lit += image->gameObject().activeSelf() ? 1 : 0;
            EXPECT_EQ(image->sprite, pink ? "StarPink" : "StarYellow");
        }
        EXPECT_EQ(lit, shown) << star;
    }

    using State = PlayerViewInfo::StateAnimButton;
    // A half-filled skill has no effect on its button, and a full one makes it ready.
    card.UpdateCooldownSkill(0.5f, false);
    EXPECT_EQ(card.StateAnim(), State::None);
    card.UpdateCooldownSkill(1, true);
    EXPECT_EQ(card.StateAnim(), State::Ready);
    EXPECT_TRUE(card.ButtonSkill()->interactable);
    card.ActiveSkill();
    // The skill's charge falls right after the cast. The bar follows to 0.3, but the cast effect
    // must not be replaced before its time is over.
    card.UpdateCooldownSkill(0.3f, true);
    EXPECT_EQ(card.StateAnim(), State::Active) << "a cast holds for 2 s";
    EXPECT_FLOAT_EQ(card.manaBar->fillAmount(), 0.3f);
    EXPECT_FALSE(card.ButtonSkill()->interactable);
    // 61 frames are just over the 2 s of the cast at 30 frames a second.
    RunFrames(61);
    EXPECT_EQ(card.StateAnim(), State::None);
    card.UpdateCooldownSkill(1, true);
    EXPECT_EQ(card.StateAnim(), State::Ready);
    card.DisableSkillWhenPlayerDie();
    EXPECT_EQ(card.StateAnim(), State::Die);
    EXPECT_FLOAT_EQ(card.manaBar->fillAmount(), 0);
    EXPECT_EQ(card.imgAvatar->gameObject().GetComponent<ImageMaterial>()->material, "UI_Greyscale");
    // Binding a card again must undo the look of a fallen hero, since the same card can be given
    // to another fighter.
    card.InitData(model);
    EXPECT_EQ(card.imgAvatar->gameObject().GetComponent<ImageMaterial>()->material, "") << "bound again";

    // Both cards spin on unscaled time while auto is on; the last one off pauses the spinner.
    model.SlotIndex = 1;
    other.InitData(model);
    card.ShowButtonSkill();
    other.ShowButtonSkill();
    // With the game paused only unscaled time moves on, so an angle that still changes proves
    // which clock the spinner uses.
    Utilities::SetTimeScaleGamePlay(0);
    RunFrames(5);
    // Reads the turn of the auto button's first child, the part that spins.
    const auto angle = [](PlayerViewInfo& view) {
        return view.BtnAuto()->transform().GetChild(0)->localEulerAngles().z;
    };
    EXPECT_NE(angle(card), 0) << "turning while the game is paused";
    // Switching one card off resets its own angle but must leave the shared spinner running for
    // the other. Only the second switch, further down, stops it for good.
    card.HideButtonSkill();
    RunFrames(5);
    EXPECT_NE(angle(other), 0);
    EXPECT_EQ(angle(card), 0);
    other.HideButtonSkill();
    EXPECT_EQ(angle(other), 0);
}

}  // namespace
}  // namespace Brennic::Ui::InGame::Testing
