/*
 * Builds equipment models from configuration rows and looks them up by id. Each row is joined with
 * the level cap of its rarity before its model is made.
 */
#include "model/battle/EquipmentManager.h"

#include <boost/describe/enum_to_string.hpp>
#include <stdexcept>

#include "model/config/ConfigAll.h"
#include "platform/core/Log.h"

namespace Brennic::Game::Model {

void EquipmentManager::AttackListData(const Server::ConfigAll& config) {
    // Filling a local map first means that a repeated id throws before the current registry is
    // touched.
    Engine::SlotMap<std::string, EquipmentModel> models;
    for (const Server::ConfigModel::EquipmentConfig& row : config.EquipmentConfig) {
        int maxLevel = 0;
        if (const auto* cap = config.EquipmentMaxLvlConfigRef.Find(row.rarity)) {
            maxLevel = cap->maxLevel;
        } else {
            const char* rarity = boost::describe::enum_to_string(row.rarity, "?");
            Engine::Log::Warning("Equipment " + row.equipmentId + ": no maximum level for rarity " + rarity);
        }
        if (!models.TryAdd(row.equipmentId, EquipmentModel(row, maxLevel)))
            throw std::invalid_argument("EquipmentConfig: equipment id " + row.equipmentId + " is repeated");
    }
    // The swap to the new registry drops the old models, so pointers from GetEquipmentModelByID
    // must not be kept across a reload.
    dictEquipmentModels = std::move(models);
}

const EquipmentModel* EquipmentManager::GetEquipmentModelByID(std::string_view id) const {
    if (const EquipmentModel* model = dictEquipmentModels.Find(id))
        return model;
    Engine::Log::Warning(std::string(id) + " equipment not found");
    return nullptr;
}

}  // namespace Brennic::Game::Model
