// A fighter's passive skills: its triggers, the plays of a passive's groups, the undoing of a
// passive's effects on the fighter itself.
#include <algorithm>

#include "battle/logic/fighter/Character.h"
#include "battle/logic/ground/Actions.h"
#include "battle/logic/ground/EventTriggerPassiveSkill.h"
#include "battle/logic/ground/ICoreManager.h"
#include "model/skills/BaseInstanceAction.h"
#include "platform/core/Log.h"

namespace Brennic::Game::Logic {

namespace {

// Whether `held`, an entry of a fighter's power-up groups, is a copy of `given`.
bool SameGroup(const Game::Model::GroupInstanceAction& held, const Game::Model::GroupInstanceAction& given) {
    return held.GroupIndex == given.GroupIndex && held.ListInstanceSkill == given.ListInstanceSkill;
}

// The passives whose groups are being started, outermost first, by fighter. A group without delay
// strikes while it is started, and the events of its blow may fire the same passive again: that
// play is left out, so that a passive never feeds itself (directly or through others) without end.
// Per thread, as fights are.
thread_local std::vector<std::pair<const Character*, std::string>> passivesInPlay;

}  // namespace

void Character::InitLogicTriggerPassive() {
    if (Model.ListPassiveSkill.empty())
        return;
    // Readied twice without a reset between: the older triggers go first.
    UnRegisterAllPassiveSkill();
    std::vector<std::shared_ptr<IRegisterPassive>> triggers;
    triggers.reserve(Model.ListPassiveSkill.size());
    for (const Game::Model::PassiveSkillModel* passive : Model.ListPassiveSkill) {
        if (!passive)
            continue;
        try {
            triggers.push_back(
                coreManager.CreatePassiveTrigger(passive->BaseTriggerSkill, *this, passive->Id));
        } catch (const std::exception& error) {
            // A faulty definition costs the fighter its passives for this fight, not the fight.
            Engine::Log::Error("Passive skills of \"" + Model.IdInGame +
                               "\" left out of this fight: the passive \"" + passive->Id +
                               "\" cannot be read (" + error.what() + ")");
            return;
        }
    }
    listTriggerPassive = std::move(triggers);
    for (const auto& trigger : listTriggerPassive)
        coreManager.RegisterPassive(trigger);
}

void Character::PlayPassiveSkill(const std::string& idPassive) {
    if (IsDied())
        return;
    dictCharacterBePassiveSkill.clear();
    const auto passive = std::find_if(Model.ListPassiveSkill.begin(), Model.ListPassiveSkill.end(),
                                      [&](const Game::Model::PassiveSkillModel* candidate) {
                                          return candidate && candidate->Id == idPassive;
                                      });
    if (passive == Model.ListPassiveSkill.end())
        return;
    const std::pair<const Character*, std::string> play{this, idPassive};
    if (std::find(passivesInPlay.begin(), passivesInPlay.end(), play) != passivesInPlay.end())
        return;
    passivesInPlay.push_back(play);
    struct Leave {
        ~Leave() { passivesInPlay.pop_back(); }
    } leave;
    for (const Game::Model::GroupInstanceAction& group : (*passive)->ListGroupInstance)
        StartLogicRoutine(CorountineActiveSkill(Unowned(group), -1, Define::AbilityType::Passive,
                                                Unowned(dictCharacterBePassiveSkill)),
                          "a passive's group");
}

void Character::RemovePassiveSkill(const std::string& idPassive) {
    using namespace Game::Model;
    for (const PassiveSkillModel* passive : Model.ListPassiveSkill) {
        if (!passive || passive->Id != idPassive)
            continue;
        for (const GroupInstanceAction& group : passive->ListGroupInstance) {
            if (group.Target.TargetType != Define::TargetType::Self)
                continue;
            for (const auto& instance : group.ListInstanceSkill) {
                if (const auto* modify = dynamic_cast<const ModifyStatInstance*>(instance.get())) {
                    characterStat_.SubModifyStatCharacter(modify->ListBonusStat);
                    SendAction<ActionRemoveModifyStat>([&](auto& action) {
                        action.CharBeAffect = Model.IdInGame;
                        for (const BonusStat& bonus : modify->ListBonusStat)
                            action.ListStatBonus.push_back(bonus.Type);
                    });
                } else if (const auto* add = dynamic_cast<const AddStatusInstance*>(instance.get())) {
                    for (const auto& status : add->ListBaseStatus) {
                        if (!status || !characterStatus_.RemoveStatusForCharacter(status->IdStatus, *this))
                            continue;
                        SendAction<ActionRemoveStatus>([&](auto& action) {
                            action.StatusId = status->IdStatus;
                            action.CantPlaySkill = componentStatus_.cantPlaySkill > 0;
                        });
                    }
                } else if (const auto* powerUp = dynamic_cast<const PowerUpInstance*>(instance.get())) {
                    // Only the group this passive gave, the latest copy of it: other power-ups stay.
                    if (!powerUp->AddGroupInstance)
                        continue;
                    const auto given = std::find_if(
                        listPowerUp_.rbegin(), listPowerUp_.rend(),
                        [&](const auto& held) { return SameGroup(*held, *powerUp->AddGroupInstance); });
                    if (given != listPowerUp_.rend())
                        listPowerUp_.erase(std::next(given).base());
                }
            }
        }
    }
}

}  // namespace Brennic::Game::Logic
