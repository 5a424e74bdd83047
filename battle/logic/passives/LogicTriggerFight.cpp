/*
 * Answers, for events about the whole fight, whether a passive should play now. OnCheckPassive in
 * the base class hands each event to CheckActivePassive; true asks for one play, which MaxStack
 * may still refuse. ListEventPassiveSkillTypes names the kinds of event to register for, and the
 * checks that cast rely on that list, since an event of another class makes the cast throw
 * std::bad_cast. Elapsed periods and counted deaths are kept in the trigger object and carry over
 * from one event to the next.
 */
#include "battle/logic/passives/LogicTriggerFight.h"

#include <cmath>

#include "battle/logic/fighter/Character.h"
#include "battle/logic/ground/EventTriggerPassiveSkill.h"

namespace Brennic::Game::Model {

using Define::PassiveSkillType;

// Compares the kind instead of casting, so an event of another kind gives false and throws
// nothing.
bool LogicTriggerStartBattle::CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) {
    return eventTriggerPassive.PassiveType == PassiveSkillType::StartBattle;
}

std::span<const PassiveSkillType> LogicTriggerStartBattle::ListEventPassiveSkillTypes() {
    // The returned span does not own its elements, so the array has to be static; a plain local
    // would be gone when the caller reads it.
    static constexpr PassiveSkillType kKinds[] = {PassiveSkillType::StartBattle};
    return kKinds;
}

// The cast reads the base's baseTriggerPassive because the parameter has already been moved from.
// The reference stays valid as long as the base holds that shared_ptr, so the pointer must not be
// reassigned.
LogicTriggerCombatTime::LogicTriggerCombatTime(std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger,
                                               Logic::Character& character, std::string idPassive)
    : LogicTriggerPassiveSkill(std::move(baseTrigger), character, std::move(idPassive)),
      trigger(dynamic_cast<const TriggerCombatTime&>(*baseTriggerPassive)) {}

bool LogicTriggerCombatTime::CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) {
    const auto& time = dynamic_cast<const EventCombatTime&>(eventTriggerPassive);
    // A period of no seconds has no multiples to pass; a time that is no number passes none.
    if (trigger.AfterTime <= 0 || !std::isfinite(time.CountTime) || time.CountTime < 0)
        return false;
    const double seconds = std::trunc(time.CountTime);
    // Converting a double outside the range of int is undefined behaviour, so such times are
    // turned away before the cast.
    if (seconds >= 2147483647.0)
        return false;
    // With AfterTime 10, a time of 9.9 gives 0 and does not fire, 10.2 gives 1 and fires, 15 gives
    // 1 again and does not, and 35 gives 3 and fires once for 20 and 30 together.
    const int n = static_cast<int>(seconds) / trigger.AfterTime;
    if (n <= countTime)
        return false;
    // Holds the highest multiple reached, so a repeated or earlier time cannot fire again.
    countTime = n;
    return true;
}

std::span<const PassiveSkillType> LogicTriggerCombatTime::ListEventPassiveSkillTypes() {
    static constexpr PassiveSkillType kKinds[] = {PassiveSkillType::CombatTime};
    return kKinds;
}

LogicTriggerCharacterDie::LogicTriggerCharacterDie(std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger,
                                                   Logic::Character& character, std::string idPassive)
    : LogicTriggerPassiveSkill(std::move(baseTrigger), character, std::move(idPassive)),
      trigger(dynamic_cast<const TriggerCharacterDie&>(*baseTriggerPassive)) {}

bool LogicTriggerCharacterDie::CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) {
    const auto& death = dynamic_cast<const EventCharacterDie&>(eventTriggerPassive);
    // Self answers at once and uses neither Each nor countDead.
    if (trigger.TargetType == Define::TargetType::Self)
        return death.IdCharacter == OwnId();
    if (trigger.TargetType == Define::TargetType::Enemies && death.IdTeam != OwnTeam())
        ++countDead;
    else if (trigger.TargetType == Define::TargetType::Alliance && death.IdTeam == OwnTeam())
        ++countDead;
    if (countDead < trigger.Each)
        return false;
    // With Each 3, two watched deaths give false, the third gives true and the count starts over.
    // This happens before OnCheckPassive looks at MaxStack, so a refused play still uses up its
    // deaths.
    countDead = 0;
    return true;
}

