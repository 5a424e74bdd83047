#include "model/skills/SkillManager.h"

#include <string>

#include "model/skills/SkillJson.h"
#include "platform/core/Log.h"

namespace Brennic::Server {

namespace {

using namespace Game::Model;

// Walks every status definition inside the skills and reports the ids DictStatus lacks.
class StatusIdCheck {
public:
    StatusIdCheck(const SkillManager& skills, std::vector<std::string>& problems)
        : skills(skills), problems(problems) {}

    void Groups(const std::vector<GroupInstanceAction>& groups, const std::string& path) {
        for (std::size_t i = 0; i < groups.size(); ++i)
            Group(groups[i], path + ".ListGroupInstance[" + std::to_string(i) + "]");
    }

    void Group(const GroupInstanceAction& group, const std::string& path) {
        for (std::size_t i = 0; i < group.ListInstanceSkill.size(); ++i)
            if (group.ListInstanceSkill[i])
                Instance(*group.ListInstanceSkill[i], path + ".ListInstanceSkill[" + std::to_string(i) + "]");
    }

private:
    void Instance(const BaseInstanceAction& instance, const std::string& path) {
        if (const auto* add = dynamic_cast<const AddStatusInstance*>(&instance))
            Statuses(add->ListBaseStatus, path + ".ListBaseStatus");
        else if (const auto* bounce = dynamic_cast<const BounceInstance*>(&instance))
            Statuses(bounce->ListStatus, path + ".ListStatus");
        else if (const auto* powerUp = dynamic_cast<const PowerUpInstance*>(&instance);
                 powerUp && powerUp->AddGroupInstance)
            Group(*powerUp->AddGroupInstance, path + ".AddGroupInstance");
    }

    void Statuses(const std::vector<std::shared_ptr<BaseStatus>>& statuses, const std::string& path) {
        for (std::size_t i = 0; i < statuses.size(); ++i)
            if (statuses[i])
                Status(*statuses[i], path + "[" + std::to_string(i) + "]");
    }

    void Status(const BaseStatus& status, const std::string& path) {
        if (!skills.DictStatus.contains(status.IdStatus))
            problems.push_back("at " + path + ": status \"" + status.IdStatus + "\" is not in DictStatus");
        if (const auto* mark = dynamic_cast<const MarkStatus*>(&status); mark && mark->GroupInstance)
            Group(*mark->GroupInstance, path + ".GroupInstance");
        else if (const auto* unDead = dynamic_cast<const UnDeadStatus*>(&status);
                 unDead && unDead->GroupInstance)
            Group(*unDead->GroupInstance, path + ".GroupInstance");
        else if (const auto* proc = dynamic_cast<const PROCChangeStatus*>(&status))
            Groups(proc->ListGroupInstance, path);
    }

    const SkillManager& skills;
    std::vector<std::string>& problems;
};

}  // namespace

SkillManager SkillManager::Parse(std::string_view text) {
    if (Engine::Json::IsAbsent(text))
        throw Engine::Json::AbsentDocument();
    auto skills = Engine::Json::Parse<SkillManager>(text, Engine::Json::ReadOptions{.typeTags = true});
    for (const std::string& problem : skills.MissingStatusIds())
        Engine::Log::Warning("Skill document: " + problem);
    return skills;
}

std::vector<std::string> SkillManager::MissingStatusIds() const {
    std::vector<std::string> problems;
    StatusIdCheck check(*this, problems);
    for (const auto& [id, skill] : DictActiveSkill)
        check.Groups(skill.ListGroupInstance, ".DictActiveSkill[\"" + id + "\"]");
    for (const auto& [id, skill] : DictPassiveSkill)
        check.Groups(skill.ListGroupInstance, ".DictPassiveSkill[\"" + id + "\"]");
    return problems;
}

}  // namespace Brennic::Server
