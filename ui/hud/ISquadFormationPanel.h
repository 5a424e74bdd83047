#pragma once

#include <optional>

#include "model/save/User.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace Brennic::Ui::InGame {

class FormationScene;

// The squad tab of the formation screen as the screen drives it: the battle screens' squad panel
// implements it, so that the screen needs no more of the battle screens than these calls. Main
// thread only.
class ISquadFormationPanel : public Engine::Component {
public:
    // Once, when the host is first created; the host outlives the panel's use of it.
    virtual void InitSquad(Engine::Ref<FormationScene> formationScene) = 0;
    // At each opening of the host, before ShowSquad.
    virtual void ResetView() = 0;
    virtual void ShowSquad() = 0;
    // The level-up screen's next (1) and previous (-1) among the squad's filled slots.
    virtual bool CanMoveNextCharacter(int direction) const = 0;
    virtual std::optional<Server::SaveModel::InventoryCharacterCard> MoveNextCharacter(int direction) = 0;
    // The leaving flow, in this order: true when the battle team must be rebuilt; then true when
    // the main character must be re-dressed.
    virtual Engine::Task<bool> CheckChangeFormation() = 0;
    virtual Engine::Task<bool> CheckChangeEquipment() = 0;
};

}  // namespace Brennic::Ui::InGame