std::span<const PassiveSkillType> LogicTriggerCharacterDie::ListEventPassiveSkillTypes() {
    static constexpr PassiveSkillType kKinds[] = {PassiveSkillType::CharacterDie};
    return kKinds;
}

// OnCheckPassive drops events once the owner counts as dead, so this can fire only if the owner's
// death is announced while IsDied is still false.
bool LogicTriggerFirstDeath::CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) {
    const auto& death = dynamic_cast<const EventCharacterDie&>(eventTriggerPassive);
    if (isFirstDeath || death.IdCharacter != OwnId())
        return false;
    isFirstDeath = true;
    return true;
}

std::span<const PassiveSkillType> LogicTriggerFirstDeath::ListEventPassiveSkillTypes() {
    // Waits for the general death event and picks out the owner's by id, not for an event of the
    // kind FirstDeath.
    static constexpr PassiveSkillType kKinds[] = {PassiveSkillType::CharacterDie};
    return kKinds;
}

LogicTriggerCompareTotalMember::LogicTriggerCompareTotalMember(
    std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger, Logic::Character& character,
    std::string idPassive)
    : LogicTriggerPassiveSkill(std::move(baseTrigger), character, std::move(idPassive)),
      trigger(dynamic_cast<const TriggerCompareTotalMember&>(*baseTriggerPassive)) {}

bool LogicTriggerCompareTotalMember::CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) {
    TeamCounts counts;
    bool holds = false;
    if (CountsFromEvent(eventTriggerPassive, counts)) {
        // Both comparisons are strict, so equal teams satisfy neither side; 3 against 2 holds for
        // Alliance, 2 against 2 for nobody. Any other target type leaves holds false.
        if (trigger.TeamHigherCharacter == Define::TargetType::Alliance)
            holds = counts.own > counts.enemy;
        else if (trigger.TeamHigherCharacter == Define::TargetType::Enemies)
            holds = counts.enemy > counts.own;
    }
    // Runs on each failed comparison, also when nothing was played before; DeActivePassiveSkill
    // ignores a call with no play in force.
    if (!holds)
        DeActivePassiveSkill();
    return holds;
}

std::span<const PassiveSkillType> LogicTriggerCompareTotalMember::ListEventPassiveSkillTypes() {
    static constexpr PassiveSkillType kKinds[] = {PassiveSkillType::CharacterDie,
                                                  PassiveSkillType::StartBattle};
    return kKinds;
}

LogicTriggerTotalEnemyRemain::LogicTriggerTotalEnemyRemain(
    std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger, Logic::Character& character,
    std::string idPassive)
    : LogicTriggerPassiveSkill(std::move(baseTrigger), character, std::move(idPassive)),
      trigger(dynamic_cast<const TriggerTotalEnemyRemain&>(*baseTriggerPassive)) {}

bool LogicTriggerTotalEnemyRemain::CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) {
    TeamCounts counts;
    // The match is exact: with TotalEnemy 1 a count of 2 or 0 gives false. Deaths on the owner's
    // side are tested as well, so one that leaves the other team's count at TotalEnemy fires
    // again.
    return CountsFromEvent(eventTriggerPassive, counts) && counts.enemy == trigger.TotalEnemy;
}

std::span<const PassiveSkillType> LogicTriggerTotalEnemyRemain::ListEventPassiveSkillTypes() {
    static constexpr PassiveSkillType kKinds[] = {PassiveSkillType::CharacterDie,
                                                  PassiveSkillType::StartBattle};
    return kKinds;
}

}  // namespace Brennic::Game::Model
