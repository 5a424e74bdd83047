/*
 * Plays fights through the booted program's screens and checks at each stop what the screens, the
 * save data and the servers' request log say. The fixture's helpers form a chain: OpenLobby yields
 * the lobby, StartFight takes it to a running battle, and the tests then wait for the result popup
 * or the pause and find their way back. Screens are looked up by key, and waits have time limits,
 * since screens open and fights advance over many frames. Where a fight may end either way, the
 * checks branch on its outcome.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/director/BattleScreenData.h"
#include "battle/logic/director/CoreManager.h"
#include "framework/profile/GameServices.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/NumberFormatter.h"
#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "tests/app/ProgramTest.h"
#include "ui/battle/CharacterBar.h"
#include "ui/battle/InGameMenu.h"
#include "ui/battle/PlayerViewInfo.h"
#include "ui/battle/PopupPause.h"
#include "ui/battle/PopupResultBattleBoss.h"
#include "ui/battle/SceneBossBattle.h"
#include "ui/battle/SceneLobbyBattle.h"
#include "ui/herowidgets/CharacterCardViewItem.h"

#include "ui/menus/DungeonScene.h"
#include "ui/widgets/InventoryItem.h"

namespace Emberlode::Testing {
namespace {

using namespace Brennic::Ui::InGame;
using Brennic::Game::Define::BattleState;
using Director = Brennic::Game::Logic::CoreManager;
using Screens = Brennic::Rpg::SceneManager::SceneManager;

// The program in the main game against the local servers, taken through a boss fight.
class FightRoadTest : public ProgramTest {
protected:
    // Yields the screen registered under the key only if it has the expected type, is active in
    // the hierarchy and does not have IsClosePopup set. Null therefore stands both for a screen
    // that is not there yet and for one that is gone again, which lets the waits use it in both
    // directions.
    template <class T>
    static T* Shown(const char* key) {
        auto* screen = dynamic_cast<T*>(Screens::Instance()->RegisteredController(key));
        return screen && screen->gameObject().activeInHierarchy() && !screen->IsClosePopup ? screen : nullptr;
    }
    // Lists the names from the bottom of the stack to the top: a lobby opened over the battle
    // screen comes second.
    static std::vector<std::string> StackKeys() {
        std::vector<std::string> keys;
        for (auto* screen : Screens::Instance()->Stack())
            keys.push_back(screen->SceneName());
        return keys;
    }
    // The lobby of the next campaign stage, opened by tapping the HUD's battle tab again; or the lobby
    // of a dungeon or tower fight, as their screens open it.
    SceneLobbyBattle* OpenLobby(BattleState state = BattleState::BossLoop, std::string idStage = {}) {
        if (state == BattleState::BossLoop) {
            EXPECT_TRUE(Engine::UI::Tap(*FindByPath("s_overlay_menu/Canvas/Bottom/Tabs/Battle")));
        } else {
            // Only this path uses idStage; for BossLoop the tap on the tab decides which lobby
            // opens.
            auto data = std::make_shared<Brennic::Game::Logic::LobbyBattleData>();
            data->StateBattle = state;
            data->IdStage = std::move(idStage);
            Engine::Forget(Screens::Instance()->AsyncView("s_lobbyBattle", true, data, true));
        }
        // The checks in this helper are EXPECT because gtest's ASSERT returns without a value,
        // which a function with a result cannot do. A lobby that does not appear in time comes
        // back as null, for the caller to assert on.
        EXPECT_TRUE(RunUntilReal([&] { return Shown<SceneLobbyBattle>("s_lobbyBattle") != nullptr; }, 10s,
                                 "the lobby"));
        return Shown<SceneLobbyBattle>("s_lobbyBattle");
    }
    // Taps the lobby's battle button; the battle screen once the boss fight runs on it.
    SceneBossBattle* StartFight(SceneLobbyBattle& lobby, BattleState state = BattleState::BossLoop) {
        EXPECT_TRUE(Engine::UI::Tap(lobby.btnBattle->gameObject()));
        const bool running = RunUntilReal(
            [&] {
                // The order matters: the battle screen's instance is read only after Shown has
                // found the screen. A visible screen is not enough by itself, as the director must
                // also have reached the requested state and the screen must have started its
                // countdown and shown its buttons.
                return Shown<SceneBossBattle>("s_battleBoss") &&
                       Director::Instance()->StateBattle() == state &&
                       SceneBossBattle::Instance()->isStartCountdown &&
                       SceneBossBattle::Instance()->groupButton->activeInHierarchy();
            },
            20s, "the boss fight on the battle screen");
        return running ? SceneBossBattle::Instance() : nullptr;
    }
    // Asks for the running sequence as well as the state, so a director that has switched to
    // IdleLoop but is not yet playing does not end the wait.
    bool BackInTheIdleFight() {
        return RunUntilReal(
            [&] {
                return Director::Instance()->StateBattle() == BattleState::IdleLoop &&
                       Director::Instance()->IsSequenceRunning();
            },
            20s, "the idle fight again");
    }
    // Moves the dungeon's next reset to a day from now, on the server and in the client's copy (a
    // test running over midnight would otherwise have its report taken as the day's reset), and the
    // campaign far enough on the server for the dungeon and the towers to unlock.
    void DungeonDayAhead() {
        // As area x 1000 + stage, 2001 is area 2, stage 1. The server's answer repeats the command
        // without the value.
        ASSERT_EQ(servers->Control("player-set u-1 lb.currentAreaStage 2001"),
                  "OK player-set u-1 lb.currentAreaStage");
        // One day is 24 x 3600 x 1000 = 86,400,000 ms, multiplied in 64 bits. The sum is computed
        // once, so the server and the client's copy get the same instant.
        const int64_t tomorrow = Engine::DateTime::UtcNowUnixMilliseconds() + int64_t{24} * 3600 * 1000;
        ASSERT_EQ(servers->Control("player-set u-1 dungeon.timeNextReset " + std::to_string(tomorrow)),
                  "OK player-set u-1 dungeon.timeNextReset");
        Brennic::Server::ServerManager::Instance()->SaveData->dungeon.timeNextReset = tomorrow;
    }
    // Counts the pool entries in use. Empty references are passed over, and activeSelf looks at
    // the entry's own switch, whatever the state of its parents.
    template <class T>
    static int Active(const std::vector<Engine::Ref<T>>& pool) {
        return static_cast<int>(std::count_if(pool.begin(), pool.end(), [](const auto& entry) {
            return entry && entry->gameObject().activeSelf();
        }));
    }
};

// Either side may win this fight. The test reads the outcome from the director and then holds the
// popup, the request log and the inventory to the matching branch.
TEST_F(FightRoadTest, ABossFightRunsFromTheLobbyThroughTheResultBackToTheIdleFight) {
    Boot();
    ASSERT_TRUE(ReachTheGame());
    InGameMenu* hud = InGameMenu::Current();
    ASSERT_NE(hud, nullptr) << "the in-battle HUD is part of the main game";
    Director* director = Director::Instance();
    ASSERT_NE(director, nullptr);

    // The idle fight shows its bars and floating numbers.
    ASSERT_TRUE(
        RunUntilReal([&] { return Active(hud->listHpLostEnemy) > 0; }, 30s, "a number over an enemy"));
    const int lent =
        static_cast<int>(std::count_if(hud->listCharacterBar.begin(), hud->listCharacterBar.end(),
                                       [](const auto& bar) { return bar && !bar->IsFree; }));
    // A lower bound only: each hero needs a bar, and further bars in use do no harm to the check.
    EXPECT_GE(lent, static_cast<int>(
                        director->GetListCharacterByTeamId(Brennic::Game::Define::IdTeam::Player).size()));

    // The lobby, from the battle tab.
    SceneLobbyBattle* lobby = OpenLobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_NE(lobby->txtTitle->text.find("1-1"), std::string::npos) << lobby->txtTitle->text;
    EXPECT_TRUE(lobby->isReady);

    // A copy, not a reference, because a won fight changes the live inventory and the gains below
    // are worked out as after minus before.
    const auto before = Brennic::Server::ServerManager::Instance()->SaveData->inventory.items;
    SceneBossBattle* screen = StartFight(*lobby);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(StackKeys(), std::vector<std::string>{"s_battleBoss"}) << "the lobby closed";
    const auto players = director->GetListCharacterByTeamId(Brennic::Game::Define::IdTeam::Player);
    // Cards whose object is not named "Using" are passed over, so this counts the cards that stand
    // for a hero and must come out equal to the team's size.
    int bound = 0;
    for (const auto& card : screen->listPlayerView) {
        if (card->gameObject().name() != "Using")
            continue;
        ++bound;
        EXPECT_TRUE(card->PlayerId().starts_with("Player_")) << card->PlayerId();
    }
    EXPECT_EQ(bound, static_cast<int>(players.size())) << "one card per hero";
    EXPECT_NE(screen->txtInfoStage->text.find("1-1"), std::string::npos);

    ASSERT_TRUE(RunUntilReal([&] { return Shown<PopupResultBattleBoss>("s_resultBattleBoss") != nullptr; },
                             120s, "the result popup"));
    PopupResultBattleBoss& result = *Shown<PopupResultBattleBoss>("s_resultBattleBoss");
    const bool won = director->LastBattleOutcome().isPlayerWin;
    EXPECT_EQ(result.victoryGroup->activeSelf(), won);
    EXPECT_EQ(result.defeatGroup->activeSelf(), !won);
    EXPECT_NE(result.txtDamageDeal->text.find("1-1"), std::string::npos) << result.txtDamageDeal->text;
    // Still -1 here, as the popup is open and the test has not tapped one of its buttons yet.
    EXPECT_EQ(result.returnedData->Result, -1);
    if (won) {
        EXPECT_EQ(servers->Count("REQ game POST /user/end.boss.battle"), 1u);
        const auto& after = Brennic::Server::ServerManager::Instance()->SaveData->inventory.items;
        int cells = 0;
        for (const auto& cell : result.listInventoryItems) {
            // Inactive cells are not on screen. CUR3 is left out of both the comparison and the
            // count, so the final check needs at least one other item.
            if (!cell->gameObject().activeSelf() || cell->currentId == "CUR3")
                continue;
            ++cells;
            // An item that was not owned before counts from 0. With 5 before and 12 after, the
            // cell must show 7; with no entry before and 12 after, it must show 12. An item shown
            // but absent from the inventory makes at() throw.
            const auto old = before.find(cell->currentId);
            const int gained = after.at(cell->currentId) - (old != before.end() ? old->second : 0);
            EXPECT_EQ(cell->txtStack->text, Brennic::Ui::NumberFormatter::NumberFormat(gained))
                << cell->currentId;
        }
        EXPECT_GT(cells, 0) << "the server's reward is shown";
    } else {
        EXPECT_EQ(servers->Count("REQ game POST /user/end.boss.battle"), 0u)
            << "a lost fight is not reported";
        EXPECT_TRUE(result.adviceGroup->activeSelf());
    }

    // Closing leads back to the idle fight.
    ASSERT_TRUE(Engine::UI::Tap(result.btnClose->gameObject()));
    ASSERT_TRUE(RunUntilReal(
        [&] { return director->StateBattle() == BattleState::IdleLoop && director->IsSequenceRunning(); },
        20s, "the idle fight again"));
    // The idle fight runs with no screen on the stack, so both the popup and the battle screen
    // under it must have gone.
    EXPECT_TRUE(StackKeys().empty()) << ::testing::PrintToString(StackKeys());
    EXPECT_EQ(Shown<SceneBossBattle>("s_battleBoss"), nullptr);
    // An error logged along the way fails the test even when the screens looked right.
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
}

// Leaves by three ways in one session: back from the lobby, regroup from the pause, and escape
// from the pause. Each part starts from what the one before left behind, so a screen that failed
// to close would show up in the next stack check.
TEST_F(FightRoadTest, APausedBossFightRegroupsInTheLobbyOrEscapesToTheIdleFightAtNormalSpeed) {
    Boot();
    ASSERT_TRUE(ReachTheGame());
    // Back from a lobby the battle tab opened: only the lobby closes, the idle fight goes on.
    SceneLobbyBattle* lobby = OpenLobby();
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(Engine::UI::Tap(lobby->btnBack->gameObject()));
    ASSERT_TRUE(RunUntilReal([&] { return StackKeys().empty(); }, 5s, "the lobby closed"));
    EXPECT_EQ(Director::Instance()->StateBattle(), BattleState::IdleLoop);

    lobby = OpenLobby();
    ASSERT_NE(lobby, nullptr);
    SceneBossBattle* screen = StartFight(*lobby);
    ASSERT_NE(screen, nullptr);

    // Pause, then regroup: the lobby opens over the battle screen for another try.
    ASSERT_TRUE(Engine::UI::Tap(screen->btnPause->gameObject()));
    ASSERT_TRUE(RunUntilReal([&] { return Shown<PopupPause>("s_pause") != nullptr; }, 5s, "the pause"));
    // Game time stands still during the pause, yet the popup's buttons have to work.
    EXPECT_FLOAT_EQ(world().time().timeScale, 0);
    ASSERT_TRUE(Engine::UI::Tap(Shown<PopupPause>("s_pause")->btnRegroup->gameObject()));
    ASSERT_TRUE(
        RunUntilReal([&] { return Shown<SceneLobbyBattle>("s_lobbyBattle") != nullptr; }, 10s, "the lobby"));
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ(StackKeys(), (std::vector<std::string>{"s_battleBoss", "s_lobbyBattle"}));
    // This pointer dates from before the fight. The test relies on the lobby being the same object
    // when it is shown again, and so taps its back button through it too.
    EXPECT_TRUE(lobby->isRetry);
    // Back from there closes both screens and the idle fight runs again.
    ASSERT_TRUE(Engine::UI::Tap(lobby->btnBack->gameObject()));
    ASSERT_TRUE(BackInTheIdleFight());
    EXPECT_TRUE(StackKeys().empty()) << ::testing::PrintToString(StackKeys());

    // A fight at double speed, paused and escaped: the idle fight runs at normal speed.
    GameServices::ProfileData()->IsDoubleSpeed = true;
    lobby = OpenLobby();
    ASSERT_NE(lobby, nullptr);
    screen = StartFight(*lobby);
    ASSERT_NE(screen, nullptr);
    EXPECT_FLOAT_EQ(world().time().timeScale, 2);
    ASSERT_TRUE(Engine::UI::Tap(screen->btnPause->gameObject()));
    ASSERT_TRUE(RunUntilReal([&] { return Shown<PopupPause>("s_pause") != nullptr; }, 5s, "the pause"));
    ASSERT_TRUE(Engine::UI::Tap(Shown<PopupPause>("s_pause")->btnEscape->gameObject()));
    ASSERT_TRUE(BackInTheIdleFight());
    EXPECT_TRUE(StackKeys().empty());
    // Escaping has to undo both the pause's 0 and the fight's 2. The test does not clear
    // IsDoubleSpeed, so the idle fight must come back to 1 without that help.
    EXPECT_FLOAT_EQ(world().time().timeScale, 1);
    // The count runs over the whole test and so covers the regrouped fight as well as the escaped
    // one.
    EXPECT_EQ(servers->Count("REQ game POST /user/end.boss.battle"), 0u) << "a fight left is not reported";
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
}

// Both kinds of fight go through one loop in one session, so the screens are used a second time
// after the first case has closed them.
TEST_F(FightRoadTest, DungeonAndTowerFightsTakeTheSameScreensAndTheirResultsComeFromTheServer) {
    Boot();
    ASSERT_TRUE(ReachTheGame());
    DungeonDayAhead();

    // The id goes to the lobby as it stands. For the dungeon it is also the id of the enemy that
    // the lobby must show.
    struct Case {
        BattleState state;
        std::string idStage;
    };
    for (const Case& c : {Case{BattleState::Dungeon, "DB01"}, Case{BattleState::Tower, "all"}}) {
        SceneLobbyBattle* lobby = OpenLobby(c.state, c.idStage);
        ASSERT_NE(lobby, nullptr) << c.idStage;
        ASSERT_TRUE(lobby->isReady) << c.idStage;
        EXPECT_TRUE(lobby->copiedFormation.has_value()) << "a new player has no formation for " << c.idStage;
        if (c.state == BattleState::Dungeon) {
            EXPECT_EQ(lobby->txtEnemyCp->text, "??????");
            // The boss is expected in the fourth enemy place, index 3.
            EXPECT_EQ(lobby->listEnemyItems[3]->CurrentCharacterId, "DB01");
        } else {
            // With the leading blank, a title ending in " 1" passes while one whose only number is
            // 21 does not.
            EXPECT_NE(lobby->txtTitle->text.find(" 1"), std::string::npos) << lobby->txtTitle->text;
        }
        SceneBossBattle* screen = StartFight(*lobby, c.state);
        ASSERT_NE(screen, nullptr) << c.idStage;
        // Requests add up over the loop, so the order of the cases matters: the dungeon brings the
        // count to 1 and the tower to 2.
        EXPECT_EQ(servers->Count("REQ game POST /user/change.formation"),
                  c.state == BattleState::Dungeon ? 1u : 2u)
            << "starting from the copy files it under the fight";
        EXPECT_EQ(screen->txtInfoStage->gameObject().activeSelf(), c.state != BattleState::Dungeon);

        ASSERT_TRUE(
            RunUntilReal([&] { return Shown<PopupResultBattleBoss>("s_resultBattleBoss") != nullptr; }, 120s,
                         "the result popup"));
        PopupResultBattleBoss& result = *Shown<PopupResultBattleBoss>("s_resultBattleBoss");
        if (c.state == BattleState::Dungeon) {
            EXPECT_NE(result.resultDungeonData, nullptr);
            // A dungeon fight is reported once whatever its outcome, whereas the tower branch
            // below expects a report only for a win.
            EXPECT_EQ(servers->Count("REQ game POST /user/end.dungeon.battle"), 1u);
            EXPECT_NE(result.txtDamageDeal->text.find(": "), std::string::npos) << result.txtDamageDeal->text;
            EXPECT_FALSE(result.btnNextStage->gameObject().activeSelf());
            EXPECT_EQ(Brennic::Server::ServerManager::Instance()->SaveData->dungeon.currentTicket, 1)
                << "the server's count of today's fights";
        } else {
            // An ASSERT, because the request check below reads through this pointer.
            ASSERT_NE(result.resultData, nullptr);
            EXPECT_NE(result.txtDamageDeal->text.find(" 1"), std::string::npos) << result.txtDamageDeal->text;
            EXPECT_EQ(servers->Count("REQ game POST /user/end.tower.battle"),
                      result.resultData->IsPlayerWin ? 1u : 0u);
        }
        ASSERT_TRUE(Engine::UI::Tap(result.btnClose->gameObject()));
        ASSERT_TRUE(RunUntilReal([&] { return Shown<SceneBossBattle>("s_battleBoss") == nullptr; }, 10s,
                                 "the battle screen closed"));
        EXPECT_TRUE(StackKeys().empty()) << ::testing::PrintToString(StackKeys());
    }
    // The sample bundles hold no model of the dungeon boss; nothing else goes wrong.
    const size_t missingModel = log().Contains("cannot load \"PRB_DB01\"") ? 1 : 0;
    // Allows for one error at most: with the missing-model message in the log exactly one is
    // expected, otherwise none, so a further error of another kind still fails.
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), missingModel);
}

// Enters through the dungeon screen's own button instead of OpenLobby, so the boss that the screen
// picked is followed into the lobby and the used fight back to the screen's counter.
TEST_F(FightRoadTest, ANewPlayersFirstDungeonFightGoesFromTheDungeonScreenToTheServerAndCountsAsUsed) {
    using Brennic::Ui::MainMenu::DungeonScene;
    Boot();
    ASSERT_TRUE(ReachTheGame());
    DungeonDayAhead();
    // Looks the screen up anew at each call, since the fight covers it and it has to be found
    // again afterwards.
    const auto shownDungeon = [] { return Shown<DungeonScene>("s_dungeon"); };
    Engine::Forget(Screens::Instance()->AsyncView("s_dungeon", true, nullptr, true));
    ASSERT_TRUE(RunUntilReal([&] { return shownDungeon() != nullptr; }, 10s, "the dungeon screen"));
    DungeonScene& dungeon = *shownDungeon();
    // The new player's VIP level allows two fights a day, none used yet.
    EXPECT_TRUE(dungeon.remainingChallengeText->text.ends_with(" 2/2"))
        << dungeon.remainingChallengeText->text;
    ASSERT_TRUE(dungeon.challengeButton->IsInteractable());
    // Copied before the tap that leaves the screen. The id is compared with the lobby's enemy and
    // later builds the text of the one log message that is tolerated.
    const std::string bossId = dungeon.allBossIds.at(dungeon.currentBossIndex);

    ASSERT_TRUE(Engine::UI::Tap(dungeon.challengeButton->gameObject()));
    ASSERT_TRUE(
        RunUntilReal([&] { return Shown<SceneLobbyBattle>("s_lobbyBattle") != nullptr; }, 10s, "the lobby"));
    SceneLobbyBattle& lobby = *Shown<SceneLobbyBattle>("s_lobbyBattle");
    ASSERT_TRUE(lobby.isReady);
    EXPECT_EQ(lobby.listEnemyItems[3]->CurrentCharacterId, bossId);
    ASSERT_NE(StartFight(lobby, BattleState::Dungeon), nullptr);
    ASSERT_TRUE(RunUntilReal([&] { return Shown<PopupResultBattleBoss>("s_resultBattleBoss") != nullptr; },
                             120s, "the result popup"));
    EXPECT_EQ(servers->Count("REQ game POST /user/end.dungeon.battle"), 1u);
    EXPECT_EQ(Brennic::Server::ServerManager::Instance()->SaveData->dungeon.currentTicket, 1);

    // Back on the dungeon screen, one fight of the two is left.
    ASSERT_TRUE(Engine::UI::Tap(Shown<PopupResultBattleBoss>("s_resultBattleBoss")->btnClose->gameObject()));
    ASSERT_TRUE(RunUntilReal(
        [&] {
            // The terms run from left to right, so the text is read only once the dungeon screen
            // is back. One fight of two is used, 2 - 1 = 1, and the counter has to go from " 2/2"
            // to " 1/2".
            return Shown<SceneBossBattle>("s_battleBoss") == nullptr && shownDungeon() &&
                   shownDungeon()->remainingChallengeText->text.ends_with(" 1/2");
        },
        10s, "the dungeon screen with one fight left"));
    // With a fight left, the button must still accept a tap.
    EXPECT_TRUE(shownDungeon()->challengeButton->IsInteractable());
    const size_t missingModel = log().Contains("cannot load \"PRB_" + bossId + "\"") ? 1 : 0;
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), missingModel);
}

}  // namespace
}  // namespace Emberlode::Testing
