#pragma once

#include "framework/scenes/Data.h"
#include "model/save/User.h"
#include "platform/core/Object.h"

namespace Brennic::Ui::InGame {

class FormationScene;

// The opening argument of the equipment info popup "s_equipmentInfo" (EquipmentInfoScene), here so
// that the screens of other areas that open it (the formation editor) need no more of the hero
// screens.
class EquipmentSceneData : public Rpg::SceneManager::Data {
public:
    Server::SaveModel::InventoryEquipmentCard SelectedCard;
};

// The opening argument of the level-up screen "s_levelup" (LevelUpCharacterScene), here for the same
// reason (the squad panel opens it): the formation screen it was opened from, when any, steps it to
// the squad's next and previous heroes.
class LevelUpSceneData : public Rpg::SceneManager::Data {
public:
    Engine::Ref<InGame::FormationScene> FormationScene;
    Server::SaveModel::InventoryCharacterCard SelectedCard;
    bool IsLibraryView = false;
};

}  // namespace Brennic::Ui::InGame
