#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>

#include "model/skills/SkillDefine.h"

namespace Brennic::Game::Model {

struct BaseComponentStatus;

// The document's description of one status id, looked up by the battle view when the status is put on.
struct SkillStatusConfig {
    static constexpr std::string_view kType = "Brennic.Game.Model.SkillStatusConfig, GameAssembly";

    std::string Id;
    Define::SkillStatusType Status = Define::SkillStatusType::HpRecovery;
    Define::StatusBehaviorType StatusBehavior = Define::StatusBehaviorType::Negative;
    std::vector<std::shared_ptr<BaseComponentStatus>> ListComponent;
};
BOOST_DESCRIBE_STRUCT(SkillStatusConfig, (), (Id, Status, StatusBehavior, ListComponent))

}  // namespace Brennic::Game::Model
