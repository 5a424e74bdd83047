#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/logic/director/CoreManager.h"
#include "battle/logic/ground/EventTriggerPassiveSkill.h"
#include "battle/logic/ground/IRegisterPassive.h"
#include "battle/logic/ground/NullViewManager.h"
#include "model/config/ConfigAll.h"
#include "model/save/User.h"
#include "model/skills/SkillManager.h"
#include "platform/core/TaskCompletionSource.h"
#include "tests/support/WorldTest.h"

namespace Brennic::Testing {

// One command as the recording view saw it: its kind and fighter, the frame it came in, and the
// fields the tests read (the other fighter it names, an amount, a critical flag, hit points).
struct RecordedCommand {
    Game::Define::ActionCharacter kind{};
    std::string id;
    int64_t frame = 0;
    // StopMove and NormalAttack: TargetCharacterId; ActiveNormalAttack: MainTargetId; AddStatus,
    // RemoveStatus and ActiveStatus: StatusId; PlaySkill: TargetCharacterId; ActiveSkillAoe:
    // MainTargetId; MoveBounce: IdTarget (IdFrom in ids); AddModifyStat: CharBeAffect;
    // RemoveModifyStat: the stat types' names, joined by ",".
    std::string other;
    // TakeDamage: DamageTake; HealHp: HealIncrease; ActiveNormalAttack, ActiveSkillAoe and
    // MoveBounce: the flight time.
    float amount = 0;
    // TakeDamage: IsCrit; PlaySkill: HaveCinematic; RemoveStatus: CantPlaySkill.
    bool crit = false;
    // TakeDamage: CurrentHp; AddStatus: Stack; ActiveSkillAoe and ActiveSkillMultiTarget:
    // ActiveIndex; ActiveInstanceSkill: InstanceType.
    int hp = 0;
    // ActiveSkillAoe: TargetIds; ActiveSkillMultiTarget: the targets of ListTargetInfos;
    // ActiveInstanceSkill: ListCharBeAffect; MoveBounce: IdFrom; AddModifyStat: the stat numbers.
    std::vector<std::string> ids;
    // ActiveSkillMultiTarget: the flight times of ListTargetInfos.
    std::vector<float> times;

    bool operator==(const RecordedCommand&) const = default;
};

// One skill cooldown update as the recording view saw it.
struct RecordedCooldown {
    std::string id;
    int64_t frame = 0;
    float percent = 0;
    bool ready = false;
};

// One walk onto the grid as the view was asked for it.
struct RecordedWalk {
    std::vector<Game::Model::ActionTransitionBattle> actions;
    Engine::Vector3 nextBattleBase;
    bool isBossBattle = false;
};

// A view that records what the logic shows: spawned and removed ids and the commands, and the
// director's calls on it. The skill cooldown updates, one per living fighter and tick outside the idle
// fight, go to `cooldowns` only. Its environment changes and walks complete at once unless held; a held
// walk ends when released or cancelled.
class RecordingView : public Game::View::NullViewManager {
public:
    void DoAction(const Game::Model::ActionBase& action) override;
    bool ListensToActions() const override { return true; }
    void RemoveCharacter(const std::vector<std::string>& ids) override;
    void SpawnCharacter(const std::vector<std::shared_ptr<Game::Model::CharacterModel>>& models) override;
    Engine::Task<void> InitData() override;
    Engine::Task<void> TransitionToNextBattle(std::vector<Game::Model::ActionTransitionBattle> actions,
                                              Engine::Vector3 nextBattleBase, bool isBossBattle) override;
    Engine::Task<void> CancelTransitionBattle(
        std::vector<Game::Model::ActionTransitionBattle> actions) override;
    void ChangeBattleState(Game::Define::BattleState state) override;
    Engine::Task<void> CinematicPhaseBoss(
        std::vector<std::shared_ptr<Game::Model::CharacterModel>> listAllChar,
        std::vector<std::string> listIdBoss, Engine::Vector3 currentBattlePosition,
        int typeCinematic) override;
    Engine::Task<void> CinematicPhaseTower(std::vector<std::string> listIdCharacter,
                                           Engine::Vector3 currentBattlePosition) override;
    void ResetAllStatusView() override { ++statusResets; }
    Engine::Task<void> ChangeEnvironment(int areaId) override;
    Engine::Task<void> ForceStopGame() override;
    void ActiveGroupButtonBattleBoss(bool isActive) override { groupButtons.push_back(isActive); }
    void ShowCharacters(const std::vector<std::string>& ids, bool isShow) override;
    void ShowPlayerSkillWhenBattleBoss(const std::vector<std::string>& ids, bool isShow) override;

    // Holds the next environment changes (or walks) until released.
    bool holdEnvironment = false;
    bool holdWalk = false;
    void ReleaseEnvironment();
    void ReleaseWalk();
    // A cancel asked for while no walk runs never completes (a view that waits for a walk).
    bool cancelWaitsForWalk = false;

