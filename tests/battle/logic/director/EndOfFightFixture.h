#pragma once

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "battle/logic/director/BattleScreenData.h"
#include "battle/logic/director/BattleSeams.h"
#include "battle/logic/director/CampaignArea.h"
#include "battle/logic/director/CoreManager.h"
#include "battle/logic/ground/EventTriggerPassiveSkill.h"
#include "framework/analytics/AnalyticManager.h"
#include "framework/scenes/Controller.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/SceneResources.h"
#include "framework/ui/FrameworkResources.h"
#include "framework/ui/OverlayMessageBox.h"
#include "net/transport/HttpRequest.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/device/AnalyticsService.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Text.h"
#include "server/manager/DeploymentSettings.h"
#include "server/manager/ServerManager.h"
#include "tests/battle/logic/director/DirectorFixture.h"
#include "tests/server/manager/DevServer.h"
#include "tests/support/LocalServers.h"
#include "tests/support/ServerWorld.h"

namespace Brennic::Testing {

using SceneStack = Rpg::SceneManager::SceneManager;

// What the stand-in screens saw, shared by every screen of one test: the openings in order
// ("<key>" with its argument) and the answers the result popup is to give, one per showing.
struct ScreenJournal {
    struct Opening {
        std::string key;
        std::shared_ptr<Rpg::SceneManager::Data> data;
    };
    std::vector<Opening> openings;
    std::deque<int> answers;

    std::vector<std::shared_ptr<Rpg::SceneManager::Data>> DataOf(const std::string& key) const {
        std::vector<std::shared_ptr<Rpg::SceneManager::Data>> out;
        for (const Opening& opening : openings)
            if (opening.key == key)
                out.push_back(opening.data);
        return out;
    }
};

// A screen of the battle screens as the end-of-fight flows meet it: it records its openings and is
// ready at once.
class StandInScreen : public Rpg::SceneManager::Controller {
public:
    std::string key;
    std::shared_ptr<ScreenJournal> journal;

    std::string SceneName() const override { return key; }
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override {
        journal->openings.push_back({key, std::move(data)});
        IsAsyncComplete = true;
    }
};

// The result popup: answers with the journal's next answer once there is one, closing itself first
// as the popup's buttons do.
class StandInResultPopup final : public StandInScreen {
public:
    Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> OnDataReturned() override {
        std::shared_ptr<ScreenJournal> shared = journal;
        auto answered = Engine::WaitUntil([shared] { return !shared->answers.empty(); });
        co_await answered;
        auto returned = std::make_shared<Rpg::SceneManager::ReturnedData>();
        returned->Result = shared->answers.front();
        shared->answers.pop_front();
        if (SceneStack* screens = SceneStack::Instance())
            screens->Close();
        co_return returned;
    }
};

// The director on a recording view in a world with the scene manager, the message box, the
// analytics stand-in and a server manager logged in to the local game server of the test (as player
// "u-1"), whose player document the director fights with. The battle screens are stand-ins that
// record what they are opened with; the director's seams into the HUD are recorded.
class EndOfFightTest : public Brennic::Testing::WithLocalServers<DirectorTest> {
protected:
    void SetUp() override {
        StartServers();
        if (!ServersUp())
            return;

        manager_ = &Brennic::Testing::MakeServerWorld(world());
        Rpg::SceneManager::RegisterSceneResources(world());
        manager_->DataConfigs =
            std::shared_ptr<const Server::ConfigAll>(std::shared_ptr<void>(), &SampleConfig());
        Engine::Instantiate(world().resources().LoadTemplate("Setting/SceneManager"));
        for (const char* key :
             {"s_battleBoss", "s_teamBuff", "s_lobbyBattle", "s_dungeon", "s_tower", "s_floor"})
            AddScreen<StandInScreen>(key);
        AddScreen<StandInResultPopup>("s_resultBattleBoss");

        auto& seams = Game::Logic::BattleSeams::Current();
        seams.enableBattleCamera = [this](bool on) { camera.push_back(on); };
        seams.updateQuestProgress = [this](Server::Enum::QuestType type, int amount) {
            quests.push_back({type, amount});
        };
        seams.changeMainTab = [this](int index) -> Engine::Task<void> {
            jumps.push_back("tab " + std::to_string(index));
            co_return;
        };
        seams.tapGacha = [this] { jumps.push_back("gacha"); };
        seams.tapStarUpgrade = [this] { jumps.push_back("starUpgrade"); };
        Game::Analytic::AnalyticManager::Init();
        RunFrames(3);

        ReadPortal();
        if (!HasFatalFailure())
            Login();
    }

