#pragma once

#include <boost/describe/enum.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/save/SaveEnums.h"
#include "platform/core/Template.h"

// The parts the room's screens and rows hold.
namespace Engine {
class GameObject;
class Transform;
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine
namespace Brennic::Ui::Account {
class AvatarUi;
}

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
// The text of `key` in the current language; the key itself while there are no texts.
std::string Localized(std::string_view key);
// Seconds of real time since the start, the clock the leaderboard screens keep their replies by.
double RealNow();
// A list's `count` rows made from `rowTemplate` under `parent`, named "Row0", "Row1", ... and hidden.
std::vector<Engine::GameObject*> MakeRows(const Engine::TemplatePtr& rowTemplate, Engine::Transform& parent,
                                          int count);
// The four progression types, in the enumeration's order.
inline constexpr ProgressionType AllProgressionTypes[] = {
    ProgressionType::humanProgression, ProgressionType::beastProgression, ProgressionType::machineProgression,
    ProgressionType::stageProgression};

}  // namespace Brennic::Ui::WallOfHonor
