#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>

#include "model/skills/SkillModel.h"
#include "model/skills/SkillStatusConfig.h"

namespace Brennic::Server {

// The skill document: every active skill, passive skill and status description of the game, by id.
// Replaced as a whole at each download; nothing changes it afterwards.
struct SkillManager {
    static constexpr std::string_view kType = "Brennic.Server.SkillManager, GameAssembly";

    std::map<std::string, Game::Model::SkillModel> DictActiveSkill;
    std::map<std::string, Game::Model::PassiveSkillModel> DictPassiveSkill;
    std::map<std::string, Game::Model::SkillStatusConfig> DictStatus;

    // Reads the type-tagged skill document. Throws Engine::Json::Error, whose message names the path
    // of the fault (the skill id and the member), for malformed text, a tag naming a class outside
    // the skill model, a missing tag where the class must be named, a value of the wrong type and a
    // null list entry, and for the numbers the battle divides by or counts with: an active skill
    // without a group, a bounce whose ProjectileSpeed is not above 0, a TriggerCombatTime whose
    // AfterTime is below 1 and a TriggerLostHp whose EachHpLost is not above 0. It throws
    // Engine::Json::AbsentDocument (an Error too) when the text is empty, white space or null, which
    // the download answers by asking again. Status ids that skills use but DictStatus lacks are logged
    // as warnings.
    static SkillManager Parse(std::string_view text);

    // One line per use of a status id that DictStatus lacks: the path of the status and its id.
    std::vector<std::string> MissingStatusIds() const;
};
BOOST_DESCRIBE_STRUCT(SkillManager, (), (DictActiveSkill, DictPassiveSkill, DictStatus))

}  // namespace Brennic::Server
