/*
 * Chooses the run-time class for a status definition by its StatusType and builds it in the block
 * pool. Damage bases and shield values are filled in right after construction, from the stats of
 * the caster or the target. The link case first searches the target's team for a partner and can
 * come back empty-handed, so callers must handle null. The countdown is not started here.
 */
#include "battle/logic/statuses/LogicStatusFactory.h"

#include <utility>

#include "battle/logic/fighter/Character.h"
#include "battle/logic/fighter/TargetCondition.h"
#include "battle/logic/ground/ICoreManager.h"
#include "battle/logic/statuses/LogicCharmedStatus.h"
#include "battle/logic/statuses/LogicDpsAoeStatus.h"
#include "battle/logic/statuses/LogicDpsStatus.h"
#include "battle/logic/statuses/LogicHpRecoveryStatus.h"
#include "battle/logic/statuses/LogicLinkShareDamageStatus.h"
#include "battle/logic/statuses/LogicMarkStatus.h"
#include "battle/logic/statuses/LogicProtectionStatus.h"
#include "battle/logic/statuses/LogicShieldStatus.h"
#include "battle/logic/statuses/LogicTauntStatus.h"
#include "battle/logic/statuses/LogicUnDeadStatus.h"
#include "platform/core/BlockPool.h"
#include "platform/core/ScratchVector.h"

namespace Brennic::Game::Model {

namespace {

using Define::SkillStatusType;
using Logic::Character;
using Logic::TargetCondition;
namespace M = Game::Model;

// A status in the block pool: the fight makes and drops them all the time.
template <class Status, class... Args>
std::shared_ptr<Status> Make(Args&&... args) {
    // The object and its reference count share one pool allocation. A shared_ptr owner is also
    // what lets the statuses lock weak_from_this() while they remove themselves.
    return std::allocate_shared<Status>(Engine::PoolAllocator<Status>(), std::forward<Args>(args)...);
}

// Every source other than Target falls back to the caster's stats.
const Logic::CharacterStat& StatsOfSource(Define::SourceStatType source, const Character& caster,
                                          const Character& taker) {
    return source == Define::SourceStatType::Target ? taker.CharacterStat() : caster.CharacterStat();
}

}  // namespace

std::shared_ptr<LogicBaseStatus> CreateLogicStatus(const std::shared_ptr<const BaseStatus>& status,
                                                   Character& caster, Character& characterTake,
                                                   Logic::ICoreManager& coreManager) {
    switch (status->StatusType) {
        case SkillStatusType::HpRecovery:
            return Make<LogicHpRecoveryStatus>(status, &characterTake);
        case SkillStatusType::Dps: {
            // The downcast is unchecked, so a definition whose class does not match its type is
            // undefined behaviour here. The constructor's own dynamic cast does not guard against
            // that.
            const auto& dps = static_cast<const M::DpsStatus&>(*status);
            auto logic = Make<LogicDpsStatus>(status, &characterTake, &caster);
            // The stat is read once, at creation, and each pulse multiplies the stored number. A
            // later change to the stat does not reach this status by itself.
            logic->DamageChar(
                StatsOfSource(dps.SourceStat, caster, characterTake).GetStatByTypeStat(dps.TypeStat));
            return logic;
        }
        case SkillStatusType::Mark:
            return Make<LogicMarkStatus>(status, &characterTake);
        case SkillStatusType::Shield: {
            const auto& shield = static_cast<const M::ShieldStatus&>(*status);
            auto logic = Make<LogicShieldStatus>(status, &characterTake);
            // Without this call the value stays 0, and a first hit of 50 would end the shield and
            // let all 50 through.
            logic->SetShieldValue(StatsOfSource(shield.SourceStat, caster, characterTake));
            return logic;
        }
        case SkillStatusType::Charmed:
            return Make<LogicCharmedStatus>(status, &characterTake);
        case SkillStatusType::BuffDpsAoe: {
            const auto& aura = static_cast<const M::BuffDpsAoeStatus&>(*status);
            auto logic = Make<LogicDpsAoeStatus>(status, &characterTake, &caster);
            logic->DamageChar(
                StatsOfSource(aura.SourceStat, caster, characterTake).GetStatByTypeStat(aura.TypeStat));
            return logic;
        }
        case SkillStatusType::Taunt:
            return Make<LogicTauntStatus>(status, &characterTake);
        case SkillStatusType::LinkShareDamage: {
            const auto& link = static_cast<const M::LinkShareDamageStatus&>(*status);
            if (!link.ConditionTarget)
                return nullptr;
            Character* partner = nullptr;
            Engine::ScratchVector<Character*> candidates;
            // The search covers the team of the fighter that takes the status, which need not be
            // the caster's.
            coreManager.CollectCharactersByTeamId(characterTake.MyTeam.TeamId, *candidates);
            TargetCondition::ChooseByCondition(*link.ConditionTarget, *candidates);
            for (Character* candidate : candidates) {
                // Compares configuration ids, not pointers, so another fighter with the caster's
                // id is passed over too. The first match wins, so the order left by
                // ChooseByCondition decides: with ids A, A, B and a caster of id A, B becomes the
                // partner.
                if (candidate->Model.IdInConfig != caster.Model.IdInConfig) {
                    partner = candidate;
                    break;
                }
            }
            // A link with nobody to share with is not created at all, rather than made with a null
            // partner.
            if (!partner)
                return nullptr;
            return Make<LogicLinkShareDamageStatus>(status, &characterTake, partner);
        }
        case SkillStatusType::Protection:
            // The caster becomes the protector that pays for the hits, while the target holds the
            // status.
            return Make<LogicProtectionStatus>(status, &characterTake, &caster);
        case SkillStatusType::UnDead:
            return Make<LogicUnDeadStatus>(status, &characterTake);
        default:
            return Make<LogicBaseStatus>(status, &characterTake);
    }
}

}  // namespace Brennic::Game::Model
