#pragma once

#include <string>
#include <string_view>

#include "model/battle/EquipmentModel.h"
#include "platform/math/SlotMap.h"

namespace Brennic::Server {
class ConfigAll;
}

namespace Brennic::Game::Model {

// The registry of equipment models by equipment id, built from the configuration's equipment
// table. Main thread only.
class EquipmentManager {
public:
    // Replaces the registry with one model per row of the equipment table, in table order, each
    // with the maximum level of its rarity (`EquipmentMaxLvlConfigRef`; a rarity without a row is
    // logged and gets 0). An equipment id that two rows share throws std::invalid_argument naming
    // it, and the registry stays as it was.
    void AttackListData(const Server::ConfigAll& config);

    // The model of `id`, or null after logging "<id> equipment not found".
    const EquipmentModel* GetEquipmentModelByID(std::string_view id) const;

    Engine::SlotMap<std::string, EquipmentModel> dictEquipmentModels;
};

}  // namespace Brennic::Game::Model
