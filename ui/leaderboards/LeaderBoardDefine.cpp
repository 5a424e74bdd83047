#include "ui/leaderboards/LeaderBoardDefine.h"

#include <boost/describe/enum_to_string.hpp>

namespace Brennic::Ui::WallOfHonor {

std::string NameOf(LeaderBoardIndex index) {
    const char* name = boost::describe::enum_to_string(index, nullptr);
    return name ? name : "";
}

std::string NameOf(ProgressionType type) {
    const char* name = boost::describe::enum_to_string(type, nullptr);
    return name ? name : "";
}

std::string LeaderBoardKey(LeaderBoardIndex index) {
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
        default:
            return std::nullopt;
    }
}

}  // namespace Brennic::Ui::WallOfHonor
