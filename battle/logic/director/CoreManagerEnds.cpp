// The end-of-fight flows of boss, dungeon and tower fights, the bodies they send, and the campaign
// analytics events. Each flow is one task awaited by the battle loop's hand-over; every wait in it
// (server reply, error box, popup, screen opening, tab switch, the follow-up's pause) resumes at the
// frame loop's task step.
#include <algorithm>
#include <boost/describe/enum_to_string.hpp>
#include <exception>
#include <functional>
#include <limits>
#include <stdexcept>

#include "battle/logic/director/BattleScreenData.h"
#include "battle/logic/director/BattleSeams.h"
#include "battle/logic/director/CampaignArea.h"
#include "battle/logic/director/CoreManager.h"
#include "framework/analytics/CampaignEvents.h"
#include "framework/scenes/Controller.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UiTexts.h"
#include "model/battle/AreaManager.h"
#include "model/config/ConfigAll.h"
#include "model/save/User.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/text/Format.h"
#include "server/manager/ServerManager.h"
#include "server/rules/Utilities.h"

namespace Brennic::Game::Logic {

namespace {

using Define::BattleState;
using Rpg::Utils::Utilities;
using Scene = Constant::Global::SceneName;
using Screens = Rpg::SceneManager::SceneManager;
using Server::ServerManager;

// The pause after a jump to another screen before the loading indicator goes, milliseconds.
constexpr int kFollowUpPause = 1000;
// The HUD's main tabs the answers jump to.
constexpr int kBaseTab = 0;
// AnswerFollowUp sends the Formation answer to this tab and the other jump answers to kBaseTab.
constexpr int kFormationTab = 3;

// Keeps a 64-bit difference inside int instead of letting it wrap: 4000000000 becomes 2147483647.
// The reward gains are worked out in 64 bits and pass through here before they are stored.
int ClampToInt(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The area-stage id to fight next after the last cleared one (ServerManager.CurrentAreaStage).
int CurrentAreaStage(const Server::ConfigAll& config, const Server::SaveModel::User& user) {
    // Computed afresh from the save on each call, so the result moves on as soon as a win writes
    // lb.currentAreaStage. A caller that wants the stage just fought has to ask before that write.
    return Utilities::GetNextAreaStage(config, user.lb.currentAreaStage);
}

// The server manager while it holds a player document; null otherwise, with a line saying what goes
// unreported when a server manager is there without a player. A headless run has no server manager
// at all: it has nothing to report to, and says nothing per fight.
ServerManager* Reporter(std::string_view fight) {
    ServerManager* server = ServerManager::Instance();
    if (!server)
        return nullptr;
    // This holds only at the moment of the call. The flows test SaveData again after waiting for
    // the server, because the document can go in between.
    if (server->SaveData)
        return server;
    Engine::Log::Warning(std::string("The end of the ") + std::string(fight) +
                         " is not reported: no player is logged in");
    return nullptr;
}

// Does nothing without a scene manager, so the flows can call it unconditionally.
void CloseScreen(std::string_view key = {}) {
    if (Screens* screens = Screens::Instance())
        screens->Close(key);
}

// Closes the screens above the topmost screen of `key`, which stays open. Without such a screen in
// the stack nothing is closed.
void CloseDownTo(std::string_view key) {
    Screens* screens = Screens::Instance();
    if (!screens)
        return;
    // The list is used for the search and for its size. Its pointers are read only before the
    // first close; afterwards the loop asks for the current top instead.
    const std::vector<Rpg::SceneManager::Controller*> stack = screens->Stack();
    if (std::none_of(stack.begin(), stack.end(), [&](auto* screen) { return screen->SceneName() == key; })) {
        Engine::Log::Warning("No \"" + std::string(key) +
                             "\" screen to go back to; the screens stay as they are");
        return;
    }
    // The size taken beforehand bounds the loop, so it ends even if a close does not change the
    // top. With Tower, lobby and battle stacked in that order and `key` naming Tower, two screens
    // are closed and the third pass returns.
    for (size_t closes = 0; closes < stack.size(); ++closes) {
        const Rpg::SceneManager::Controller* top = screens->Top();
        if (!top || top->SceneName() == key)
            return;
        screens->Close();
    }
}

// Opens a screen as a full screen, shown at once; completes when it is ready.
Engine::Task<void> OpenFullScreen(std::string_view key, std::shared_ptr<Rpg::SceneManager::Data> data) {
    Screens* screens = Screens::Instance();
    // Unlike CloseScreen, this treats a missing scene manager as an error: the awaiting flow gets
    // the exception rather than going on as if the screen were open.
    if (!screens)
        throw std::runtime_error("no scene manager to open \"" + std::string(key) + "\"");
    Engine::Task<void> opened = screens->AsyncView(key, true, std::move(data), true);
    co_await opened;
}

// The reward tally: for each item of `items`, the gain (new total minus the stored count, an entry
// of 0 added first when the inventory has none), then the new total stored and announced.
void TallyRewards(ServerManager& server, const std::map<std::string, int>& items,
                  std::map<std::string, int>& gains) {
    for (const auto& [id, total] : items) {
        // Tested for each item, since the update of the item before runs code outside this loop.
        // If the document is gone, `gains` keeps what was tallied so far.
        if (!server.SaveData)
            return;
        // The old count must be read before UpdateInventoryItem stores the new one, or the gain
        // would be 0. With 30 stored and a total of 50 the gain is 20; with no entry, the gain is
        // the whole 50. try_emplace leaves an existing count untouched.
        const int stored = server.SaveData->inventory.items.try_emplace(id, 0).first->second;
        gains[id] = ClampToInt(static_cast<int64_t>(total) - stored);
        server.UpdateInventoryItem(id, total);
    }
}

// Used by the boss flow when it returns to the idle battle, not when it goes on to the lobby.
void PlayMainMusic() {
    using External::SoundManager::SoundManager;
    SoundManager* sound = SoundManager::Instance();
    if (!sound)
        return;
    sound->SetBgm(SoundManager::BgmId::Main);
    sound->SetFxMixerState(SoundManager::MixerGroupId::EnemyTeam, SoundManager::MixerGroupState::Off);
    sound->SetFxMixerState(SoundManager::MixerGroupId::MyTeam, SoundManager::MixerGroupState::Off);
}

// The fighters of the table in table order, for the popup's combat report.
std::vector<Character*> AllCharacters(CharacterTable& table) {
    // The pointers own nothing and are good only while the table keeps its characters. Fighters
    // must therefore stay in the table until the popup has answered.
    std::vector<Character*> all;
    for (auto& [id, character] : table)
        all.push_back(character.get());
    return all;
}

// The combat report every result popup carries: the fighters, in table order, and both teams'
// combat power.
template <class Popup>
void FillCombatReport(Popup& popup, CharacterTable& fighters, int64_t playerCp, int64_t enemyCp) {
    // A template because the boss and tower popup data and the dungeon popup data are different
    // types that share these three field names.
    popup.ListAllCharacter = AllCharacters(fighters);
    popup.TotalPlayerCp = playerCp;
    popup.TotalEnemyCp = enemyCp;
}

// The box with the server's text of a reply that reports a failure; nothing when the reply has no
// text. Completes when the box is closed.
template <class Response>
Engine::Task<void> ShowServerError(ServerManager& server, const Response& response) {
    if (response.errorMessage.empty())
        co_return;
    Engine::Task<void> box =
        server.ShowErrorBox(response.httpCode, response.errorCode, response.errorMessage);
    co_await box;
}

}  // namespace

// --- Common steps -------------------------------------------------------------------------------

Engine::Task<int> CoreManager::ShowResultPopup(std::shared_ptr<Rpg::SceneManager::Data> data) {
    // Turns the popup into a plain answer number. Whatever goes wrong short of a cancellation ends
    // as Continue, so callers need only one path for "no usable answer".
    Screens* screens = Screens::Instance();
    if (!screens) {
        Engine::Log::Warning(
            "No scene manager to show the result popup; the fight's end goes on as Continue");
        co_return ResultAnswer::Continue;
    }
    CloseScreen(Scene::TeamBuff);
    try {
        Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> popup =
            screens->PopupWithReturnedData(Scene::ResultBattleBoss, std::move(data));
        const std::shared_ptr<Rpg::SceneManager::ReturnedData> returned = co_await popup;
        // A popup that closes without returned data counts as Continue.
        co_return returned ? returned->Result : ResultAnswer::Continue;
    } catch (const Engine::OperationCanceledException&) {
        // A cancellation must leave this method as it is. Turned into Continue, it would let a
        // cancelled flow go on closing screens and starting the next battle. This handler has to
        // stay ahead of the general one.
        throw;
    } catch (const std::exception& e) {
        // By this point a reported win has already been stored, so a popup that fails is logged
        // and the flow still leaves the fight.
        Engine::Log::Error(std::string("The result popup could not be shown (") + e.what() +
                           "); the fight's end goes on as Continue");
    }
    co_return ResultAnswer::Continue;
}

// Carries out a jump answer in a fixed order: loading indicator on, tab switch, button tap, pause,
// indicator off. The range test relies on the jump answers lying between Formation and
// StarUpgrade; an answer outside it returns at once, and LeaveFightScreens uses the same range.
Engine::Task<void> CoreManager::AnswerFollowUp(int answer) {
    if (answer < ResultAnswer::Formation || answer > ResultAnswer::StarUpgrade)
        co_return;
    BattleSeams::SetSubLoadingState(true);
    // Summon and StarUpgrade need the base tab, because the buttons tapped for them below belong
    // to the base screen.
    const int tab = answer == ResultAnswer::Formation ? kFormationTab : kBaseTab;
    // A copy: the hook's closure must outlive the switch, even if the slot is emptied meanwhile.
    if (const std::function<Engine::Task<void>(int)> changeTab = BattleSeams::Current().changeMainTab) {
        try {
            Engine::Task<void> switched = changeTab(tab);
            co_await switched;
        } catch (const Engine::OperationCanceledException&) {
            throw;
        } catch (...) {
            // A failed tab switch is logged and the flow carries on, so that the indicator raised
            // above is still taken down at the end.
            Engine::LogFailure("the HUD's tab switch", std::current_exception());
        }
    }
    // The last branch is a temporary, so the whole expression yields a copy, and the reference
    // keeps that copy alive to the end of the method. For answers other than Summon and
    // StarUpgrade it is an empty function and nothing is tapped. The hooks are read after the tab
    // switch, so the ones set at that time are used.
    const auto& tap = answer == ResultAnswer::Summon        ? BattleSeams::Current().tapGacha
                      : answer == ResultAnswer::StarUpgrade ? BattleSeams::Current().tapStarUpgrade
                                                            : std::function<void()>();
    if (tap)
        Engine::Guarded("the base screen's button", tap);
    auto pause = Engine::Delay(kFollowUpPause, Engine::TimeBase::Scaled);
    co_await pause;
    BattleSeams::SetSubLoadingState(false);
}

// The shared way out of dungeon and tower fights. One screen is closed for every answer that gets
// here; a jump answer closes `jumpCloses` more, which makes two in all for a dungeon and three for
// a tower.
Engine::Task<void> CoreManager::LeaveFightScreens(int answer, int jumpCloses) {
    CloseScreen();
    BattleSeams::EnableBattleCamera(false);
    if (answer >= ResultAnswer::Formation && answer <= ResultAnswer::StarUpgrade) {
        // Raised before the extra closes, so the indicator is already up while they happen.
        // AnswerFollowUp sets it again and is the one to clear it.
        BattleSeams::SetSubLoadingState(true);
        for (int closes = 0; closes < jumpCloses; ++closes)
            CloseScreen();
    }
    Engine::Task<void> followUp = AnswerFollowUp(answer);
    co_await followUp;
}

// --- Boss fights ----------------------------------------------------------------------------------

Engine::Task<void> CoreManager::CompleteBattleBoss(bool isPlayerWin) {
    // The manager can go away during any wait below. The reference is taken before the first one
    // and tested after each, and no member may be touched once it is empty.
    const Engine::Ref<CoreManager> self(this);
    // Must come before the reply is handled: the event takes its stage from the save, which a win
    // moves on to the next stage. It also comes before the Reporter check, so it does not depend
    // on a server manager.
    LogEndCampaignAnalytic(isPlayerWin ? "Win" : "Lose");
    const Engine::Ref<ServerManager> server(Reporter("boss fight"));
    if (!server)
        co_return;
    const Server::ConfigAll& config = Config();
    std::map<std::string, int> dictRewardBoss;
    bool isNextArea = false;
    // Read before the report for the same reason: after a win the save already points past this
    // stage, while the popup's title still has to name it.
    const int foughtStage = CurrentAreaStage(config, *server->SaveData);
    const std::string currentStageBattle = Utilities::AreaStageToString(foughtStage);
    bool haveNextStage = false;

    // A loss sends nothing to the server and goes straight to the popup, with no rewards and both
    // stage flags false.
    if (isPlayerWin) {
        Engine::Task<Server::ResponseModel::EndBossBattleResponse> reply =
            server->EndBossBattle(MakeEndBossBattleRequest());
        const Server::ResponseModel::EndBossBattleResponse response = co_await reply;
        if (!self || !server)
            co_return;
        if (!response.errorMessage.empty()) {
            Engine::Task<void> told = ShowServerError(*server, response);
            co_await told;
            if (!self)
                co_return;
            // A refused report leaves stage, rewards and level in the save as they were. No result
            // popup is shown; the idle battle resumes without the new-area flag.
            CloseScreen(Scene::BattleBoss);
            RequestIdleBattle(false);
            co_return;
        }
        // The document is looked up anew after the wait, and the reference below is bound only
        // once it is known to be there.
        if (!server->SaveData)
            throw std::runtime_error("the player document went while the boss fight was reported");
        Server::SaveModel::User& user = *server->SaveData;
        user.other.battleId = response.battleId;
        user.lb.currentAreaStage = response.currentAreaStage;
        // Has to follow the write of currentAreaStage, since it is handed the whole player
        // document. The area comparison below comes after it.
        CampaignArea::RefreshData(config, &user);
        int area = 0;
        int stage = 0;
        Utilities::SplitAreaStage(response.currentAreaStage, area, stage);
        // True when the stage just cleared was the last of its area. With area 2 cleared and area
        // 3 next it is true; with the next stage still in area 2 it is false. The flag later
        // decides whether a new map is loaded.
        isNextArea = AreaManager::Instance().NextArea() > area;
        user.progress.currentIdleReward.remainReward = response.idleReward;
        user.progress.currentIdleReward.startIdleTime = response.startIdleTime;
        // A copy, because the experience entry is taken out below and the reply is const.
        std::map<std::string, int> items = response.items;
        if (const auto experience = items.find("CUR3"); experience != items.end()) {
            // Experience is stored as a level plus the progress within it, so the gain is the
            // difference between two lifetime totals. If the old level and progress add up to 350
            // and the new ones to 460, the popup shows 110. This has to run before
            // UpdateLevelAccount, or both totals would be equal.
            dictRewardBoss["CUR3"] = ClampToInt(
                Utilities::GetTotalExpReceived(config, response.newLevel, response.currentExp) -
                Utilities::GetTotalExpReceived(config, user.progress.currentLevel, user.progress.currentExp));
            // Removed so that TallyRewards does not store experience as an inventory item;
            // UpdateLevelAccount takes care of it.
            items.erase(experience);
        }
        TallyRewards(*server, items, dictRewardBoss);
        server->UpdateLevelAccount(response.newLevel, response.currentExp);
        haveNextStage = !Utilities::IsLastAreaStage(config, response.currentAreaStage);
    }

    auto popup = std::make_shared<PopupResultData>();
    popup->IsPlayerWin = isPlayerWin;
    popup->DictReward = dictRewardBoss;
    popup->Title = Ui::LocalizedOrEnglish("STRING_STAGE", "Stage") + " " + currentStageBattle;
    // Taken after the save was updated: after a win this is the stage that follows, after a loss
    // the one just fought. Without a player document the stage read at the start stands in.
    popup->NextStage = server && server->SaveData ? CurrentAreaStage(config, *server->SaveData) : foughtStage;
    popup->HaveNextStage = isPlayerWin && haveNextStage;
    FillCombatReport(*popup, currentCharacters, totalPlayerCp, totalEnemyCp);
    Engine::Task<int> answered = ShowResultPopup(popup);
    const int answer = co_await answered;
    if (!self)
        co_return;

    // FightAgain leads to the lobby for the area manager's next stage. The flow ends there, so no
    // idle battle is requested and the main music is not started.
    if (answer == ResultAnswer::FightAgain) {
        CloseScreen();
        auto lobby = std::make_shared<LobbyBattleData>();
        lobby->StateBattle = BattleState::BossLoop;
        lobby->IdStage = std::to_string(AreaManager::Instance().NextAreaStage());
        lobby->IsNeedLoadMap = isNextArea;
        lobby->IsRetry = false;
        Engine::Task<void> opened = OpenFullScreen(Scene::LobbyBattle, lobby);
        co_await opened;
        co_return;
    }
    CloseScreen();
    // After a loss the flag is still false, so only a win that finished an area asks for the new
    // one.
    RequestIdleBattle(isNextArea);
    PlayMainMusic();
    // Continue falls outside the jump range, so this returns at once and the player stays with the
    // idle battle.
    Engine::Task<void> followUp = AnswerFollowUp(answer);
    co_await followUp;
}

// Built before the report goes out, while the area manager still gives the stage just fought as
// the next one.
Server::RequestModel::EndBossBattleRequest CoreManager::MakeEndBossBattleRequest() const {
    Server::RequestModel::EndBossBattleRequest request;
    request.battleId = battleId;
    request.battleAreaStage = AreaManager::Instance().NextAreaStage();
    return request;
}

// --- Dungeon fights -------------------------------------------------------------------------------

Engine::Task<void> CoreManager::CompleteBattleDungeon() {
    const Engine::Ref<CoreManager> self(this);
    const Engine::Ref<ServerManager> server(Reporter("dungeon fight"));
    if (!server)
        co_return;
    // Request and target are both worked out before the wait, from the boss as the fight left it.
    // The popup later shows the damage from this same request, so the player sees the figure the
    // server was sent. Either call throws if there is no boss.
    const Server::RequestModel::EndDungeonBattleRequest request = MakeEndDungeonBattleRequest();
    const int64_t targetDamage = DungeonTargetDamage();
    Engine::Task<Server::ResponseModel::EndDungeonBattleResponse> reply = server->EndDungeonBattle(request);
    const Server::ResponseModel::EndDungeonBattleResponse response = co_await reply;
    if (!self || !server)
        co_return;
    if (!response.errorMessage.empty() || response.isResetDungeon) {
        // A reset brings a new ticket count and reset time, which are stored even though the fight
        // itself earns nothing. A plain error leaves the save alone.
        if (response.isResetDungeon && server->SaveData) {
            server->SaveData->dungeon.currentTicket = response.currentTicket;
            server->SaveData->dungeon.timeNextReset = response.timeNextReset;
        }
        // A reset without a text of the server's is no failure to tell: no empty box.
        Engine::Task<void> told = ShowServerError(*server, response);
        co_await told;
        if (!self)
            co_return;
        CloseScreen(Scene::BattleBoss);
        Engine::Task<void> opened = OpenFullScreen(Scene::Dungeon, nullptr);
        co_await opened;
        if (!self)
            co_return;
        // Switched off only after the dungeon screen is ready, since the wait above completes at
        // that point.
        BattleSeams::EnableBattleCamera(false);
        co_return;
    }

    if (!server->SaveData)
        throw std::runtime_error("the player document went while the dungeon fight was reported");
    Server::SaveModel::User& user = *server->SaveData;
    user.other.battleId = response.battleId;
    std::map<std::string, int> rewards;
    TallyRewards(*server, response.items, rewards);
    user.dungeon.currentTicket = response.currentTicket;
    // Only the bosses named in the reply are overwritten; the records of the others stay.
    for (const auto& [bossId, record] : response.damageRecords)
        user.dungeon.damageRecords[bossId] = record;
    BattleSeams::UpdateQuestProgress(Server::Enum::QuestType::EndDungeonBattle, 1);

    auto popup = std::make_shared<PopupResultDungeonData>();
    popup->DictReward = rewards;
    popup->DamageDeal = request.damageDeal;
    popup->TargetDamage = targetDamage;
    FillCombatReport(*popup, currentCharacters, totalPlayerCp, totalEnemyCp);
    Engine::Task<int> answered = ShowResultPopup(popup);
    const int answer = co_await answered;
    if (!self)
        co_return;
    // Must wait until the popup has answered, because its combat report points at these fighters.
    // It comes before the FightAgain check, so the enemies are gone on that path too, which closes
    // no screen here.
    RemoveAllEnemyFromCurrentCharacter();
    if (answer == ResultAnswer::FightAgain)
        co_return;
    Engine::Task<void> left = LeaveFightScreens(answer, 1);
    co_await left;
}

// Damage counts in the reward table's figures, not in hit points: the full figure of each level
// below the boss's, plus a share of the current one. For a level 3 boss with figures 100, 200 and
// 300 and 750 of 1000 hit points left, 250 are lost, the share is 300 * 250 / 1000 = 75, and the
// result is 375.
int64_t CoreManager::DungeonDamageDeal() {
    const std::vector<Character*> bosses = GetListBoss();
    if (bosses.empty())
        throw std::logic_error("the dungeon fight has no dungeon boss");
    const auto& rewards = Config().DungeonRewardConfigRef;
    const int level = bosses.front()->Model.Level();
    int64_t damage = 0;
    for (int k = 1; k < level; ++k)
        damage += rewards.At(k).heal;
    // The current level's share: what the boss lost of its real maximum, scaled to the table's
    // figure and rounded half to even.
    const int64_t heal = std::max(0, rewards.At(level).heal);
    // The recorded maximum is used if positive, otherwise the first boss's own stat. The floor of
    // 1 keeps the division below valid.
    const int64_t maxHp =
        std::max(1, bossDungeonMaxHp > 0 ? bossDungeonMaxHp : bosses.front()->CharacterStat().MaxHp());
    // Hit points below 0 count as 0 and those above the maximum as the maximum, so the loss stays
    // between 0 and maxHp and the share never exceeds the level's figure.
    const int64_t lost = maxHp - std::clamp<int64_t>(bossDungeonCurrentHp, 0, maxHp);
    // Both factors lie within int range, so their product fits in 64 bits.
    const int64_t product = heal * lost;
    int64_t share = product / maxHp;
    const int64_t rest = product % maxHp;
    // Done in whole numbers to avoid floating-point error. With maxHp 10, a product of 25 gives 2
    // and a rest of 5: exactly half, and 2 is even, so it stays 2. A product of 35 gives 3 with
    // the same rest and goes up to 4.
    if (rest * 2 > maxHp || (rest * 2 == maxHp && share % 2 != 0))
        ++share;
    return damage + share;
}

// Unlike DungeonDamageDeal, the boss's current level counts in full. In the example there, the
// target is 100 + 200 + 300 = 600, which the damage reaches when the boss is at 0.
int64_t CoreManager::DungeonTargetDamage() {
    const std::vector<Character*> bosses = GetListBoss();
    if (bosses.empty())
        throw std::logic_error("the dungeon fight has no dungeon boss");
    const auto& rewards = Config().DungeonRewardConfigRef;
    int64_t target = 0;
    for (int k = 1; k <= bosses.front()->Model.Level(); ++k)
        target += rewards.At(k).heal;
    return target;
}

Server::RequestModel::EndDungeonBattleRequest CoreManager::MakeEndDungeonBattleRequest() {
    Server::RequestModel::EndDungeonBattleRequest request;
    // The 0 for an empty list never gets sent: DungeonDamageDeal on the next line throws in that
    // case.
    const int level = GetListBoss().empty() ? 0 : GetListBoss().front()->Model.Level();
    request.damageDeal = DungeonDamageDeal();
    request.battleId = battleId;
    // Level 1 is sent as 0; from level 2 on the level itself is sent.
    request.levelReward = level == 1 ? 0 : level;
    request.bossId = bossDungeonId;
    return request;
}

// --- Tower fights ---------------------------------------------------------------------------------

Engine::Task<void> CoreManager::CompleteBattleTower(bool isPlayerWin) {
    const Engine::Ref<CoreManager> self(this);
    const Engine::Ref<ServerManager> server(Reporter("tower fight"));
    if (!server)
        co_return;
    const Server::ConfigAll& config = Config();
    const std::string towerName = Define::TowerTypeKey(towerType);
    std::map<std::string, int> rewards;

    // As with bosses, a loss is not reported: it skips to the popup with no rewards, and the floor
    // comes from the unchanged save.
    if (isPlayerWin) {
        Engine::Task<Server::ResponseModel::EndTowerBattleResponse> reply =
            server->EndTowerBattle(MakeEndTowerBattleRequest());
        const Server::ResponseModel::EndTowerBattleResponse response = co_await reply;
        if (!self || !server)
            co_return;
        if (!response.errorMessage.empty() || response.isResetTower) {
            if (response.isResetTower && server->SaveData) {
                // The whole tower state is replaced, not just the tower fought in.
                if (response.towerData)
                    server->SaveData->tower = *response.towerData;
                else
                    Engine::Log::Error(
                        "The server reset the towers without their new state; the local tower "
                        "state is kept");
            }
            Engine::Task<void> told = ShowServerError(*server, response);
            co_await told;
            if (!self)
                co_return;
            CloseScreen(Scene::BattleBoss);
            // Goes back to the tower screen already in the stack, whereas the dungeon flow opens
            // its screen anew.
            CloseDownTo(Scene::Tower);
            BattleSeams::EnableBattleCamera(false);
            co_return;
        }
        if (!server->SaveData)
            throw std::runtime_error("the player document went while the tower fight was reported");
        Server::SaveModel::User& user = *server->SaveData;
        user.other.battleId = response.battleId;
        TallyRewards(*server, response.items, rewards);
        user.tower.towerInfos[towerName].floors = response.floors;
        BattleSeams::UpdateQuestProgress(Server::Enum::QuestType::WinTowerBattle, 1);
    }

    int floor = 0;
    if (server && server->SaveData) {
        const auto& infos = server->SaveData->tower.towerInfos;
        // The save holds the floor to fight next. After a win on floor 7 the reply has raised it
        // to 8, so 1 is taken off; after a loss it is still 7. Both titles name floor 7. Without
        // an entry the floor is 0.
        if (const auto info = infos.find(towerName); info != infos.end())
            floor = isPlayerWin ? info->second.floors - 1 : info->second.floors;
    }
    // The dash keeps a tower whose key merely begins with this one out of the count: "A-" matches
    // "A-1" but not "AB-1".
    const std::string floorPrefix = towerName + "-";
    const auto floorCount = std::count_if(config.TowerConfig.begin(), config.TowerConfig.end(),
                                          [&](const auto& row) { return row.id.starts_with(floorPrefix); });

    auto popup = std::make_shared<PopupResultData>();
    popup->IsPlayerWin = isPlayerWin;
    popup->DictReward = rewards;
    popup->Title = Engine::Text::Format("{0} {1}", Ui::LocalizedOrEnglish("STRING_FLOORS", "Floor"), floor);
    // The row count serves as the top floor: with 10 rows, a win on floor 9 offers a next stage
    // and a win on floor 10 does not.
    popup->HaveNextStage = isPlayerWin && floor < floorCount;
    FillCombatReport(*popup, currentCharacters, totalPlayerCp, totalEnemyCp);
    Engine::Task<int> answered = ShowResultPopup(popup);
    const int answer = co_await answered;
    if (!self)
        co_return;

    if (answer == ResultAnswer::FightAgain) {
        auto lobby = std::make_shared<LobbyBattleData>();
        lobby->StateBattle = BattleState::Tower;
        // The lobby gets the enumerator's name, while the save and the server request use the
        // TowerTypeKey text.
        lobby->IdStage = boost::describe::enum_to_string(towerType, "");
        lobby->IsNeedLoadMap = false;
        lobby->IsRetry = true;
        Engine::Task<void> opened = OpenFullScreen(Scene::LobbyBattle, lobby);
        co_await opened;
        co_return;
    }
    Engine::Task<void> left = LeaveFightScreens(answer, 2);
    co_await left;
}

// Called for wins only, which is why isWin is fixed. The floor must be read before the reply is
// stored, while the save still holds the one just fought. A missing player document or tower entry
// throws, so no report with a made-up floor goes out.
Server::RequestModel::EndTowerBattleRequest CoreManager::MakeEndTowerBattleRequest() const {
    const std::string key = Define::TowerTypeKey(towerType);
    if (!data.SaveData)
        throw std::logic_error("the battle has no player document");
    const auto tower = data.SaveData->tower.towerInfos.find(key);
    if (tower == data.SaveData->tower.towerInfos.end())
        throw std::out_of_range("the player has no progress in the tower \"" + key + "\"");
    Server::RequestModel::EndTowerBattleRequest request;
    request.isWin = true;
    request.battleId = battleId;
    request.towerType = key;
    request.floor = tower->second.floors;
    return request;
}

// --- Campaign analytics ---------------------------------------------------------------------------

void CoreManager::LogStartCampaignAnalytic() {
    LogCampaignAnalytic(true, "");
}

void CoreManager::LogEndCampaignAnalytic(const std::string& result) {
    LogCampaignAnalytic(false, result);
}

// Start and end events share this path so that both find their stage in the same way. If the stage
// cannot be worked out, the event is dropped with a log line and the fight's flow carries on.
void CoreManager::LogCampaignAnalytic(bool isStartBattle, const std::string& result) {
    if (!sendsCampaignAnalytics)
        return;
    int stageId = 0;
    try {
        // Thrown so that a missing document ends in the same handler as a failed stage lookup.
        if (!data.SaveData)
            throw std::logic_error("no player document");
        stageId = CurrentAreaStage(Config(), *data.SaveData);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Analytic exception: ") + e.what());
        return;
    }
    if (isStartBattle)
        Analytic::CampaignAnalytics::LogStart(*data.SaveData, stageId);
    else
        Analytic::CampaignAnalytics::LogEnd(*data.SaveData, stageId, result);
}

}  // namespace Brennic::Game::Logic
