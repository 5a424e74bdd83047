/*
 * Decides from hit, damage, hit-point, crowd-control and status events whether the owner's passive
 * should play. Each trigger names the event kinds it wants, then tests each event in
 * CheckActivePassive, where true asks for a play. Conditions that can lapse take the passive off
 * themselves through DeActivePassiveSkill and still answer false. Counters and flags stay in the
 * trigger object from one event to the next, so the order of events matters. Documents and events
 * are downcast by reference, so one of the wrong type throws std::bad_cast.
 */
#include "battle/logic/passives/LogicTriggerDefence.h"

#include <algorithm>
#include <cmath>

#include "battle/logic/fighter/Character.h"
#include "battle/logic/ground/EventTriggerPassiveSkill.h"

namespace Brennic::Game::Model {

using Define::PassiveSkillType;

// The cast reads baseTriggerPassive, not the parameter, which has already been moved from when
// `trigger` is bound. The reference points into that document, so it must stay alive as long as
// this trigger. The constructors below that bind `trigger` follow the same order.
LogicTriggerBeHit::LogicTriggerBeHit(std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger,
                                     Logic::Character& character, std::string idPassive)
    : LogicTriggerPassiveSkill(std::move(baseTrigger), character, std::move(idPassive)),
      trigger(dynamic_cast<const TriggerBeHit&>(*baseTriggerPassive)) {}

bool LogicTriggerBeHit::CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) {
    if (dynamic_cast<const EventBeHit&>(eventTriggerPassive).IdCharacterBeHit != OwnId())
        return false;
    // With EachBeHit 3, the first two hits count 1 and 2 and answer false; the third reaches 3,
    // resets the count and answers true. A value of 1 or less makes every hit answer true.
    if (++countBeHit < trigger.EachBeHit)
        return false;
    countBeHit = 0;
    return true;
}

std::span<const PassiveSkillType> LogicTriggerBeHit::ListEventPassiveSkillTypes() {
    // Static storage keeps the array alive after the return; a span over a local array would
    // dangle.
    static constexpr PassiveSkillType kKinds[] = {PassiveSkillType::BeHit};
    return kKinds;
}

// No field of the document is needed later, so the cast's result is discarded; it remains as a
// type check that fails at construction rather than during a fight.
LogicTriggerReceiveDamage::LogicTriggerReceiveDamage(
    std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger, Logic::Character& character,
    std::string idPassive)
    : LogicTriggerPassiveSkill(std::move(baseTrigger), character, std::move(idPassive)) {
    (void)dynamic_cast<const TriggerReceiveDamage&>(*baseTriggerPassive);
}

bool LogicTriggerReceiveDamage::CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) {
    return dynamic_cast<const EventReceiveDamage&>(eventTriggerPassive).IdCharacterReceiveDamage == OwnId();
}

std::span<const PassiveSkillType> LogicTriggerReceiveDamage::ListEventPassiveSkillTypes() {
    static constexpr PassiveSkillType kKinds[] = {PassiveSkillType::ReceiveDamage};
    return kKinds;
}

LogicTriggerBelowHp::LogicTriggerBelowHp(std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger,
                                         Logic::Character& character, std::string idPassive)
    : LogicTriggerPassiveSkill(std::move(baseTrigger), character, std::move(idPassive)),
      trigger(dynamic_cast<const TriggerBellowHp&>(*baseTriggerPassive)) {}

bool LogicTriggerBelowHp::CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) {
    const auto& hp = dynamic_cast<const EventBelowHp&>(eventTriggerPassive);
    // Stays false for a target type outside the three cases, so such a trigger ignores every
    // event.
    bool watched = false;
    switch (trigger.TargetType) {
        case Define::TargetType::Enemies:
            watched = hp.IdTeam == EnemyTeamId();
            break;
        case Define::TargetType::Alliance:
            watched = hp.IdTeam == MyTeamId();
            break;
        case Define::TargetType::Self:
            watched = hp.IdCharacter == OwnId();
            break;
        default:
            break;
    }
    if (!watched)
        return false;
    // The mark itself counts as below: with MarkHp 0.3, a remainder of exactly 0.3 answers true.
    // Each further event at or under the mark answers true again.
    if (hp.PercentRemainHp <= trigger.MarkHp)
        return true;
    // The stack is emptied before the call, so later events above the mark do not take the passive
    // off a second time.
    if (countStack > 0) {
        countStack = 0;
        DeActivePassiveSkill();
    }
    return false;
}

std::span<const PassiveSkillType> LogicTriggerBelowHp::ListEventPassiveSkillTypes() {
    static constexpr PassiveSkillType kKinds[] = {PassiveSkillType::BelowHp};
    return kKinds;
}

LogicTriggerLostHp::LogicTriggerLostHp(std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger,
                                       Logic::Character& character, std::string idPassive)
    : LogicTriggerPassiveSkill(std::move(baseTrigger), character, std::move(idPassive)),
      trigger(dynamic_cast<const TriggerLostHp&>(*baseTriggerPassive)) {}