    // Logs in again and has the director fight with the new player document.
    void Login() {
        // The login replaces the document the director reads; meanwhile it reads a copy.
        if (manager().SaveData)
            player = *manager().SaveData;
        core().Setup(view(), {&SampleConfig(), &SampleSkills(), &player});
        WithLocalServers::Login();
        if (HasFatalFailure())
            return;
        core().Setup(view(), {&SampleConfig(), &SampleSkills(), manager().SaveData.get()});
        Game::Logic::CampaignArea::RefreshData(SampleConfig(), manager().SaveData.get());
    }
    // Sets fields of the player's document on the server (dotted field, JSON value); with `login`,
    // the client logs in again to get it.
    void Set(const std::vector<std::pair<std::string, std::string>>& fields, bool login = true) {
        for (const auto& [field, value] : fields) {
            WithLocalServers::Set(field, value);
            if (HasFatalFailure())
                return;
        }
        if (login)
            Login();
    }
    // The director's start, once per test.
    void StartOnce() {
        if (!started) {
            Start();
            started = true;
        }
    }
    // Closes every screen of the stack.
    void CloseAll() {
        for (size_t n = Stack().size(); n > 0; --n) {
            SceneStack::Instance()->Close();
            RunFrames(2);
        }
    }

    template <class Screen>
    void AddScreen(const std::string& key) {
        std::shared_ptr<ScreenJournal> shared = screens;
        world().RegisterScene(key, [key, shared] {
            Engine::GameObject& root = Engine::GameObject::CreateUI(key);
            auto& screen = root.AddComponent<Screen>();
            screen.key = key;
            screen.journal = shared;
        });
    }
    // Opens screens on the stack in order, each as a view, and waits until the last is ready.
    void Open(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) {
            Engine::Task<void> opened = SceneStack::Instance()->AsyncView(key, false);
            ASSERT_TRUE(RunReal([&] { return opened.IsCompleted(); }, key));
            opened.Result();
        }
    }
    std::vector<std::string> Stack() {
        std::vector<std::string> keys;
        for (auto* screen : SceneStack::Instance()->Stack())
            keys.push_back(screen->SceneName());
        return keys;
    }

    // Frames with the network running in real time, until `done` holds (failing the test after 20 s).
    bool RunReal(const std::function<bool()>& done, const std::string& what = "condition") {
        return RunUntilReal(done, kRoadLimit, what);
    }

    // Kills a whole team at the start of the next fight, which decides it at its first tick.
    void DecideAtStart(bool playerWins) {
        decider = On(Game::Define::PassiveSkillType::StartBattle, [this, playerWins](const auto&) {
            const Game::Define::IdTeam loser =
                playerWins ? Game::Define::IdTeam::Enemy : Game::Define::IdTeam::Player;
            for (auto& [id, character] : core().GetCurrentCharacters())
                if (character->Model.TeamId == loser && !character->IsDied())
                    character->OnLostHp("", std::numeric_limits<int>::max() / 2, false, true);
        });
    }
    // A boss fight of the next stage on the boss-battle screen, decided at its first tick and run to
    // its hand-over.
    void FightBoss(bool playerWins) {
        Open({"s_battleBoss"});
        auto request = core().RequestBossBattleAsync(false);
        DecideAtStart(playerWins);
        RunToDecision();
        ASSERT_TRUE(request.IsCompleted() && request.Result());
    }
    void FightTower(Game::Define::TowerType tower, bool playerWins) {
        auto request = core().RequestTowerBattle(tower);
        DecideAtStart(playerWins);
        RunToDecision();
        ASSERT_TRUE(request.IsCompleted() && request.Result());
    }
    // Runs frames until one more boss, dungeon or tower fight has been decided (the flow that takes
    // it over may already be under way).
    void RunToDecision(int maxFrames = 9000) {
        const auto decided = [this] {
            return std::count_if(outcomes.begin(), outcomes.end(), [](const auto& outcome) {
                return outcome.decided && outcome.stateBattle != Game::Define::BattleState::IdleLoop;
            });
        };
        const auto before = decided();
        RunUntil([&] { return decided() > before; }, maxFrames, "the fight's end");
    }

    bool BoxShown() { return FindByPath("OverlayMessageBox/Box")->activeSelf(); }
    std::string BoxBody() {
        return FindByPath("OverlayMessageBox/Box/Panel/Body")->GetComponent<Engine::UI::Text>()->text;
    }
    // Waits for the error box, presses it and returns its text.
    std::string PressBox() {
        if (!RunReal([&] { return BoxShown(); }, "the error box"))
            return "";
        const std::string body = BoxBody();
        EXPECT_TRUE(Engine::UI::Tap(*FindByPath("OverlayMessageBox/Box/Panel/Confirm")));
        return body;
    }
    size_t Reports(const std::string& operation) { return Requests("POST /user/" + operation); }
    Engine::Analytics::AnalyticsService& analytics() {
        return world().Get<Engine::Analytics::AnalyticsService>();
    }

    Server::ServerManager& manager() { return *manager_; }
    Server::SaveModel::User& document() { return *manager_->SaveData; }
    template <class Data>
    std::shared_ptr<Data> Last(const std::string& key) {
        const auto all = screens->DataOf(key);
        return all.empty() ? nullptr : std::dynamic_pointer_cast<Data>(all.back());
    }

    std::shared_ptr<ScreenJournal> screens = std::make_shared<ScreenJournal>();
    std::vector<bool> camera;
    std::vector<std::pair<Server::Enum::QuestType, int>> quests;
    std::vector<std::string> jumps;
    std::shared_ptr<EventProbe> decider;
    bool started = false;

private:
    Server::ServerManager* manager_ = nullptr;
};

}  // namespace Brennic::Testing
