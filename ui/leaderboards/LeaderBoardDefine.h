#pragma once

#include <boost/describe/enum.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "model/save/SaveEnums.h"

namespace Brennic::Ui::WallOfHonor {

// The server's leaderboard kinds and boards; their names are their wire form.
enum class LeaderBoardType : int { normalLb = 0, session = 1 };
enum class LeaderBoardIndex : int {
    pvpElo = 0,
    combatPower = 1,
    currentAreaStage = 2,
    humanScore = 3,
    beastScore = 4,
    machineScore = 5
};
BOOST_DESCRIBE_ENUM(LeaderBoardType, normalLb, session)
BOOST_DESCRIBE_ENUM(LeaderBoardIndex, pvpElo, combatPower, currentAreaStage, humanScore, beastScore,
                    machineScore)

using Server::Enum::ProgressionType;

// The name of an enumerator ("" for a value outside the enumeration).
std::string NameOf(LeaderBoardIndex index);
std::string NameOf(ProgressionType type);
// "normalLb:<index name>", the key of one of the wall's boards.
std::string LeaderBoardKey(LeaderBoardIndex index);
// The progression of each of the wall's four boards; none for the others.
std::optional<ProgressionType> GetProgressionType(LeaderBoardIndex index);
// The four progression types, in the enumeration's order.
inline constexpr ProgressionType AllProgressionTypes[] = {
    ProgressionType::humanProgression, ProgressionType::beastProgression, ProgressionType::machineProgression,
    ProgressionType::stageProgression};

}  // namespace Brennic::Ui::WallOfHonor