bool LogicTriggerLostHp::CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) {
    const auto& hp = dynamic_cast<const EventBelowHp&>(eventTriggerPassive);
    if (hp.IdCharacter != OwnId())
        return false;
    const int maxStack = baseTriggerPassive->MaxStack;
    // Read once, so both loops below work from the count as it stood before any play.
    const int s = countStack;
    if (maxStack > 0 && s >= maxStack)
        return false;
    // A step of no hit points (or of none that is a number) counts nothing.
    if (!(trigger.EachHpLost > 0) || !std::isfinite(trigger.EachHpLost))
        return false;
    // PercentRemainHp is a fraction from 0 to 1. With EachHpLost 0.1 and 0.65 remaining, 0.35 /
    // 0.1 gives about 3.5, cut to 3 whole steps.
    const float steps = (1 - hp.PercentRemainHp) / trigger.EachHpLost;
    // Clamping comes before the cast because converting a float outside int's range is undefined.
    // A remainder above 1 gives a negative quotient and so 0 steps.
    int n = std::isfinite(steps) ? static_cast<int>(std::clamp(steps, 0.0f, 1e6f)) : 0;
    // One heavy hit counts no more steps than the stack allows.
    if (maxStack > 0)
        n = std::min(n, maxStack);
    // At most one of the two loops runs. Going from 1 step to 3 plays twice; healing from 3 back
    // to 1 takes two plays off; an unchanged count does neither.
    for (int i = s; i < n; ++i)
        ActivePassiveSkill();
    for (int i = n; i < s; ++i)
        DeActivePassiveSkill();
    countStack = n;
    return false;
}

std::span<const PassiveSkillType> LogicTriggerLostHp::ListEventPassiveSkillTypes() {
    static constexpr PassiveSkillType kKinds[] = {PassiveSkillType::BelowHp};
    return kKinds;
}

LogicTriggerBeCc::LogicTriggerBeCc(std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger,
                                   Logic::Character& character, std::string idPassive)
    : LogicTriggerPassiveSkill(std::move(baseTrigger), character, std::move(idPassive)),
      trigger(dynamic_cast<const TriggerBeCc&>(*baseTriggerPassive)) {}

bool LogicTriggerBeCc::CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) {
    const auto& cc = dynamic_cast<const EventBeCc&>(eventTriggerPassive);
    // Both the fighter and its team are passed, since the target type decides which of them
    // matters.
    return Concerns(trigger.TargetType, cc.IdCharacter, cc.IdTeam);
}

std::span<const PassiveSkillType> LogicTriggerBeCc::ListEventPassiveSkillTypes() {
    static constexpr PassiveSkillType kKinds[] = {PassiveSkillType::BeCc};
    return kKinds;
}

LogicTriggerReceiveBuff::LogicTriggerReceiveBuff(std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger,
                                                 Logic::Character& character, std::string idPassive)
    : LogicTriggerPassiveSkill(std::move(baseTrigger), character, std::move(idPassive)),
      trigger(dynamic_cast<const TriggerReceiveBuff&>(*baseTriggerPassive)) {}

bool LogicTriggerReceiveBuff::CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) {
    const auto& buff = dynamic_cast<const EventReceiveBuff&>(eventTriggerPassive);
    // The behaviour is compared first; a status of another kind is ignored whoever receives it.
    if (buff.TypeStatusBehavior != trigger.StatusType)
        return false;
    switch (trigger.TargetType) {
        case Define::TargetType::Enemies:
            return buff.TeamId == EnemyTeamId();
        case Define::TargetType::Self:
            return buff.IdCharacterReceive == OwnId();
        case Define::TargetType::Alliance:
            return buff.TeamId == MyTeamId();
        default:
            return false;
    }
}

std::span<const PassiveSkillType> LogicTriggerReceiveBuff::ListEventPassiveSkillTypes() {
    static constexpr PassiveSkillType kKinds[] = {PassiveSkillType::ReceiveBuff};
    return kKinds;
}

bool LogicTriggerUnderNegativeStatus::CheckActivePassive(
    const EventTriggerPassiveSkill& eventTriggerPassive) {
    const auto& negative = dynamic_cast<const EventUnderNegativeStatus&>(eventTriggerPassive);
    // An event that agrees with the flag changes nothing: a second negative status does not replay
    // the passive, and a removal while it is off is ignored.
    if (negative.IdCharacterReceiver != OwnId() || negative.IsUnderNegative == isActivePassive)
        return false;
    if (negative.IsUnderNegative) {
        isActivePassive = true;
        return true;
    }
    // One negative status went; the passive holds while another remains.
    if (characterHavePassive.CharacterStatus().HaveBehaviorStatus(Define::StatusBehaviorType::Negative))
        return false;
    // Cleared before the passive comes off, so an event raised during that call would already find
    // it off.
    isActivePassive = false;
    DeActivePassiveSkill();
    return false;
}

std::span<const PassiveSkillType> LogicTriggerUnderNegativeStatus::ListEventPassiveSkillTypes() {
    static constexpr PassiveSkillType kKinds[] = {PassiveSkillType::UnderNegativeStatus};
    return kKinds;
}

}  // namespace Brennic::Game::Model
