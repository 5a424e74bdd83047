/*
 * Turns the skill document into a SkillManager and checks it in two passes over the finished tree.
 * Parse reads the text, lets NumberCheck throw on the first unusable number, and then logs each
 * status id that StatusIdCheck finds missing. Both checks derive from SkillTreeWalk, which owns
 * the recursion and the path text and calls virtual hooks on the way down, so a check overrides
 * only the hooks it needs.
 */
#include "model/skills/SkillManager.h"

#include <cmath>
#include <sstream>
#include <string>

#include "model/skills/SkillJson.h"
#include "platform/core/Log.h"

namespace Brennic::Server {

namespace {

using namespace Game::Model;

// A stream prints up to six significant digits without padding, so 0.5 gives "0.5" where
// std::to_string would give "0.500000".
std::string Number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Walks every group, instance and status definition of the skills, nested ones included (the groups
// of marks, undead and chance-on-hit statuses and of power-ups), handing each to its hook with its
// path in the document.
class SkillTreeWalk {
public:
    virtual ~SkillTreeWalk() = default;

    // Visits active skills before passive ones. A path grows as the walk descends, for example
    // .DictActiveSkill["a"].ListGroupInstance[0].ListInstanceSkill[1].
    void Skills(const SkillManager& skills) {
        for (const auto& [id, skill] : skills.DictActiveSkill) {
            const std::string path = ".DictActiveSkill[\"" + id + "\"]";
            ActiveSkill(skill, path);
            Groups(skill.ListGroupInstance, path);
        }
        for (const auto& [id, skill] : skills.DictPassiveSkill) {
            const std::string path = ".DictPassiveSkill[\"" + id + "\"]";
            // A passive skill may have no trigger; its groups are walked all the same.
            if (skill.BaseTriggerSkill)
                Trigger(*skill.BaseTriggerSkill, path + ".BaseTriggerSkill");
            Groups(skill.ListGroupInstance, path);
        }
    }

protected:
    virtual void ActiveSkill(const SkillModel&, const std::string&) {}
    virtual void Trigger(const BaseTriggerPassiveSkill&, const std::string&) {}
    virtual void Instance(const BaseInstanceAction&, const std::string&) {}
    virtual void Status(const BaseStatus&, const std::string&) {}

private:
    void Groups(const std::vector<GroupInstanceAction>& groups, const std::string& path) {
        for (std::size_t i = 0; i < groups.size(); ++i)
            Group(groups[i], path + ".ListGroupInstance[" + std::to_string(i) + "]");
    }

    void Group(const GroupInstanceAction& group, const std::string& path) {
        // Null entries are skipped but still counted, so the index in the path stays the entry's
        // real position.
        for (std::size_t i = 0; i < group.ListInstanceSkill.size(); ++i)
            if (group.ListInstanceSkill[i])
                WalkInstance(*group.ListInstanceSkill[i],
                             path + ".ListInstanceSkill[" + std::to_string(i) + "]");
    }

    void WalkInstance(const BaseInstanceAction& instance, const std::string& path) {
        // The hook runs before the descent, so a parent is reported ahead of anything nested in
        // it.
        Instance(instance, path);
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
                WalkStatus(*statuses[i], path + "[" + std::to_string(i) + "]");
    }

    void WalkStatus(const BaseStatus& status, const std::string& path) {
        Status(status, path);
        // A mark or undead status without a group ends the descent here. For PROCChangeStatus the
        // path is passed on unchanged, because Groups appends .ListGroupInstance and the index
        // itself.
        if (const auto* mark = dynamic_cast<const MarkStatus*>(&status); mark && mark->GroupInstance)
            Group(*mark->GroupInstance, path + ".GroupInstance");
        else if (const auto* unDead = dynamic_cast<const UnDeadStatus*>(&status);
                 unDead && unDead->GroupInstance)
            Group(*unDead->GroupInstance, path + ".GroupInstance");
        else if (const auto* proc = dynamic_cast<const PROCChangeStatus*>(&status))
            Groups(proc->ListGroupInstance, path);
    }
};

// Reports the status ids that DictStatus lacks.
class StatusIdCheck final : public SkillTreeWalk {
public:
    // Both arguments are kept as references and must outlive the check.
    StatusIdCheck(const SkillManager& skills, std::vector<std::string>& problems)
        : skills(skills), problems(problems) {}

private:
    void Status(const BaseStatus& status, const std::string& path) override {
        // Each use is reported with its own path, so an id that is missing in three places gives
        // three entries.
        if (!skills.DictStatus.contains(status.IdStatus))
            problems.push_back("at " + path + ": status \"" + status.IdStatus + "\" is not in DictStatus");
    }

    const SkillManager& skills;
    std::vector<std::string>& problems;
};

// Refuses the numbers that the battle divides by or counts with: a skill without a group, a bounce
// that cannot fly, a fight-time trigger without a period and a lost-hit-points trigger without a step.
class NumberCheck final : public SkillTreeWalk {
private:
    void ActiveSkill(const SkillModel& skill, const std::string& path) override {
        // Only active skills reach this hook; a passive skill with no groups passes.
        if (skill.ListGroupInstance.empty())
            throw Engine::Json::Error(path + ".ListGroupInstance",
                                      "an active skill needs at least one group");
    }

    void Trigger(const BaseTriggerPassiveSkill& trigger, const std::string& path) override {
        // The smallest accepted period is 1; 0 and negative values are refused.
        if (const auto* time = dynamic_cast<const TriggerCombatTime*>(&trigger); time && time->AfterTime < 1)
            throw Engine::Json::Error(path + ".AfterTime",
                                      "must be 1 second or more, not " + std::to_string(time->AfterTime));
        // Written as a negated comparison so that NaN, which is not above 0, is refused along with
        // 0 and negative steps.
        if (const auto* lost = dynamic_cast<const TriggerLostHp*>(&trigger); lost && !(lost->EachHpLost > 0))
            throw Engine::Json::Error(path + ".EachHpLost",
                                      "must be above 0, not " + Number(lost->EachHpLost));
    }

    void Instance(const BaseInstanceAction& instance, const std::string& path) override {
        // NaN, zero and negative speeds fail the first half of the test; positive infinity passes
        // it and is caught by isfinite.
        if (const auto* bounce = dynamic_cast<const BounceInstance*>(&instance);
            bounce && !(bounce->ProjectileSpeed > 0 && std::isfinite(bounce->ProjectileSpeed)))
            throw Engine::Json::Error(path + ".ProjectileSpeed", "a bounce's speed must be above 0, not " +
                                                                     Number(bounce->ProjectileSpeed));
    }
};

}  // namespace

SkillManager SkillManager::Parse(std::string_view text) {
    // Tested before parsing, so that an absent document raises its own error type.
    if (Engine::Json::IsAbsent(text))
        throw Engine::Json::AbsentDocument();
    auto skills = Engine::Json::Parse<SkillManager>(text, Engine::Json::ReadOptions{.typeTags = true});
    // Runs before the id check, so a document refused here logs no warnings about missing ids.
    NumberCheck().Skills(skills);
    // A missing status id does not stop loading: it is logged, and the skills are still returned.
    for (const std::string& problem : skills.MissingStatusIds())
        Engine::Log::Warning("Skill document: " + problem);
    return skills;
}

// Changes nothing and can be called again on a loaded manager; an empty result means every status
// definition reached by the walk has its id in DictStatus.
std::vector<std::string> SkillManager::MissingStatusIds() const {
    std::vector<std::string> problems;
    StatusIdCheck(*this, problems).Skills(*this);
    return problems;
}

}  // namespace Brennic::Server
