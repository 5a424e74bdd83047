#pragma once

#include <string>
#include <vector>

#include "battle/logic/director/TextReadings.h"
#include "model/skills/SkillModel.h"

namespace Brennic::Server {
class ConfigAll;
namespace ConfigModel {
struct TeamBuff;
}
}  // namespace Brennic::Server

namespace Brennic::Game::Logic {

class Character;

// The team buffs of one team, worked out before each fight from the races of its fighters and the
// configuration's team-buff rows: any number of Transcended rows, then at most one race buff. The
// director owns one per team; its lists are refilled in place by every check, so a holder of them
// sees the latest buffs.
class TeamBuffManager {
public:
    // Recomputes the buffs of `listCharacter` (may be empty) from scratch.
    void CheckTeamBuff(const std::vector<Character*>& listCharacter, const Server::ConfigAll& config);
    // Appends the row's id and its parsed bonuses; a row whose bonus-stat text cannot be read is
    // logged and applied not at all, so a faulty row never stops a fight.
    void UpdateIdBuff(const Server::ConfigModel::TeamBuff& teamBuff);
    void ResetData();

    const std::vector<std::string>& ListBuffId() const { return listIdBuff; }
    const std::vector<Model::BonusStat>& ListBonusStat() const { return listBonusStat; }

private:
    // The rows' bonus-stat texts as read.
    TextReadings<std::vector<Model::BonusStat>> readBonuses;
    std::vector<std::string> listIdBuff;
    std::vector<Model::BonusStat> listBonusStat;
};

}  // namespace Brennic::Game::Logic
