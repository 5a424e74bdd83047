/*
 * Draws one side onto the holder when the countdown starts and releases that same side when the
 * held taunt ends.
 */
#include "battle/logic/statuses/LogicTauntStatus.h"

#include "battle/logic/fighter/Character.h"

namespace Brennic::Game::Model {

LogicTauntStatus::LogicTauntStatus(std::shared_ptr<const Model::BaseStatus> definition,
                                   Logic::Character* holder)
    : LogicBaseStatus(definition, holder),
      tauntStatus(std::dynamic_pointer_cast<const TauntStatus>(definition)) {}

void LogicTauntStatus::StartCountdown() {
    LogicBaseStatus::StartCountdown();
    Logic::Character* holder = CharacterTakeStatus;
    if (!holder || !tauntStatus)
        return;
    // Any value other than Enemies selects the holder's own team. The choice is stored so that
    // RemoveStatus releases the team that was drawn.
    targetTeam = tauntStatus->AttractTarget == Define::TargetType::Enemies ? holder->EnemyTeam.TeamId
                                                                           : holder->MyTeam.TeamId;
    holder->ChangeTargetAllTeamToCharId(*targetTeam);
}

void LogicTauntStatus::RemoveStatus() {
    const auto keep = weak_from_this().lock();
    // Must be asked before the base call removes the status; a repeated end then releases nobody.
    const bool ending = IsHeldByHolder();
    LogicBaseStatus::RemoveStatus();
    if (ending && targetTeam)
        CharacterTakeStatus->ResetTargetAllTeam(*targetTeam);
}

}  // namespace Brennic::Game::Model
