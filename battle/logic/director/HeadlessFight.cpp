/*
 * Steps the world's frames by hand until the director has run the wanted fight or idle waves to
 * the end. The constructor builds the director and ties its battleEndedHook to Record. Run then
 * adjusts the player document through PreparePlayer, seeds the random streams, makes the request
 * and loops over frames. Record is called back from inside those frames and fills the Result that
 * lives on Run's stack, reached through the recording and running pointers.
 */
#include "battle/logic/director/HeadlessFight.h"

#include <stdexcept>

#include "battle/logic/director/CampaignArea.h"
#include "battle/logic/ground/BattleRandom.h"
#include "battle/logic/ground/CameraTarget.h"
#include "battle/logic/ground/IRegisterPassive.h"
#include "battle/logic/ground/LogicCorountineService.h"
#include "battle/logic/ground/NullViewManager.h"
#include "framework/profile/GameServices.h"
#include "model/battle/ConfigManager.h"
#include "model/config/ConfigAll.h"
#include "model/skills/SkillManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "server/rules/Utilities.h"

namespace Brennic::Game::Logic {

namespace {

using Define::BattleState;
using Rpg::Utils::Utilities;

// Bars every fighter at the start of a fight: no blow, skill, passive or step any more.
class StillFighters : public IRegisterPassive {
public:
    explicit StillFighters(CoreManager& director) : director(director) {}
    void OnCheckPassive(const EventTriggerPassiveSkill&) override {
        for (auto& [id, character] : director.GetCurrentCharacters()) {
            character->CharacterComponentStatus().cantAttack = 1;
            character->CharacterComponentStatus().cantMove = 1;
            character->CharacterComponentStatus().cantPlaySkill = 1;
            // Also for the start event being handed out now.
            character->UnRegisterAllPassiveSkill();
            character->Model.ListPassiveSkill.clear();
        }
    }
    // The span returned points at the array, so the array is static; a plain local one would be
    // gone when the caller reads it.
    std::span<const Define::PassiveSkillType> ListEventTrigger() override {
        static constexpr Define::PassiveSkillType kKinds[] = {Define::PassiveSkillType::StartBattle};
        return kKinds;
    }

private:
    CoreManager& director;
};

}  // namespace

HeadlessFight::HeadlessFight(const Server::ConfigAll& configDocument,
                             const Server::SkillManager& skillDocument,
                             Server::SaveModel::User playerDocument, View::IViewManager* givenView)
    : config(configDocument), skills(skillDocument), player(std::move(playerDocument)), view(givenView) {
    Engine::World& world = Engine::World::Current();
    if (!view) {
        ownView = std::make_unique<View::NullViewManager>();
        view = ownView.get();
    }
    // An instance already there is kept together with its source, whatever config this harness was
    // given. Otherwise the source is set before the component is made. As config is a reference
    // member, &config is the address of the caller's document, not of something inside this
    // harness.
    if (!Model::ConfigManager::Instance()) {
        Model::ConfigManager::SetDataConfigsSource([document = &config] { return document; });
        Engine::GameObject::Create("Setting/ConfigManager").AddComponent<Model::ConfigManager>();
    }
    Engine::GameObject& scene = world.CreateObject("HeadlessFight");
    root = &scene;
    scene.AddComponent<LogicCorountineService>();
    core = &scene.AddComponent<CoreManager>();
    core->Setup(*view, {&config, &skills, &player});
    core->battleEndedHook = [this](const CoreManager::BattleOutcome& outcome) { Record(outcome); };
    core->sendsCampaignAnalytics = false;
    // The holders start in the first frame.
    world.RunFrame();
}

HeadlessFight::~HeadlessFight() {
    // core is a plain pointer to a component of this object, so it may be touched only while root
    // still resolves.
    if (Engine::GameObject* scene = root.Get()) {
        // The hook captures this, so it is cut before the scene goes; a fight reported during the
        // teardown would otherwise reach a dying harness.
        if (core)
            core->battleEndedHook = nullptr;
        Engine::World::Current().Destroy(*scene);
    }
}

void HeadlessFight::PreparePlayer(const Setup& setup) {
    switch (setup.mode) {
        case BattleState::IdleLoop:
        case BattleState::BossLoop: {
            const auto& map = config.WorldMapConfig;
            size_t i = 0;
            while (i < map.size() && map[i].id != setup.areaStage)
                ++i;
            if (i == map.size())
                throw std::invalid_argument("the stage " + std::to_string(setup.areaStage) +
                                            " is not on the world map");
            // The document names the stage before the one to be fought, or -1 for the first. With
            // 1001, 1002 and 1003 on the map, a setup for 1003 stores 1002 and one for 1001 stores
            // -1.
            player.lb.currentAreaStage = i == 0 ? -1 : map[i - 1].id;
            player.formation.formationHeroes = setup.formation;
            break;
        }
        case BattleState::Dungeon:
            if (!config.DungeonBossConfigRef.Contains(setup.dungeonBossId))
                throw std::invalid_argument("no dungeon boss \"" + setup.dungeonBossId + "\"");
            player.dungeon.formations[setup.dungeonBossId] = setup.formation;
            break;
        case BattleState::Tower: {
            const std::string key = Define::TowerTypeKey(setup.towerType);
            if (!config.TowerConfigRef.Contains(key + "-" + std::to_string(setup.floor)))
                throw std::invalid_argument("no floor " + std::to_string(setup.floor) + " in the tower \"" +
                                            key + "\"");
            // Creates the entry when the player has none for this tower.
            // CoreManager::TransitionToPhaseTowerBattleGrid looks it up by the same key, throws
            // when it is missing, and builds its floor row from floors.
            auto& tower = player.tower.towerInfos[key];
            tower.floors = setup.floor;
            tower.lstHeroId = setup.formation;
            break;
        }
    }
}

void HeadlessFight::Record(const CoreManager::BattleOutcome& outcome) {
    if (!recording)
        return;
    Fight fight;
    fight.outcome = outcome;
    for (auto& [id, character] : core->GetCurrentCharacters())
        fight.fighters.push_back({id, character->Model.TeamId, character->CharacterReport()});
    ++recording->fightCount;
    recording->ticks += outcome.ticks;
    if (running && running->onFight)
        running->onFight(fight);
    // Cleared just before the new fight is added, so one fight remains while fightCount and ticks
    // go on adding up: three waves give a fightCount of 3 and one entry in fights.
    if (running && !running->keepFights)
        recording->fights.clear();
    recording->fights.push_back(std::move(fight));
    if (!outcome.decided)
        return;
    switch (outcome.stateBattle) {
        case BattleState::BossLoop:
            if (outcome.isPlayerWin)
                recording->endBossBattle = core->MakeEndBossBattleRequest();
            break;
        case BattleState::Dungeon:
            recording->endDungeonBattle = core->MakeEndDungeonBattleRequest();
            break;
        case BattleState::Tower:
            if (outcome.isPlayerWin)
                recording->endTowerBattle = core->MakeEndTowerBattleRequest();
            break;
        case BattleState::IdleLoop:
            break;
    }
}

HeadlessFight::Result HeadlessFight::Run(const Setup& setup) {
    PreparePlayer(setup);
    Engine::World& world = Engine::World::Current();
    Result result;
    recording = &result;
    running = &setup;
    world.Get<CameraTarget>().SetPosition(Engine::Vector3::zero);
    Utilities::SetTimeScaleDebug(1);
    if (Profile::ProfileData* profile = GameServices::ProfileData())
        profile->IsDoubleSpeed = setup.doubleSpeed;
    else if (setup.doubleSpeed)
        throw std::invalid_argument("double speed needs the local settings (GameServices::Init)");
    // Both streams are seeded anew in each run, so draws made by an earlier run do not shift those
    // of this one.
    BattleRandom::Current().InitState(setup.battleSeed);
    Utilities::Rng().InitState(setup.rulesSeed);

    bool started = true;
    // A later idle run does not go through director.Init() again, so the campaign data is
    // refreshed here to take in the stage PreparePlayer has just written.
    if (setup.mode == BattleState::IdleLoop && initialised)
        CampaignArea::RefreshData(config, &player);
    auto request = [&]() -> Engine::Task<bool> {
        switch (setup.mode) {
            // The director and the flag are passed as parameters, not captured: parameters are
            // kept in the coroutine's own frame, while the lambda object is a temporary that is
            // gone once this return is done, possibly before the coroutine resumes.
            case BattleState::IdleLoop:
                // The first run starts the director as the battle scene does; a later one changes
                // the formation, which starts the idle fight again.
                return [](CoreManager& director, bool first) -> Engine::Task<bool> {
                    if (first)
                        co_await director.Init();
                    else
                        co_await director.RequestChangeFormationPlayer();
                    co_return true;
                }(*core, !initialised);
            case BattleState::BossLoop:
                CampaignArea::RefreshData(config, &player);
                return core->RequestBossBattleAsync(false);
            case BattleState::Dungeon:
                return core->RequestDungeonBattle(setup.dungeonBossId);
            case BattleState::Tower:
                return core->RequestTowerBattle(setup.towerType);
        }
        throw std::invalid_argument("unknown battle state");
    }();
    initialised = true;
    // The request has cleared the registry; the fight's start event comes later.
    if (setup.stillFighters && setup.mode != BattleState::IdleLoop)
        core->RegisterPassive(std::make_shared<StillFighters>(*core));
    const int wanted = setup.mode == BattleState::IdleLoop ? std::max(1, setup.waves) : 1;
    // Read once it has completed: a completed request does not change.
    bool requestRead = false;
    auto done = [&] {
        if (!requestRead && request.IsCompleted()) {
            requestRead = true;
            // The fault is tested first because asking a faulted task for its result would throw
            // out of the frame loop.
            if (request.IsFaulted() || !request.Result())
                started = false;
        }
        if (!started)
            return true;
        const size_t fights = static_cast<size_t>(result.fightCount);
        if (setup.mode == BattleState::IdleLoop)
            return fights >= static_cast<size_t>(wanted);
        // Record counts the fight during the director's closing steps, so the count alone would
        // stop the frames before the sequence around the fight has finished.
        return fights >= 1 && !core->IsSequenceRunning();
    };
    size_t schedule = 0;
    while (!done() && result.frames < setup.maxFrames) {
        // Applies every entry already due, in list order, so the entries must be sorted by frame.
        // With (0, 2), (0, 3) and (10, 1), frame 0 sets 2 and then 3, and 3 holds until frame 10
        // sets 1.
        while (schedule < setup.timeScaleSchedule.size() &&
               setup.timeScaleSchedule[schedule].first <= result.frames)
            Utilities::SetTimeScaleDebug(setup.timeScaleSchedule[schedule++].second);
        world.RunFrame();
        ++result.frames;
    }
    // done() is also true for a request that failed or was refused, so started is needed to tell
    // that from a fight that ended.
    result.finished = started && done();
    Utilities::SetTimeScaleDebug(1);
    recording = nullptr;
    running = nullptr;
    return result;
}

}  // namespace Brennic::Game::Logic
