/*
 * Gives battle logic tests a world without graphics: sample configuration, skills and player, a
 * view that records the commands it receives, and drivers that advance the fight. The core sends
 * its commands to RecordingView, which notes them with the frame and answers with finished tasks,
 * unless a test asks it to hold a walk or an environment change open. BattleTest builds the
 * managers in the order they depend on each other, and SkirmishTest adds a small fight whose
 * enemies cannot act. The samples are parsed once and shared by the tests of a process, while each
 * SamplePlayer call makes a new player.
 */
#include "tests/battle/logic/BattleFixture.h"

#include <fstream>
#include <sstream>

#include <boost/describe/enum_to_string.hpp>

#include "battle/logic/ground/ActionNormal.h"
#include "battle/logic/ground/BattleRandom.h"
#include "battle/logic/ground/CameraTarget.h"
#include "battle/logic/ground/LogicCorountineService.h"
#include "model/battle/ConfigManager.h"
#include "platform/core/GameObject.h"
#include "server/rules/Utilities.h"

namespace Brennic::Testing {

namespace {

// Paths are relative to the source folder, so tests can run from any working directory. A file
// that cannot be opened gives an empty string and no error here; it is the parser that then meets
// the empty text.
std::string ReadSample(const std::string& path) {
    std::ifstream in(std::string(EMBERLODE_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Flattens the many action types into one record, so tests can compare plain fields. The fields
// are shared and their meaning depends on the kind: hp is the remaining health for damage, the
// stack for an added status and the active index for a skill. Read them together with kind.
void RecordingView::DoAction(const Game::Model::ActionBase& action) {
    using namespace Game::Model;
    // Cooldown updates go to a list of their own and return early, so they appear neither in
    // actions nor in commands and do not disturb checks on the order of the other actions.
    if (const auto* cooldown = dynamic_cast<const ActionNormal::ActionUpdateCooldownSkill*>(&action)) {
        cooldowns.push_back({action.CharacterActionId, Engine::World::Current().time().frameCount,
                             cooldown->PercentCooldown, cooldown->IsSkillReady});
        return;
    }
    // Written as kind:id; a kind without a described name becomes "?".
    actions.push_back(std::string(boost::describe::enum_to_string(action.CharacterAction, "?")) + ":" +
                      action.CharacterActionId);
    RecordedCommand command;
    command.kind = action.CharacterAction;
    command.id = action.CharacterActionId;
    command.frame = Engine::World::Current().time().frameCount;
    // The first matching type wins, so a type derived from another one tested here has to come
    // before it. An action that matches none is still recorded, with kind, id and frame.
    if (const auto* stop = dynamic_cast<const ActionStopMove*>(&action)) {
        command.other = stop->TargetCharacterId;
    } else if (const auto* swing = dynamic_cast<const ActionNormal::ActionNormalAttack*>(&action)) {
        command.other = swing->TargetCharacterId;
    } else if (const auto* blow = dynamic_cast<const ActionNormal::ActionActiveNormalAttack*>(&action)) {
        command.other = blow->MainTargetId;
        // -1 stands for a blow without projectiles, which keeps it apart from a projectile with a
        // move time of 0.
        command.amount = blow->ListProjectileMoveTime.empty() ? -1 : blow->ListProjectileMoveTime[0];
    } else if (const auto* hit = dynamic_cast<const ActionTakeDamage*>(&action)) {
        command.amount = hit->DamageTake;
        command.crit = hit->IsCrit;
        command.hp = hit->CurrentHp;
    } else if (const auto* heal = dynamic_cast<const ActionHealHP*>(&action)) {
        command.amount = heal->HealIncrease;
    } else if (const auto* removed = dynamic_cast<const ActionRemoveStatus*>(&action)) {
        command.other = removed->StatusId;
        command.crit = removed->CantPlaySkill;
    } else if (const auto* added = dynamic_cast<const ActionAddStatus*>(&action)) {
        command.other = added->StatusId;
        command.hp = added->Stack;
    } else if (const auto* active = dynamic_cast<const ActionActiveStatus*>(&action)) {
        command.other = active->StatusId;
    } else if (const auto* play = dynamic_cast<const ActionPlaySkill*>(&action)) {
        command.other = play->TargetCharacterId;
        command.crit = play->HaveCinematic;
    } else if (const auto* aoe = dynamic_cast<const ActionActiveSkillAoe*>(&action)) {
        command.other = aoe->MainTargetId;
        command.amount = aoe->ProjectileMoveTime;
        command.hp = aoe->ActiveIndex;
        command.ids.assign(aoe->TargetIds.begin(), aoe->TargetIds.end());
    } else if (const auto* multi = dynamic_cast<const ActionActiveSkillMultiTarget*>(&action)) {
        command.hp = multi->ActiveIndex;
        // ids and times grow together, so times[i] is the move time towards ids[i].
        for (const auto& info : multi->ListTargetInfos) {
            command.ids.push_back(info.CurrentTargetCharId);
            command.times.push_back(info.MoveTime);
        }
    } else if (const auto* instance = dynamic_cast<const ActionActiveInstanceSkill*>(&action)) {
        command.hp = static_cast<int>(instance->InstanceType);
        command.ids.assign(instance->ListCharBeAffect.begin(), instance->ListCharBeAffect.end());
    } else if (const auto* bounce = dynamic_cast<const ActionMoveBounceProjectile*>(&action)) {
        command.other = bounce->IdTarget;
        command.amount = bounce->MoveTime;
        // The bounce has two ends: ids holds where it comes from, other where it goes.
        command.ids = {bounce->IdFrom};
    } else if (const auto* modify = dynamic_cast<const ActionAddModifyStat*>(&action)) {
        command.other = modify->CharBeAffect;
        for (const auto type : modify->ListStatBonus)
            command.ids.push_back(std::to_string(static_cast<int>(type)));
    } else if (const auto* unmodified = dynamic_cast<const ActionRemoveModifyStat*>(&action)) {
        // The removed stats are joined with commas into other, as names, whereas an added modifier
        // lists them in ids as numbers.
        for (const auto type : unmodified->ListStatBonus)
            command.other +=
                (command.other.empty() ? "" : ",") + std::string(boost::describe::enum_to_string(type, "?"));
    }
    commands.push_back(std::move(command));
}

// An empty id matches all characters. Copies are returned in recorded order, so the result stays
// valid when the view records more or is cleared.
std::vector<RecordedCommand> RecordingView::Of(Game::Define::ActionCharacter kind,
                                               const std::string& id) const {
    std::vector<RecordedCommand> out;
    for (const auto& command : commands)
        if (command.kind == kind && (id.empty() || command.id == id))
            out.push_back(command);
    return out;
}

// Uses the same kind:id form as actions, so the two can be compared directly. Cooldown updates are
// missing here too.
std::vector<std::string> RecordingView::KindsFor(const std::string& id) const {
    std::vector<std::string> out;
    for (const auto& command : commands)
        if (command.id == id)
            out.push_back(std::string(boost::describe::enum_to_string(command.kind, "?")) + ":" + id);
    return out;
}

void RecordingView::RemoveCharacter(const std::vector<std::string>& ids) {
    removed.push_back(ids);
}

// Keeps one list of ids per call, so a test can tell one spawn of three from three spawns of one.
void RecordingView::SpawnCharacter(const std::vector<std::shared_ptr<Game::Model::CharacterModel>>& models) {
    std::vector<std::string> ids;
    for (const auto& model : models)
        ids.push_back(model->IdInGame);
    spawned.push_back(ids);
}

Engine::Task<void> RecordingView::InitData() {
    ++initData;
    return Engine::CompletedTask();
}

namespace {
// The ids a and b give "a,b", and an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& ids) {
    std::string text;
    for (const auto& id : ids)
        text += (text.empty() ? "" : ",") + id;
    return text;
}
}  // namespace

// The camera target jumps to the new base at once, even when the walk is held, so logic that reads
// it sees the end position while the task is still open. With holdWalk set, the task stays pending
// until ReleaseWalk or a cancel.
Engine::Task<void> RecordingView::TransitionToNextBattle(
    std::vector<Game::Model::ActionTransitionBattle> actions, Engine::Vector3 nextBattleBase,
    bool isBossBattle) {
    walks.push_back({actions, nextBattleBase, isBossBattle});
    Engine::World::Current().Get<Game::Logic::CameraTarget>().SetPosition(nextBattleBase);
    if (!holdWalk)
        return Engine::CompletedTask();
    // Replaces the source of an earlier walk, so ReleaseWalk and the cancel act on the latest one.
    walk.emplace();
    return walk->GetTask();
}

// A walk still pending is cancelled, and the cancel itself finishes at once. Otherwise the answer
// depends on cancelWaitsForWalk.
Engine::Task<void> RecordingView::CancelTransitionBattle(std::vector<Game::Model::ActionTransitionBattle>) {
    ++cancels;
    if (walk && !walk->IsCompleted()) {
        walk->TrySetCanceled();
        return Engine::CompletedTask();
    }
    // The source is a temporary that the view does not keep, so neither ReleaseWalk nor another
    // method here can complete this task. It plays a cancel that does not come back.
    if (cancelWaitsForWalk)
        return Engine::TaskCompletionSource<>().GetTask();
    return Engine::CompletedTask();
}

// Does nothing if no walk was held. The Try form allows for a walk that a cancel has already
// ended.
void RecordingView::ReleaseWalk() {
    if (walk)
        walk->TrySetResult();
}

void RecordingView::ChangeBattleState(Game::Define::BattleState state) {
    NullViewManager::ChangeBattleState(state);
    states.push_back(state);
}

// Recorded as one text, characters|bosses|type: characters a and b with boss b and type 1 give
// "a,b|b|1".
Engine::Task<void> RecordingView::CinematicPhaseBoss(
    std::vector<std::shared_ptr<Game::Model::CharacterModel>> listAllChar,
    std::vector<std::string> listIdBoss, Engine::Vector3, int typeCinematic) {
    std::vector<std::string> ids;
    for (const auto& model : listAllChar)
        ids.push_back(model->IdInGame);
    cinematics.push_back(Joined(ids) + "|" + Joined(listIdBoss) + "|" + std::to_string(typeCinematic));
    return Engine::CompletedTask();
}

Engine::Task<void> RecordingView::CinematicPhaseTower(std::vector<std::string> listIdCharacter,
                                                      Engine::Vector3) {
    cinematics.push_back(Joined(listIdCharacter));
    return Engine::CompletedTask();
}

// Each held call gets a source of its own, so several changes can be open at the same time, unlike
// the single held walk.
Engine::Task<void> RecordingView::ChangeEnvironment(int areaId) {
    environments.push_back(areaId);
    if (!holdEnvironment)
        return Engine::CompletedTask();
    return heldEnvironments.emplace_back().GetTask();
}

// Completes the held changes in the order they were asked for, then forgets them; holdEnvironment
// stays as it was, so later calls are held again if it is set.
void RecordingView::ReleaseEnvironment() {
    for (auto& held : heldEnvironments)
        held.TrySetResult();
    heldEnvironments.clear();
}

Engine::Task<void> RecordingView::ForceStopGame() {
    ++forceStops;
    return Engine::CompletedTask();
}

void RecordingView::ShowCharacters(const std::vector<std::string>& ids, bool isShow) {
    shows.push_back(std::string(isShow ? "show:" : "hide:") + Joined(ids));
}

void RecordingView::ShowPlayerSkillWhenBattleBoss(const std::vector<std::string>&, bool isShow) {
    skillPanels.push_back(isShow);
}

// Parsed on first use and deliberately kept until the process ends, so pointers to it held by
// managers stay valid across tests. PrepareData runs inside the initializer, so no caller sees the
// configuration before it.
const Server::ConfigAll& SampleConfig() {
    static const Server::ConfigAll* config = [] {
        auto* c = new Server::ConfigAll(Server::ConfigAll::Parse(ReadSample("data/config/config.json")));
        c->PrepareData();
        return c;
    }();
    return *config;
}

const Server::SkillManager& SampleSkills() {
    static const Server::SkillManager* skills =
        new Server::SkillManager(Server::SkillManager::Parse(ReadSample("data/skills/SkillManager.json")));
    return *skills;
}

// The inventories are keyed by card id, and formation and equipped items refer to those keys, not
// to the character or equipment ids. card-CB01 and card-CB01-b show the difference: two cards of
// the same character CB01.
Server::SaveModel::User SamplePlayer() {
    Server::SaveModel::User user;
    auto& main = user.mainCharacter;
    main.level = 12;
    main.faceId = "FACE01";
    main.hairId = "HAIR01";
    main.skinColorId = "SKIN01";
    main.sexIndex = 1;
    main.weaponInventoryId = "eq-weapon";
    main.armorInventoryId = "eq-armor";
    main.headGearInventoryId = "eq-head";
    auto& equipment = user.inventory.equipmentCards;
    equipment["eq-weapon"] = {"eq-weapon", "W0101", 2};
    equipment["eq-armor"] = {"eq-armor", "A0101", 1};
    equipment["eq-head"] = {"eq-head", "H0101", 1};
    auto& cards = user.inventory.characterCards;
    cards["card-CB01"] = {"card-CB01", "CB01", 3, 25};
    cards["card-CH02"] = {"card-CH02", "CH02", 2, 5};
    cards["card-EH01"] = {"card-EH01", "EH01", 4, 40};
    cards["card-LI01"] = {"card-LI01", "LI01", 5, 30};
    cards["card-CB01-b"] = {"card-CB01-b", "CB01", 1, 1};
    cards["card-CB02"] = {"card-CB02", "CB02", 1, 10};
    user.formation.formationHeroes = {"main00", "card-CB01", "card-CH02"};
    user.lb.currentAreaStage = -1;
    return user;
}

// The order matters: the source of the configuration is set before the component that reads it is
// created, and Setup comes last because the core needs the registry. The core is handed a pointer
// to player, which belongs to the fixture.
BattleTest::BattleTest() {
    Game::Model::ConfigManager::SetDataConfigsSource([] { return &SampleConfig(); });
    Engine::GameObject::Create("Setting/ConfigManager").AddComponent<Game::Model::ConfigManager>();
    Engine::GameObject::Create("LogicCorountineService").AddComponent<Game::Logic::LogicCorountineService>();
    core_ = &Engine::GameObject::Create("CoreManager").AddComponent<Game::Logic::CoreManager>();
    RunFrames(1);  // the configuration holder builds its registry when it starts
    core_->Setup(view_, {&SampleConfig(), &SampleSkills(), &player});
}

// One battle step per frame until one side is gone or the limit is reached; from then on the
// result stays as it is. Without a core it does nothing, so the component may be created first and
// wired afterwards, as Drive does.
void TickDriver::Update() {
    if (decided || !core)
        return;
    for (auto& [id, character] : core->GetCurrentCharacters())
        character->UpdateBattle();
    ++ticks;
    // Runs before the sides are counted, so a character that the hook removes already counts
    // towards the decision of this tick.
    if (afterTick)
        afterTick();
    const int players = core->GetTotalCharacterByTeamId(Game::Define::IdTeam::Player);
    const int enemies = core->GetTotalCharacterByTeamId(Game::Define::IdTeam::Enemy);
    // Reaching the limit is no win: with two players and one enemy left at maxTicks, decided
    // becomes true and isPlayerWin false. The same holds when both sides fall in one tick.
    if (players < 1 || enemies < 1 || ticks >= maxTicks) {
        decided = true;
        isPlayerWin = players > 0 && enemies < 1;
    }
}

// Writes the kind and, for the event types listed, the id of the character concerned, as kind:id.
// Other events leave the kind alone without a colon.
void EventProbe::OnCheckPassive(const EventTriggerPassiveSkill& eventBase) {
    std::string entry(boost::describe::enum_to_string(eventBase.PassiveType, "?"));
    if (const auto* e = dynamic_cast<const EventAttack*>(&eventBase))
        entry += ":" + e->IdCharacterAttack;
    else if (const auto* e = dynamic_cast<const EventBeHit*>(&eventBase))
        entry += ":" + e->IdCharacterBeHit;
    else if (const auto* e = dynamic_cast<const EventAttackEnemyBelowHp*>(&eventBase))
        entry += ":" + e->IdCharacterAttack;
    else if (const auto* e = dynamic_cast<const EventAttackEnemyNegativeStatus*>(&eventBase))
        entry += ":" + e->IdCharacterAttack;
    else if (const auto* e = dynamic_cast<const EventReceiveDamage*>(&eventBase))
        entry += ":" + e->IdCharacterReceiveDamage;
    else if (const auto* e = dynamic_cast<const EventBelowHp*>(&eventBase))
        entry += ":" + e->IdCharacter;
    else if (const auto* e = dynamic_cast<const EventKillEnemy*>(&eventBase))
        entry += ":" + e->idKiller;
    else if (const auto* e = dynamic_cast<const EventCharacterDie*>(&eventBase))
        entry += ":" + e->IdCharacter;
    else if (const auto* e = dynamic_cast<const EventActiveSkillWithoutKill*>(&eventBase))
        entry += ":" + e->IdCharacterActiveSkill;
    else if (const auto* e = dynamic_cast<const EventUnderNegativeStatus*>(&eventBase))
        entry += ":" + e->IdCharacterReceiver;
    seen.push_back(std::move(entry));
    // Called after the entry is stored, so the callback already finds its own event at the end of
    // seen.
    if (onEvent)
        onEvent(eventBase);
}

// Frees the old cell before taking the new one. In the opposite order, placing a character on the
// cell it already stands on would leave that cell marked free under it. Cell state, CurrentCell
// and position are changed together so that grid and character agree.
void BattleTest::Place(Game::Logic::Character& character, int x, int y) {
    Game::Logic::BattleGrid& grid = core().GetBattleGrid();
    if (character.CurrentCell)
        grid.SetCellState(*character.CurrentCell, Game::Logic::BattleGrid::CellState::Free);
    Game::Logic::BattleGrid::Cell& cell = grid.GetCell(x, y);
    grid.SetCellState(cell, Game::Logic::BattleGrid::CellState::Using);
    character.CurrentCell = &cell;
    character.ForcePosition(cell.CenterPosition);
}

void BattleTest::TickAll() {
    for (auto& [id, character] : core().GetCurrentCharacters())
        character->UpdateBattle();
}

// Subscribes to the kinds from 0 up to TotalEnemyRemain, which relies on the enum being numbered
// without gaps and ending there; a kind added after it would go unseen. The probe is shared
// between the core and the test.
std::shared_ptr<EventProbe> BattleTest::ProbeAllEvents() {
    auto probe = std::make_shared<EventProbe>();
    for (int kind = 0; kind <= static_cast<int>(Game::Define::PassiveSkillType::TotalEnemyRemain); ++kind)
        probe->kinds.push_back(static_cast<Game::Define::PassiveSkillType>(kind));
    core().RegisterPassive(probe);
    return probe;
}

// Both generators have to be set for a repeatable fight. They get different seeds, for example 1
// and 2 for Seed(1), so that they do not start from the same one.
void BattleTest::Seed(uint64_t seed) {
    Game::Logic::BattleRandom::Current().InitState(seed);
    Rpg::Utils::Utilities::Rng().InitState(seed + 1);
}

// The driver belongs to its game object, and the test gets a reference to read the outcome from.
// It ticks only as the test lets frames run.
TickDriver& BattleTest::Drive(int maxTicks) {
    auto& driver = Engine::GameObject::Create("TickDriver").AddComponent<TickDriver>();
    driver.core = &core();
    driver.maxTicks = maxTicks;
    return driver;
}

// Two player characters against three equal enemies, brought to a known starting point: cooldowns
// reset, automatic skills off for hero and archer, and the enemies held still, so what happens
// next comes from the test.
SkirmishTest::SkirmishTest() {
    Game::Model::CharacterInfo enemy;
    enemy.CharacterId = "CB01";
    enemy.Level = 10;
    enemy.Star = 1;
    enemy.ScaleBoss = 1;
    core().SpawnPlayerCharacter({"card-CB01", "card-CH02"});
    core().SpawnEnemyCharacter({enemy, enemy, enemy});
    core().StateBattle(Game::Define::BattleState::BossLoop);
    core().InitDataCharacter();
    // Set after InitDataCharacter, once the characters are in place. The three counters keep an
    // enemy from moving, attacking and using skills, while it can still be a target.
    for (int slot = 0; slot < 3; ++slot) {
        auto& counters = foe(slot).CharacterComponentStatus();
        counters.cantMove = 1;
        counters.cantAttack = 1;
        counters.cantPlaySkill = 1;
    }
    for (auto& [id, character] : core().GetCurrentCharacters())
        character->ResetCooldownSkill(true);
    hero().IsAutoPlaySkill(false);
    archer().IsAutoPlaySkill(false);
    // Seeding comes after the setup, so random numbers drawn while spawning do not shift the
    // test's sequence. Clearing the view last drops the setup's commands from the record.
    Seed(1);
    view().Clear();
}

// The frames of the matching commands in recorded order; the differences between neighbours give
// intervals, such as the time between two attacks.
std::vector<int64_t> SkirmishTest::Frames(Game::Define::ActionCharacter kind, const std::string& id) {
    std::vector<int64_t> frames;
    for (const auto& command : view().Of(kind, id))
        frames.push_back(command.frame);
    return frames;
}

}  // namespace Brennic::Testing
