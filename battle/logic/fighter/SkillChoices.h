#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "battle/logic/fighter/CharacterModel.h"
#include "platform/math/SlotMap.h"

namespace Brennic::Game::Model {

// The skills each hero plays at each level, chosen from the documents (CharacterModel::ChooseSkills)
// the first time a fighter of that hero and level is built and kept for the next ones: a director
// builds the same heroes fight after fight. A choice is made from, and points into, the documents
// it was asked with; asked with other documents, the cache forgets what it holds first. The
// documents must stay unchanged while the cache holds choices made from them (they are replaced
// only after every fight and its director have gone). A choice that cannot be made throws as
// ChooseSkills does and is not kept. Main thread only.
class SkillChoices {
public:
    // The reference is valid until the next call.
    const CharacterModel::SkillsOfLevel& For(std::string_view heroId, int level,
                                             const Server::ConfigAll& config,
                                             const Server::SkillManager& skills);
    void Clear();

private:
    const Server::ConfigAll* config_ = nullptr;
    const Server::SkillManager* skills_ = nullptr;
    std::unordered_map<std::string, std::vector<std::pair<int, CharacterModel::SkillsOfLevel>>,
                       Engine::StringKeyHash, std::equal_to<>>
        byHero_;
};

}  // namespace Brennic::Game::Model
