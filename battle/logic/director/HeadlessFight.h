#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/logic/director/CoreManager.h"
#include "battle/logic/fighter/CharacterReport.h"
#include "model/request/BattleRequests.h"
#include "model/save/User.h"
#include "platform/core/Object.h"

namespace Engine {
class GameObject;
}

namespace Brennic::Server {
class ConfigAll;
struct SkillManager;
}  // namespace Brennic::Server

namespace Brennic::Game::View {
class IViewManager;
}

namespace Brennic::Game::Logic {

// Runs fights headless through the battle director, the way the battle scene does, for tests and
// benchmarks: it makes the scene's battle objects in the current world (the director, the logic's
// routine host and, when the world has none, the battle configuration holder), builds the player
// document a fight needs from a formation, asks the director for the fight, seeds both random
// streams and steps the world's frames until the fight has run to its end. It reads what a fight
// came to as the director's closing steps leave it, and the body of the end-of-fight request the
// flow would send, but sends nothing: a headless run is nobody's campaign, so it reports no fight to
// a server and no analytics event. The view is a null view unless one is given. The documents and the view
// outlive the harness; its objects go with it. Main thread only; one run at a time.
class HeadlessFight {
public:
    struct Fight;
    struct Setup {
        Define::BattleState mode = Define::BattleState::IdleLoop;
        // Hero card ids of the player document in formation order ("main00" for the main character,
        // empty for an empty place): the saved formation (idle, boss), the dungeon formation of the
        // boss, or the tower's formation.
        std::vector<std::string> formation;
        // Idle and boss: the campaign stage fought (area x 1000 + stage, a stage of the world map).
        int areaStage = 1001;
        std::string dungeonBossId;
        Define::TowerType towerType = Define::TowerType::All;
        int floor = 1;
        // The seeds of the battle's stream and of the rule helpers' stream.
        uint64_t battleSeed = 1;
        uint64_t rulesSeed = 2;
        // The local settings' double speed: boss, dungeon and tower fights at a game-play scale of 2.
        bool doubleSpeed = false;
        // (frame, factor): from that frame of the run on, the debug factor of the time scale.
        std::vector<std::pair<int, float>> timeScaleSchedule;
        // From the start of a boss, dungeon or tower fight nobody strikes, plays a skill, fires a
        // passive or walks, so that the fight runs to its time-out (tests of the loop's timing).
        bool stillFighters = false;
        // Idle: the waves to run.
        int waves = 1;
        // The run gives up after this many frames.
        int maxFrames = 200000;
        // Keep every fight in the result (false: only the last one).
        bool keepFights = true;
        // Told of each fight at its closing steps, while its fighters are still on the field.
        std::function<void(const Fight&)> onFight;
    };

    struct FighterResult {
        std::string id;
        Define::IdTeam team = Define::IdTeam::Player;
        CharacterReport report;
        bool operator==(const FighterResult& other) const {
            return id == other.id && team == other.team &&
                   report.TotalDamageDeal == other.report.TotalDamageDeal &&
                   report.TotalHeal == other.report.TotalHeal &&
                   report.TotalDamageTaken == other.report.TotalDamageTaken;
        }
    };

    // One fight (an idle wave, or the one boss, dungeon or tower fight).
    struct Fight {
        CoreManager::BattleOutcome outcome;
        // Every fighter of the table at the closing steps, in table order.
        std::vector<FighterResult> fighters;
    };

    struct Result {
        // The last fight asked for came to its end (for a boss, dungeon or tower fight: past its
        // hand-over) within the frames allowed.
        bool finished = false;
        int frames = 0;
        // Fights ended, and the sum of their ticks.
        int fightCount = 0;
        int ticks = 0;
        std::vector<Fight> fights;
        // What the end-of-fight flow would send: a won boss fight, every dungeon fight, a won tower
        // fight.
        std::optional<Server::RequestModel::EndBossBattleRequest> endBossBattle;
        std::optional<Server::RequestModel::EndDungeonBattleRequest> endDungeonBattle;
        std::optional<Server::RequestModel::EndTowerBattleRequest> endTowerBattle;
        int Ticks() const { return ticks; }
    };

    // `player` is the player document the fights start from; each run changes its copy only where
    // the setup says.
    HeadlessFight(const Server::ConfigAll& config, const Server::SkillManager& skills,
                  Server::SaveModel::User player, View::IViewManager* view = nullptr);
    ~HeadlessFight();
    HeadlessFight(const HeadlessFight&) = delete;
    HeadlessFight& operator=(const HeadlessFight&) = delete;

    // One run. A setup the documents cannot serve (a stage not on the world map, an unknown tower
    // floor) throws std::invalid_argument naming it, before anything is asked of the director.
    Result Run(const Setup& setup);

    CoreManager& Director() { return *core; }
    Server::SaveModel::User& Player() { return player; }

private:
    void PreparePlayer(const Setup& setup);
    void Record(const CoreManager::BattleOutcome& outcome);

    const Setup* running = nullptr;

    const Server::ConfigAll& config;
    const Server::SkillManager& skills;
    Server::SaveModel::User player;
    std::unique_ptr<View::IViewManager> ownView;
    View::IViewManager* view = nullptr;
    Engine::Ref<Engine::GameObject> root;
    CoreManager* core = nullptr;
    Result* recording = nullptr;
    bool initialised = false;
};

}  // namespace Brennic::Game::Logic
