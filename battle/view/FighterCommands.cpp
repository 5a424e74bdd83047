/*
 * Turns a command held by its base class into a call of the matching CharacterView handler.
 * Dispatch picks the case by the CharacterAction tag, then As checks that the object really has
 * the class paired with that tag before a handler sees it. The tag alone decides the return value;
 * the class check decides whether the handler runs. Nothing is kept between calls: the handler
 * runs inside Dispatch, on the caller's own object.
 */
#include "battle/view/FighterCommands.h"

#include <string>

#include "battle/logic/ground/Actions.h"
#include "battle/view/CharacterView.h"
#include "platform/core/Log.h"

namespace Brennic::Game::View {

namespace {

// The command as its kind's class; a mismatch is the sender's fault and is logged.
template <class T>
const T* As(const Model::ActionBase& action) {
    // The pointer form of the cast gives null on a mismatch instead of throwing; an object of a
    // class derived from T also passes. The result points into the caller's command, so it is
    // valid only as long as that command.
    const T* typed = dynamic_cast<const T*>(&action);
    if (!typed)
        Engine::Log::Error("battle view: command " +
                           std::to_string(static_cast<int>(action.CharacterAction)) + " for \"" +
                           action.CharacterActionId + "\" is not of its kind's class");
    return typed;
}

}  // namespace

// A new single-fighter kind needs its own case here, pairing the tag with its class and handler;
// without one it falls to the default and returns false.
bool FighterCommands::Dispatch(CharacterView& view, const Model::ActionBase& actionBase) {
    using namespace Model;
    using namespace Model::ActionNormal;
    using Define::ActionCharacter;
    switch (actionBase.CharacterAction) {
        case ActionCharacter::MoveToPosition:
            // The return stands outside the if, so a mismatch still counts as handled. A command
            // tagged MoveToPosition that is not an ActionMoveTo is logged, moves nothing and gives
            // true.
            if (const auto* action = As<ActionMoveTo>(actionBase))
                view.DoActionMove(*action);
            return true;
        case ActionCharacter::PlaySkill:
            if (const auto* action = As<ActionPlaySkill>(actionBase))
                view.DoActionPlaySkill(*action);
            return true;
        case ActionCharacter::HealHp:
            if (const auto* action = As<ActionHealHP>(actionBase))
                view.DoActionHealHp(*action);
            return true;
        case ActionCharacter::TakeDamage:
            if (const auto* action = As<ActionTakeDamage>(actionBase))
                view.DoActionTakeDamage(*action);
            return true;
        case ActionCharacter::Die:
            if (const auto* action = As<ActionDie>(actionBase))
                view.DoActionDie(*action);
            return true;
        case ActionCharacter::AddStatus:
            if (const auto* action = As<ActionAddStatus>(actionBase))
                view.DoActionAddStatus(*action);
            return true;
        case ActionCharacter::RemoveStatus:
            if (const auto* action = As<ActionRemoveStatus>(actionBase))
                view.DoActionRemoveStatus(*action);
            return true;
        case ActionCharacter::ActiveSkillAoe:
            if (const auto* action = As<ActionActiveSkillAoe>(actionBase))
                view.DoActionActiveSkillAoe(*action);
            return true;
        case ActionCharacter::ActiveSkillMultiTarget:
            if (const auto* action = As<ActionActiveSkillMultiTarget>(actionBase))
                view.DoActionActiveSkillMultiTarget(*action);
            return true;
        case ActionCharacter::NormalAttack:
            if (const auto* action = As<ActionNormalAttack>(actionBase))
                view.DoActionNormalAttack(*action);
            return true;
        case ActionCharacter::ActiveNormalAttack:
            if (const auto* action = As<ActionActiveNormalAttack>(actionBase))
                view.DoActionActiveNormalAttack(*action);
            return true;
        // The view's handler for this kind has an empty body, but the case still checks the class
        // and reports the kind as handled.
        case ActionCharacter::ActiveStatus:
            if (const auto* action = As<ActionActiveStatus>(actionBase))
                view.DoActionActiveStatus(*action);
            return true;
        case ActionCharacter::UpdateCooldownSkill:
            if (const auto* action = As<ActionUpdateCooldownSkill>(actionBase))
                view.DoUpdateCooldownSkill(*action);
            return true;
        case ActionCharacter::StopMove:
            if (const auto* action = As<ActionStopMove>(actionBase))
                view.DoActionStopRun(*action);
            return true;
        case ActionCharacter::StopAttack:
            if (const auto* action = As<ActionStopAttack>(actionBase))
                view.DoActionStopAttack(*action);
            return true;
        // The tag is StopPlaySkill while the class and handler say StopSkill; StopAttack above is
        // a separate kind with its own handler.
        case ActionCharacter::StopPlaySkill:
            if (const auto* action = As<ActionStopSkill>(actionBase))
                view.DoActionStopSkill(*action);
            return true;
        case ActionCharacter::MoveBounce:
            if (const auto* action = As<ActionMoveBounceProjectile>(actionBase))
                view.DoActionMoveBounce(*action);
            return true;
        case ActionCharacter::UpdateDungeonBoss:
            if (const auto* action = As<ActionUpdateDungeonBoss>(actionBase))
                view.DoActionUpdateDungeonBoss(*action);
            return true;
        // Reached by tag alone, before any cast, so nothing is logged and the view is untouched;
        // false leaves the command to the caller.
        default:
            return false;
    }
}

}  // namespace Brennic::Game::View
