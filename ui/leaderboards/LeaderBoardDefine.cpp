/*
 * Gives the leaderboard screens their shared helpers: enumerator names used in requests and keys,
 * the link from a board to its progression, localized text, hidden list rows and the clock that
 * BoardCache measures freshness by. Apart from MakeRows, which creates objects, the functions only
 * compute or look up a value.
 */
#include "ui/leaderboards/LeaderBoardDefine.h"

#include <boost/describe/enum_to_string.hpp>

#include "framework/localization/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace Brennic::Ui::WallOfHonor {

std::string NameOf(LeaderBoardIndex index) {
    // Null is the fallback for a value outside the enumeration; it must be caught here, since a
    // std::string cannot be built from a null pointer.
    const char* name = boost::describe::enum_to_string(index, nullptr);
    return name ? name : "";
}

std::string NameOf(ProgressionType type) {
    const char* name = boost::describe::enum_to_string(type, nullptr);
    return name ? name : "";
}

std::string LeaderBoardKey(LeaderBoardIndex index) {
    // For humanScore this gives "normalLb:humanScore"; an index outside the enumeration leaves
    // just "normalLb:".
    return std::string(boost::describe::enum_to_string(LeaderBoardType::normalLb, "")) + ":" + NameOf(index);
}

std::optional<ProgressionType> GetProgressionType(LeaderBoardIndex index) {
    switch (index) {
        case LeaderBoardIndex::currentAreaStage:
            return ProgressionType::stageProgression;
        case LeaderBoardIndex::humanScore:
            return ProgressionType::humanProgression;
        case LeaderBoardIndex::beastScore:
            return ProgressionType::beastProgression;
        case LeaderBoardIndex::machineScore:
            return ProgressionType::machineProgression;
        // pvpElo and combatPower end here, having no progression.
        default:
            return std::nullopt;
    }
}

std::string Localized(std::string_view key) {
    const LocalizationManager* texts = LocalizationManager::Instance();
    return texts ? texts->GetString(key) : std::string(key);
}

std::vector<Engine::GameObject*> MakeRows(const Engine::TemplatePtr& rowTemplate, Engine::Transform& parent,
                                          int count) {
    std::vector<Engine::GameObject*> rows;
    for (int i = 0; i < count; ++i) {
        Engine::GameObject& row = Engine::Instantiate(rowTemplate, &parent);
        row.SetName("Row" + std::to_string(i));
        // Rows start inactive so that nothing unfilled shows; the screen activates a row when it
        // has data for it.
        row.SetActive(false);
        rows.push_back(&row);
    }
    return rows;
}

double RealNow() {
    return Engine::World::Current().time().realtimeSinceStartup;
}

}  // namespace Brennic::Ui::WallOfHonor
