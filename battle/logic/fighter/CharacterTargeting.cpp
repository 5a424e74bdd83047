// Targeting and movement of a fighter: the target search, the checks that the target is still there
// and within reach, the forced changes of target, the planning of a walk over the grid and the walk.
// Nothing here draws a random number: the target is the nearest candidate, ties to the first in
// table order.
#include "battle/logic/fighter/Character.h"
#include "battle/logic/ground/ActionNormal.h"
#include "battle/logic/ground/ICoreManager.h"

namespace Brennic::Game::Logic {

namespace {

constexpr float kArrived = 1e-10f;

}  // namespace

bool Character::FindTarget() {
    if (currentTarget)
        return true;
    const bool charmed = characterStatus_.GetStatusByStatusType(Define::SkillStatusType::Charmed) != nullptr;
    const Define::IdTeam side = charmed ? MyTeam.TeamId : EnemyTeam.TeamId;
    // One walk keeps the nearest of each list: those anyone may target, and the non-targetable ones,
    // which are taken only when the first list is empty. Strictly nearer replaces, so ties go to the
    // first in table order.
    Character* nearest[2] = {nullptr, nullptr};
    float best[2] = {0, 0};
    for (auto& [id, held] : coreManager.GetCurrentCharacters()) {
        Character* candidate = held.get();
        if (!candidate || candidate->IsDied() || candidate->MyTeam.TeamId != side)
            continue;
        if (candidate->componentStatus_.cantBeTarget > 0 || candidate->Model.IdInGame == Model.IdInGame)
            continue;
        const int list =
            candidate->characterStatus_.GetStatusByStatusType(Define::SkillStatusType::NonTargetable) ? 1 : 0;
        const float distance = (candidate->Model.Position - Model.Position).sqrMagnitude();
        if (!nearest[list] || distance < best[list]) {
            nearest[list] = candidate;
            best[list] = distance;
        }
    }
    currentTarget = nearest[0] ? nearest[0] : nearest[1];
    return currentTarget != nullptr;
}

void Character::ChangeTarget(Character& characterTarget) {
    const bool same = currentTarget && currentTarget->Model.IdInGame == characterTarget.Model.IdInGame;
    switch (currentState) {
        case CharacterState::WaitActiveAttack:
        case CharacterState::WaitAttackComplete:
            if (same)
                return;
            SendStopAttack();
            break;
        case CharacterState::MoveToTarget:
            if (same)
                return;
            SendStopMove();
            break;
        case CharacterState::WaitSkillComplete:
            StopSkill();
            break;
        default:
            break;
    }
    currentState = CharacterState::None;
    currentTarget = &characterTarget;
}

void Character::ResetTarget(bool needClearTarget) {
    if (currentState == CharacterState::MoveToTarget)
        SendStopMove();
    else if (currentState == CharacterState::WaitActiveAttack ||
             currentState == CharacterState::WaitAttackComplete)
        SendStopAttack();
    currentState = CharacterState::None;
    if (needClearTarget)
        currentTarget = nullptr;
}

void Character::ResetTargetByCharmStatus() {
    if (currentState == CharacterState::WaitActiveAttack ||
        currentState == CharacterState::WaitAttackComplete)
        SendStopAttack();
    else if (currentState == CharacterState::MoveToTarget)
        SendStopMove();
    else if (currentState == CharacterState::WaitSkillComplete)
        StopSkill();
    currentState = CharacterState::None;
    currentTarget = nullptr;
}

void Character::ChangeTargetAllTeamToCharId(Define::IdTeam teamTarget) {
    coreManager.ChangeTargetAllTeamToCharId(teamTarget, *this);
}

void Character::ResetTargetAllTeam(Define::IdTeam teamTarget) {
    coreManager.ResetTargetAllTeam(teamTarget, false);
}

void Character::FindPosition() {
    if (!CurrentCell)
        CurrentCell = &battleGrid->ClaimCell(nullptr, Model.Position.x, Model.Position.z);
    if (Model.IsMeleeCharacter()) {
        if (currentTarget && currentTarget->CurrentCell)
            battleGrid->FindPath(*CurrentCell, *currentTarget->CurrentCell, listCellMove);
        else
            listCellMove.clear();
        if (listCellMove.size() > 1)
            listCellMove.erase(listCellMove.begin());
        if (listCellMove.empty()) {
            currentState = CharacterState::None;
            return;
        }
        currentMyPos = listCellMove.front()->CenterPosition;
    } else {
        currentMyPos = CurrentCell->CenterPosition;
        listCellMove.clear();
        listCellMove.push_back(CurrentCell);
    }
    battleGrid->SetCellState(*CurrentCell, BattleGrid::CellState::Free);
    CurrentCell = listCellMove.front();
    battleGrid->SetCellState(*CurrentCell, BattleGrid::CellState::Using);
    listCellMove.erase(listCellMove.begin());
}

void Character::UpdateMoveToPosition() {
    if (IsDied())
        return;
    if (!CheckTargetAvailable() || componentStatus_.cantMove >= 1) {
        currentState = CharacterState::None;
        SendStopMove();
        return;
    }
    if ((Model.Position - currentMyPos).sqrMagnitude() < kArrived) {
        if (listCellMove.empty()) {
            SendStopMove(currentTarget->Model.IdInGame);
            currentState = CharacterState::WaitAttackCooldown;
            return;
        }
        currentMyPos = listCellMove.front()->CenterPosition;
        // Every walker plans again from the cell it holds, in table order, so that a cell claimed by
        // one is blocked for those after it.
        for (auto& [id, walker] : coreManager.GetCurrentCharacters())
            if (walker && walker->currentState == CharacterState::MoveToTarget)
                walker->FindPosition();
        return;
    }
    const float step = characterStat_.SpeedRun() * FrameTime();
    ActionMoveTo(Engine::Vector3::MoveTowards(Model.Position, currentMyPos, step));
}

void Character::ActionMoveTo(const Engine::Vector3& newPosition) {
    Model.Position = newPosition;
    SendAction<Game::Model::ActionMoveTo>([&](auto& action) { action.TargetMove = newPosition; });
}

}  // namespace Brennic::Game::Logic