    int initData = 0;
    int statusResets = 0;
    int forceStops = 0;
    int cancels = 0;
    std::vector<int> environments;
    std::vector<Game::Define::BattleState> states;
    std::vector<RecordedWalk> walks;
    std::vector<bool> groupButtons;
    std::vector<bool> skillPanels;
    // "show:<ids>" / "hide:<ids>", ids joined by ",".
    std::vector<std::string> shows;
    // The boss entrance: every model's id, then "|", then the bosses' ids; the tower entrance's ids.
    std::vector<std::string> cinematics;

    // The commands of one kind, or about one fighter as well.
    std::vector<RecordedCommand> Of(Game::Define::ActionCharacter kind, const std::string& id = {}) const;
    // "<kind>:<fighter>" of every command about `id`, in order.
    std::vector<std::string> KindsFor(const std::string& id) const;
    void Clear() {
        actions.clear();
        commands.clear();
        cooldowns.clear();
    }

    std::vector<std::string> actions;  // "<kind>:<fighter>"
    std::vector<RecordedCommand> commands;
    std::vector<RecordedCooldown> cooldowns;
    std::vector<std::vector<std::string>> removed;
    std::vector<std::vector<std::string>> spawned;

private:
    std::vector<Engine::TaskCompletionSource<>> heldEnvironments;
    std::optional<Engine::TaskCompletionSource<>> walk;
};

// Ticks a fight the way the battle loop does, once per frame in the update step: every fighter of
// the director's table in table order, dead ones included, until one team has no living fighter or
// `maxTicks` ticks have run. Put it on an object after the director.
class TickDriver : public Engine::Component {
public:
    Game::Logic::CoreManager* core = nullptr;
    int maxTicks = 0;
    int ticks = 0;
    bool decided = false;
    bool isPlayerWin = false;
    // Run after every tick (may be empty).
    std::function<void()> afterTick;

protected:
    void Update() override;
};

// A passive-trigger subscriber that records every event it is handed ("<kind>" or "<kind>:<id>" for
// the events about one fighter), and runs `onEvent` (if set) on each.
class EventProbe : public IRegisterPassive {
public:
    void OnCheckPassive(const EventTriggerPassiveSkill& eventBase) override;
    std::span<const Game::Define::PassiveSkillType> ListEventTrigger() override { return kinds; }

    std::vector<Game::Define::PassiveSkillType> kinds;
    std::vector<std::string> seen;
    std::function<void(const EventTriggerPassiveSkill&)> onEvent;
};

// The sample configuration and skill documents, read once per test program.
const Server::ConfigAll& SampleConfig();
const Server::SkillManager& SampleSkills();

// A player who owns the main character (level 12, wearing W0101, A0101 and H0101) and the hero cards
// "card-CB01" (CB01, level 25, star 3), "card-CH02" (CH02, level 5, star 2), "card-EH01" (EH01,
// level 40, star 4), "card-LI01" (LI01, level 30, star 5), "card-CB01-b" (a second CB01) and
// "card-CB02" (CB02, level 10, star 1), with the formation main00, CB01, CH02. Melee: the main
// character (a great sword), CB01, EH01; ranged: CH02, LI01, CB02.
Server::SaveModel::User SamplePlayer();

// A world with the battle configuration holder built from the sample configuration, the logic's
// routine host and a director on a recording view, built from the sample documents and `player`.
class BattleTest : public Engine::Testing::WorldTest {
protected:
    BattleTest();

    Game::Logic::CoreManager& core() { return *core_; }
    RecordingView& view() { return view_; }
    Game::Logic::Character& At(const std::string& id) { return *core().GetCurrentCharacters().At(id); }
    // Moves the fighter onto the centre of cell (x, y), which it then holds.
    void Place(Game::Logic::Character& character, int x, int y);
    // One tick of every fighter, in table order, without a frame.
    void TickAll();
    // An event probe registered for every kind of event.
    std::shared_ptr<EventProbe> ProbeAllEvents();
    // Seeds both random streams of the fight.
    static void Seed(uint64_t seed);
    // Starts ticking the fighters as they stand (already readied) once per frame, up to `maxTicks`.
    TickDriver& Drive(int maxTicks);

    Server::SaveModel::User player = SamplePlayer();

private:
    RecordingView view_;
    Game::Logic::CoreManager* core_ = nullptr;
};

// A boss fight readied with two heroes, "Player_CB01" (melee) and "Player_CH02" (ranged), against
// three level-10 enemies "Enemy_CB01_0" .. "Enemy_CB01_2" (melee) that stand still and never strike
// (rooted and barred from attacking and from skills), with the recorded commands cleared. As at the
// start of a fight, every skill cooldown runs; the heroes' automatic skills are off.
class SkirmishTest : public BattleTest {
protected:
    SkirmishTest();

    Game::Logic::Character& hero() { return At("Player_CB01"); }
    Game::Logic::Character& archer() { return At("Player_CH02"); }
    Game::Logic::Character& foe(int slot) { return At("Enemy_CB01_" + std::to_string(slot)); }
    // Frames of the recorded commands of that kind about that fighter.
    std::vector<int64_t> Frames(Game::Define::ActionCharacter kind, const std::string& id);
};

}  // namespace Brennic::Testing
