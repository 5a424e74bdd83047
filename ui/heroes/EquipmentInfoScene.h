#pragma once

#include "framework/scenes/Data.h"
#include "model/save/User.h"

namespace Brennic::Ui::InGame {

// The equipment info screen "s_equipmentInfo" as its openers know it: the record it is opened with.
// The screen itself joins this class when it is built.
class EquipmentInfoScene {
public:
    class EquipmentSceneData : public Rpg::SceneManager::Data {
    public:
        Server::SaveModel::InventoryEquipmentCard SelectedCard;
    };
};

}  // namespace Brennic::Ui::InGame
