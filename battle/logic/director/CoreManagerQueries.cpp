// The director's queries on the fighter table, the skill requests and the passive-trigger registry.
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "battle/logic/director/CoreManager.h"
#include "battle/logic/ground/EventTriggerPassiveSkill.h"
#include "battle/logic/ground/IRegisterPassive.h"
#include "battle/logic/ground/IViewManager.h"
#include "battle/logic/passives/LogicTriggerPassiveSkill.h"
#include "battle/logic/statuses/LogicStatusFactory.h"
#include "framework/profile/GameServices.h"
#include "model/battle/AreaManager.h"
#include "model/save/User.h"
#include "platform/core/Log.h"
#include "platform/core/ScratchVector.h"
#include "server/rules/Utilities.h"

namespace Brennic::Game::Logic {

namespace {

using Define::IdTeam;

// The shared filter for table entries: an empty entry counts as not living, so callers can use the
// pointer without a check of their own.
bool Living(const std::unique_ptr<Character>& character) {
    return character && !character->IsDied();
}

// Prints the bare number, which also works for a value outside the enum, the case RegisterPassive
// has to log.
std::string KindName(Define::PassiveSkillType type) {
    return std::to_string(static_cast<int>(type));
}

}  // namespace

// Idle and boss fights share the campaign's stage, a tower gives the floors saved for its type,
// and a dungeon has no stage and gives 0. Missing save data is logged and also gives 0, so a
// caller cannot tell it from a tower without progress.
int CoreManager::GetCurrentStageBattle() {
    switch (stateBattle) {
        case Define::BattleState::IdleLoop:
        case Define::BattleState::BossLoop:
            return AreaManager::Instance().NextAreaStage();
        case Define::BattleState::Tower: {
            const std::string key = Define::TowerTypeKey(towerType);
            if (!data.SaveData) {
                Engine::Log::Error("Tower floor: no player document; 0 floors");
                return 0;
            }
            const auto& towers = data.SaveData->tower.towerInfos;
            const auto tower = towers.find(key);
            if (tower == towers.end()) {
                Engine::Log::Error("Tower floor: the player has no progress in the tower \"" + key +
                                   "\"; 0 floors");
                return 0;
            }
            return tower->second.floors;
        }
        case Define::BattleState::Dungeon:
            break;
    }
    return 0;
}

// Draws random living fighters of a team into the caller's list, leaving out those that cannot be
// targeted and the one named by characterContainId. Fighters with the NonTargetable status are a
// reserve, used only when the openly targetable ones do not suffice.
void CoreManager::CollectRandomCharacterByTeamId(IdTeam idTeam, int amount,
                                                 const std::string& characterContainId,
                                                 std::vector<Character*>& out) {
    std::vector<Character*>& targetable = out;
    targetable.clear();
    Engine::ScratchVector<Character*> nonTargetable;
    Engine::ScratchVector<Character*> team;
    CollectCharactersByTeamId(idTeam, *team);
    for (Character* candidate : team) {
        if (candidate->IsDied() || candidate->CharacterComponentStatus().cantBeTarget > 0 ||
            candidate->Model.IdInGame == characterContainId)
            continue;
        const bool hidden = candidate->CharacterStatus().GetStatusByStatusType(
                                Define::SkillStatusType::NonTargetable) != nullptr;
        (hidden ? *nonTargetable : targetable).push_back(candidate);
    }
    // The draws of the rule helpers' ChoiceRandom, in place.
    using Rpg::Utils::Utilities;
    // With nobody openly targetable, the whole draw comes from the reserve, so the result is empty
    // only if that is empty too.
    if (targetable.empty()) {
        Utilities::ChoiceRandomInPlace(*nonTargetable, amount);
        targetable.assign(nonTargetable.begin(), nonTargetable.end());
        return;
    }
    // The size is widened to a signed type because comparing it directly with an int would turn a
    // negative amount into a huge unsigned number.
    if (static_cast<int64_t>(targetable.size()) >= amount) {
        Utilities::ChoiceRandomInPlace(targetable, amount);
        return;
    }
    if (!nonTargetable->empty()) {
        // Only the shortfall is drawn from the reserve: for an amount of 3 with 2 targetable
        // fighters, 3 - 2 = 1 hidden fighter joins them. All targetable ones stay in the list.
        Utilities::ChoiceRandomInPlace(*nonTargetable, amount - static_cast<int>(targetable.size()));
        targetable.insert(targetable.end(), nonTargetable.begin(), nonTargetable.end());
    }
    Utilities::ChoiceRandomInPlace(targetable, amount);
}

// Counts the dead still held in the table; a fighter that has been removed from it no longer
// counts.
int CoreManager::GetTotalAllianceDeadByTeamId(IdTeam teamId) {
    int dead = 0;
    for (auto& [id, character] : currentCharacters)
        if (character && character->IsDied() && character->Model.TeamId == teamId)
            ++dead;
    return dead;
}

// The fighter is found by its id alone and the team plays no part. False means either that no such
// fighter is on the field or that the fighter itself declined.
bool CoreManager::RequestPlaySkill(const std::string& idCharacter, IdTeam /*teamId*/) {
    Character* character = FindCharacter(idCharacter);
    if (!character) {
        Engine::Log::Error("Skill request: no fighter \"" + idCharacter + "\" on the field; ignored");
        return false;
    }
    return character->RequestPlaySkill();
}

// Builds a new list on each call; frequent callers can reuse one through
// CollectCharactersByTeamId. The pointers belong to the table and last only as long as the
// fighters stay in it.
std::vector<Character*> CoreManager::GetListCharacterByTeamId(IdTeam idTeam) {
    std::vector<Character*> list;
    CollectCharactersByTeamId(idTeam, list);
    return list;
}

void CoreManager::CollectCharactersByTeamId(IdTeam idTeam, std::vector<Character*>& out) {
    out.clear();
    for (auto& [id, character] : currentCharacters)
        if (Living(character) && character->MyTeam.TeamId == idTeam)
            out.push_back(character.get());
}

// The team named is the one whose living members change their aim, not the team of the target.
void CoreManager::ChangeTargetAllTeamToCharId(IdTeam teamTarget, Character& target) {
    for (auto& [id, character] : currentCharacters)
        if (Living(character) && character->Model.TeamId == teamTarget)
            character->ChangeTarget(target);
}

void CoreManager::ResetTargetAllTeam(IdTeam teamTarget, bool needClearTarget) {
    for (auto& [id, character] : currentCharacters)
        if (Living(character) && character->Model.TeamId == teamTarget)
            character->ResetTarget(needClearTarget);
}

int CoreManager::GetTotalCharacterByTeamId(IdTeam idTeam) {
    const LivingCounts living = CountLivingByTeam();
    return idTeam == IdTeam::Player ? living.player : idTeam == IdTeam::Enemy ? living.enemy : 0;
}

CoreManager::LivingCounts CoreManager::CountLivingByTeam() const {
    LivingCounts living;
    // Every tick counts: the team is read from the fighter itself (its model's, copied as it joined
    // the table), not from its model.
    for (const Character* character : fighters) {
        if (!character || character->IsDied())
            continue;
        const IdTeam team = character->MyTeam.TeamId;
        // A comparison adds 1 or 0, so one pass yields both counts, and a fighter of neither team
        // raises none.
        living.player += team == IdTeam::Player;
        living.enemy += team == IdTeam::Enemy;
    }
    return living;
}

// Flips the fighter's auto-skill switch and returns its new state. The flip holds for the running
// fight even when it cannot be saved. False is also the answer for an unknown fighter, where
// nothing was changed.
bool CoreManager::RequestAutoPlaySkill(const std::string& characterId) {
    Character* character = FindCharacter(characterId);
    if (!character) {
        Engine::Log::Error("Auto-skill switch: no fighter \"" + characterId + "\" on the field; ignored");
        return false;
    }
    const bool autoPlay = !character->IsAutoPlaySkill();
    character->IsAutoPlaySkill(autoPlay);
    Profile::ProfileData* profile = GameServices::ProfileData();
    const int slot = character->Model.SlotIndex;
    if (!profile) {
        Engine::Log::Warning("Auto-skill switch: the local settings are not loaded; the switch is not saved");
    } else if (slot < 0 || static_cast<size_t>(slot) >= profile->ListSlotAutoSkill.size()) {
        Engine::Log::Error("Auto-skill switch: the fighter's slot " + std::to_string(slot) +
                           " has no switch in the local settings; not saved");
    } else {
        profile->ListSlotAutoSkill[static_cast<size_t>(slot)] = autoPlay;
        GameServices::SaveData();
    }
    return autoPlay;
}

const std::vector<std::string>& CoreManager::GetListTeamBuffIdByTeamId(IdTeam idTeam) {
    switch (idTeam) {
        case IdTeam::Player:
            return PlayerTeamBuffManager.ListBuffId();
        case IdTeam::Enemy:
            return EnemyTeamBuffManager.ListBuffId();
    }
    // The result is a reference, so there is no empty list to give back for an unknown team.
    throw std::out_of_range("idTeam");
}

// Dead bosses are included as long as they are in the table, unlike in the team lists above.
std::vector<Character*> CoreManager::GetListBoss() {
    std::vector<Character*> bosses;
    for (auto& [id, character] : currentCharacters)
        if (character && character->Model.IsBoss)
            bosses.push_back(character.get());
    return bosses;
}

// Collects the ids of the player's fighters, dead ones included, and passes them to the view.
// Without a view it does nothing, which lets CancelBattle call it at any time.
void CoreManager::ShowPlayerSkillWhenBattleBoss(bool isShow) {
    std::vector<std::string> ids;
    for (auto& [id, character] : currentCharacters)
        if (character && character->MyTeam.TeamId == IdTeam::Player)
            ids.push_back(id);
    if (viewManager)
        viewManager->ShowPlayerSkillWhenBattleBoss(ids, isShow);
}

// --- The passive-trigger registry ---------------------------------------------------------------------

std::shared_ptr<Model::LogicBaseStatus> CoreManager::CreateLogicStatus(
    const std::shared_ptr<const Model::BaseStatus>& status, Character& caster, Character& characterTake) {
    return Model::CreateLogicStatus(status, caster, characterTake, *this);
}

std::shared_ptr<IRegisterPassive> CoreManager::CreatePassiveTrigger(
    std::shared_ptr<const Model::BaseTriggerPassiveSkill> baseTrigger, Character& owner,
    std::string idPassive) {
    return Model::LogicTriggerPassiveSkill::Create(std::move(baseTrigger), owner, std::move(idPassive));
}

// Enters the trigger once under each kind of event it lists. All these entries share ownership, so
// the registry keeps the trigger alive until the last one is removed.
void CoreManager::RegisterPassive(std::shared_ptr<IRegisterPassive> iRegister) {
    if (!iRegister)
        return;
    for (Define::PassiveSkillType type : iRegister->ListEventTrigger()) {
        const auto kind = static_cast<size_t>(type);
        // The kind is used as an array index. A negative enum value becomes huge in the unsigned
        // cast, so this one test catches both ends of the range.
        if (kind >= kPassiveKinds) {
            Engine::Log::Error("Passive trigger waits for an unknown kind of event " + KindName(type) +
                               "; left out");
            continue;
        }
        eventTriggerPassive[kind].push_back(iRegister);
    }
    // A dispatch may retire every registration: the room for them is made here, not in a tick.
    size_t registrations = 0;
    // Lists of 2, 0 and 1 entries need room for 3. Clearing a vector keeps its capacity, so the
    // reserve is needed only when the total outgrows earlier ones.
    for (const auto& list : eventTriggerPassive)
        registrations += list.size();
    if (retiredTriggers.capacity() < registrations)
        retiredTriggers.reserve(registrations);
}

// Removes one entry for each kind the trigger lists; a kind it is not registered under is passed
// over.
void CoreManager::UnRegisterPassive(IRegisterPassive& iRegister) {
    for (Define::PassiveSkillType type : iRegister.ListEventTrigger()) {
        const auto kind = static_cast<size_t>(type);
        if (kind >= kPassiveKinds)
            continue;
        auto& list = eventTriggerPassive[kind];
        const auto found = std::find_if(
            list.begin(), list.end(), [&](const auto& registered) { return registered.get() == &iRegister; });
        if (found != list.end()) {
            // A dispatch under way holds plain pointers, and the trigger may even be removing
            // itself from within its own callback. Moving the entry to the retired list keeps it
            // alive until the outermost dispatch has ended.
            if (dispatchDepth > 0)
                retiredTriggers.push_back(std::move(*found));
            list.erase(found);
        }
    }
}

// Calls the subscribers of the event's kind from a copy of the list, because they may register,
// remove or raise further events meanwhile. One removed during the dispatch is still called this
// time; one added has to wait for the next event.
void CoreManager::ActiveTriggerPassive(const EventTriggerPassiveSkill& eventBase) {
    const auto kind = static_cast<size_t>(eventBase.PassiveType);
    if (kind >= kPassiveKinds || eventTriggerPassive[kind].empty())
        return;
    // Each nesting level has its own copy: an outer event uses entry 0, and an event raised by one
    // of its subscribers uses entry 1. The entries are kept for later dispatches, so their storage
    // is reused.
    if (dispatchCopies.size() <= dispatchDepth)
        dispatchCopies.emplace_back();
    auto& copy = dispatchCopies[dispatchDepth];
    copy.clear();
    for (const auto& subscriber : eventTriggerPassive[kind])
        copy.push_back(subscriber.get());
    // The level is given back however the dispatch ends, a subscriber's exception included.
    struct Level {
        CoreManager& core;
        std::vector<IRegisterPassive*>& copy;
        ~Level() {
            copy.clear();
            // Only the outermost level may release the retired triggers, as an inner one would
            // destroy triggers that an outer copy still points to.
            if (--core.dispatchDepth == 0)
                core.retiredTriggers.clear();
        }
    };
    // Raised before the guard object exists, so that each decrease in its destructor matches one
    // increase.
    ++dispatchDepth;
    const Level level{*this, copy};
    for (IRegisterPassive* subscriber : copy)
        subscriber->OnCheckPassive(eventBase);
}

// Empties every kind. Requests use it to drop the old fight's triggers, and it may run from within
// a trigger, in which case the entries are retired instead of destroyed on the spot.
void CoreManager::ClearEventTriggerPassive() {
    for (auto& list : eventTriggerPassive) {
        if (dispatchDepth > 0)
            for (auto& subscriber : list)
                retiredTriggers.push_back(std::move(subscriber));
        list.clear();
    }
}

// Counts registrations and not distinct triggers; a kind outside the table gives 0 without a log
// entry.
size_t CoreManager::CountTriggerPassive(Define::PassiveSkillType type) const {
    const auto kind = static_cast<size_t>(type);
    return kind < kPassiveKinds ? eventTriggerPassive[kind].size() : 0;
}

}  // namespace Brennic::Game::Logic
