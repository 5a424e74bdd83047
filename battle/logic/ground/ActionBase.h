#pragma once

#include <string>
#include <vector>

#include <boost/describe/enum.hpp>

#include "platform/core/BlockPool.h"

namespace Brennic::Game::Define {

// The kind of a logic-to-view command; each kind has exactly one command class.
enum class ActionCharacter {
    TransitionBattle = 0,
    MoveToPosition = 1,
    PlaySkill = 2,
    HealHp = 3,
    TakeDamage = 4,
    Die = 5,
    AddStatus = 6,
    RemoveStatus = 7,
    ActiveSkillAoe = 8,
    ActiveSkillMultiTarget = 9,
    NormalAttack = 10,
    ActiveNormalAttack = 11,
    ActiveStatus = 12,
    UpdateCooldownSkill = 13,
    StopMove = 14,
    StopAttack = 15,
    StopPlaySkill = 16,
    MoveBounce = 17,
    UpdateDungeonBoss = 18,
    ActiveInstanceSkill = 19,
    AddModifyStat = 20,
    RemoveModifyStat = 21,
};
BOOST_DESCRIBE_ENUM(ActionCharacter, TransitionBattle, MoveToPosition, PlaySkill, HealHp, TakeDamage, Die,
                    AddStatus, RemoveStatus, ActiveSkillAoe, ActiveSkillMultiTarget, NormalAttack,
                    ActiveNormalAttack, ActiveStatus, UpdateCooldownSkill, StopMove, StopAttack,
                    StopPlaySkill, MoveBounce, UpdateDungeonBoss, ActiveInstanceSkill, AddModifyStat,
                    RemoveModifyStat)

}  // namespace Brennic::Game::Define

namespace Brennic::Game::Model {

// A list a command carries, in the engine's block pool: a listening view gets commands with lists at
// every blow.
template <class T>
using CommandList = std::vector<T, Engine::PoolAllocator<T>>;

// The base of every command the battle logic hands to the view: which fighter it is about (its
// in-game id) and what kind of event it tells. Commands are plain data, made fresh for one event,
// filled by the sender and handed to IViewManager::DoAction, which only reads them during the call.
class ActionBase {
public:
    virtual ~ActionBase() = default;

    std::string CharacterActionId;
    Define::ActionCharacter CharacterAction;

protected:
    ActionBase(std::string characterActionId, Define::ActionCharacter kind)
        : CharacterActionId(std::move(characterActionId)), CharacterAction(kind) {}
    ActionBase(const ActionBase&) = default;
    ActionBase& operator=(const ActionBase&) = default;
};

}  // namespace Brennic::Game::Model
