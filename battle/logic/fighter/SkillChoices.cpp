/*
 * Answers from a list of level and choice pairs kept per hero, and on a miss chooses the skills
 * and appends them.
 */
#include "battle/logic/fighter/SkillChoices.h"

namespace Brennic::Game::Model {

const CharacterModel::SkillsOfLevel& SkillChoices::For(std::string_view heroId, int level,
                                                       const Server::ConfigAll& config,
                                                       const Server::SkillManager& skills) {
    // Documents are told apart by address, not by content.
    if (&config != config_ || &skills != skills_) {
        Clear();
        config_ = &config;
        skills_ = &skills;
    }
    auto hero = byHero_.find(heroId);
    if (hero != byHero_.end())
        for (const auto& [held, chosen] : hero->second)
            if (held == level)
                return chosen;
    // Chosen before anything is inserted, so a throw leaves no empty hero entry behind.
    CharacterModel::SkillsOfLevel chosen = CharacterModel::ChooseSkills(heroId, level, config, skills);
    if (hero == byHero_.end())
        hero =
            byHero_.emplace(std::string(heroId), std::vector<std::pair<int, CharacterModel::SkillsOfLevel>>())
                .first;
    // Growing this vector can move the hero's earlier choices, which ends references returned
    // before.
    return hero->second.emplace_back(level, std::move(chosen)).second;
}

void SkillChoices::Clear() {
    byHero_.clear();
    config_ = nullptr;
    skills_ = nullptr;
}

}  // namespace Brennic::Game::Model
