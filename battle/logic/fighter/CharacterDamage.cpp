// Damage, healing and death of a fighter. Every blow, skill hit, damage over time and heal of a fight
// ends here; each operation first checks that the fighter is alive (and not in the middle of dying),
// so the passive reactions these operations raise may deal damage, heal or kill inside them.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "battle/logic/fighter/Character.h"
#include "battle/logic/ground/ActionNormal.h"
#include "battle/logic/ground/EventTriggerPassiveSkill.h"
#include "battle/logic/ground/ICoreManager.h"
#include "model/battle/ConfigManager.h"
#include "platform/core/Log.h"
#include "platform/core/ScratchVector.h"
#include "platform/math/Mathf.h"

namespace Brennic::Game::Logic {

namespace {

using Engine::Mathf;

// The definition of `status` as class T; null, with a log line, when it is of another class (a
// document fault: the status is then left out of the hit).
template <class T>
const T* DefinitionAs(const Game::Model::LogicBaseStatus& status, std::string_view expected) {
    // The cast of a null definition is null too, so a status without one is logged and left out in
    // the same way.
    const auto* definition = dynamic_cast<const T*>(status.BaseStatus.get());
    if (!definition)
        Engine::Log::Error("Status \"" + status.IdStatus() + "\" is not a " + std::string(expected) +
                           "; it is left out of the hit");
    return definition;
}

// Works in 64 bits and clamps to the range of int, so a huge loss ends at the lowest int instead
// of overflowing, which is undefined for signed numbers.
int SaturatingSubtract(int a, int b) {
    const int64_t result = static_cast<int64_t>(a) - b;
    return static_cast<int>(
        std::clamp<int64_t>(result, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Not clamped: 150 of 100 gives 1.5, and callers that need 0 to 1 clamp it themselves. maxHp has
// to be above 0.
float Ratio(int hp, int maxHp) {
    return static_cast<float>(hp) / static_cast<float>(maxHp);
}

}  // namespace

// Equal attack and defence give the attack value itself. Attack 100 does 200 against defence 0,
// 100 against 100 and 50 against 300, so defence weakens a blow gradually and never by a fixed
// amount.
int Character::CalculatorDamageFormula(int attack, float defence) {
    const float a = static_cast<float>(attack);
    const float sum = a + defence;
    // 0/0 has no value, and a NaN turned into an int is undefined: no attack against no defence does
    // no damage.
    if (sum == 0)
        return 0;
    return Mathf::RoundToInt((100.0f + (a - defence) / sum * 100.0f) * a / 100.0f);
}

// The first row for this pair of races decides, and its value is added to 1: 0.25 gives a factor
// of 1.25. Without a configuration or a matching row the factor is a neutral 1.
float Character::CalculatorBonusDamageByRace(Server::Enum::RaceCharacterType dealer,
                                             Server::Enum::RaceCharacterType taker) {
    if (const auto* config = Game::Model::ConfigManager::Instance()) {
        for (const auto& row : config->ListInteractionCharacters)
            if (row.RaceCharacterDealDamage == dealer && row.RaceCharacterTakeDamage == taker)
                return 1 + row.Value;
    }
    return 1;
}

float Character::GetBonusDamageOnCurrentHp(const std::vector<Game::Model::BonusDamageOnCurrentHp>& rows,
                                           const Character& target) {
    if (rows.empty())
        return 0;
    const float x = Ratio(target.characterStat_.CurrentHp(), target.characterStat_.MaxHp());
    if (x > rows.front().PercentCurrentHp)
        return 0;
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i].PercentCurrentHp < x)
            return rows[i - 1].PercentBonusDamage;
    return rows.back().PercentBonusDamage;
}

// The percentage comes on top of the damage: 0.5 turns 40 into 60. Damage of another skill type is
// left as it is.
void Character::CheckBonusDamageByBehaviorSkill(float& damage, Define::BehaviorSkillType type) const {
    const auto* status =
        characterStatus_.GetStatusByStatusType(Define::SkillStatusType::ReceiveDamageBySkillType);
    if (!status)
        return;
    const auto* definition =
        DefinitionAs<Game::Model::ReceiveDamageBySkillType>(*status, "ReceiveDamageBySkillType");
    if (definition && definition->BehaviorSkillType == type)
        damage = damage * (1 + definition->BonusPercent);
}

// Here Percent replaces the damage by a share of it and is not a bonus on top: 0.5 turns 25 into
// 12, with the fraction cut off.
void Character::CheckReceiveDamageByRace(const Character& characterDealDamage, int& damage) const {
    const auto* status = characterStatus_.GetStatusByStatusType(Define::SkillStatusType::ReceiveDamageByRace);
    if (!status)
        return;
    const auto* definition =
        DefinitionAs<Game::Model::ReceiveDamageByRaceStatus>(*status, "ReceiveDamageByRaceStatus");
    if (definition && characterDealDamage.Model.Race == definition->RaceCharacter)
        damage = Mathf::TruncateToInt(definition->Percent * static_cast<float>(damage));
}

// Sends a share of the damage back, to the dealer or to the dealer's whole team; each receiver
// gets the full share, not a split of it. With 0.25, a hit of 40 returns 10.
void Character::ReturnDamageByStatus(int takeDamage, Character& characterDealDamage) {
    const auto* status = characterStatus_.GetStatusByStatusType(Define::SkillStatusType::ReflectDamage);
    if (!status)
        return;
    const auto* definition = DefinitionAs<Game::Model::ReflectDamageStatus>(*status, "ReflectDamageStatus");
    if (!definition)
        return;
    const int reflected = Mathf::RoundToInt(definition->PercentReflect * static_cast<float>(takeDamage));
    auto reflectOn = [&](Character& receiver) {
        receiver.report_.TotalDamageTaken += reflected;
        report_.TotalDamageDeal += reflected;
        // Goes to OnLostHp and not to OnTakeDamage: defence does not reduce it a second time, and
        // it is not reflected again, which could bounce between two reflecting fighters without
        // end. A shield still absorbs it, as it is not true damage.
        receiver.OnLostHp(Model.IdInGame, reflected, false, false);
    };
    if (definition->IsReflectAllTeam) {
        Engine::ScratchVector<Character*> team;
        coreManager.CollectCharactersByTeamId(characterDealDamage.MyTeam.TeamId, *team);
        for (Character* receiver : team)
            if (receiver)
                reflectOn(*receiver);
    } else {
        reflectOn(characterDealDamage);
    }
}

// Looks for the protection on the living allies, not on this fighter, and uses the first with a
// living protector. What ShareDamage returns is the part left for this fighter.
void Character::CheckProtectionStatus(Character& characterDealDamage, int& damage) {
    Game::Model::LogicBaseStatus* protection = nullptr;
    for (auto& [id, ally] : coreManager.GetCurrentCharacters()) {
        // The table holds one fighter per id: the one that is this fighter is itself.
        if (!ally || ally.get() == this || ally->IsDied() || ally->MyTeam.TeamId != MyTeam.TeamId)
            continue;
        // A protection whose protector has fallen shares nothing; the next ally's may.
        protection = ally->characterStatus_.GetStatusByStatusType(Define::SkillStatusType::Protection);
        if (protection && protection->HasLivingProtector())
            break;
        protection = nullptr;
    }
    if (protection) {
        // Sharing can hurt or kill others and so remove this status; the extra reference keeps it
        // alive until its own method has returned.
        const auto keep = protection->weak_from_this().lock();
        damage = protection->ShareDamage(characterDealDamage, damage);
    }
}

// Works on what the protection has left, and on a link this fighter carries itself. The status is
// held during the call for the same reason as there.
void Character::CheckShareDamageStatus(Character& characterDealDamage, int& damage) {
    auto* status = characterStatus_.GetStatusByStatusType(Define::SkillStatusType::LinkShareDamage);
    if (status) {
        const auto keep = status->weak_from_this().lock();
        damage = status->ShareDamageForSupCharacter(characterDealDamage, damage);
    }
}

// Called from OnLostHp, so the shield works on reflected losses as well as on direct hits.
void Character::CheckShieldStatus(int& damage) {
    auto* status = characterStatus_.GetStatusByStatusType(Define::SkillStatusType::Shield);
    if (status)
        damage = status->AbsorbDamage(damage);
}

// A share of 1 cancels the heal entirely; 0.25 turns a heal of 10 into 7, as the fraction is cut
// off.
void Character::CheckNullifyHealStatus(int& heal) const {
    const auto* status = characterStatus_.GetStatusByStatusType(Define::SkillStatusType::NullifyHeal);
    if (!status)
        return;
    if (const auto* definition = DefinitionAs<Game::Model::NullifyHealStatus>(*status, "NullifyHealStatus"))
        heal = Mathf::TruncateToInt((1 - definition->PercentNullify) * static_cast<float>(heal));
}

// Turns a raw attack value into the damage this fighter has to bear and passes it to OnLostHp.
// Attack 100 against defence 100, with a critical multiplier of 2 and a race factor of 1.25, gives
// 250 before the statuses. The result is the value before any shield, which OnLostHp applies
// later.
int Character::OnTakeDamage(Character& characterDealDamage, bool isNormalAttack, int damage,
                            float criticalDamage, bool isCritical) {
    if (IsDied() || isDying)
        return 0;
    lastAttacker = &characterDealDamage;
    const int base = CalculatorDamageFormula(damage, static_cast<float>(characterStat_.Defence()));
    const float race = CalculatorBonusDamageByRace(characterDealDamage.Model.Race, Model.Race);
    int taken = Mathf::RoundToInt(static_cast<float>(base) * criticalDamage * race);
    // Set to 0 ahead of the status checks, so an immune fighter has nothing to reflect or share
    // either.
    if (componentStatus_.noTakeDamage > 0)
        taken = 0;
    CheckReceiveDamageByRace(characterDealDamage, taken);
    // Comes before protection and sharing, so the reflection is based on the whole damage and not
    // on the part this fighter keeps.
    ReturnDamageByStatus(taken, characterDealDamage);
    CheckProtectionStatus(characterDealDamage, taken);
    CheckShareDamageStatus(characterDealDamage, taken);

    // No loss is counted beyond the hit points the fighter had.
    const int64_t counted = std::min<int64_t>(taken, std::max(0, characterStat_.CurrentHp()));
    report_.TotalDamageTaken += counted;
    characterDealDamage.report_.TotalDamageDeal += counted;

    const std::string dealerId = characterDealDamage.Model.IdInGame;
    const bool killed = OnLostHp(dealerId, taken, isCritical, false);
    if (!killed && !isNormalAttack) {
        EventActiveSkillWithoutKill event;
        event.IdCharacterActiveSkill = dealerId;
        RaiseEvent(event);
    }
    return taken;
}

// Applies a loss to the hit points and settles death or survival. It returns true when the fighter
// dies of this loss, and false when it survives, was already dead or was finished off by a
// reaction's own hit. True damage passes the shield but not noTakeDamage.
bool Character::OnLostHp(const std::string& charDealDamage, int finalDamage, bool isCritical,
                         bool isTrueDamage) {
    if (IsDied() || isDying)
        return false;
    int shown = finalDamage;
    bool dies = false;
    // In the idle loop the player's team loses no hit points, yet the action below still shows the
    // full damage.
    const bool exempt = coreManager.CurrentBattleState() == Define::BattleState::IdleLoop &&
                        MyTeam.TeamId == Define::IdTeam::Player;
    if (!exempt) {
        int lost = finalDamage;
        // Checked here again because reflected damage arrives without passing through
        // OnTakeDamage.
        if (componentStatus_.noTakeDamage > 0)
            lost = 0;
        if (!isTrueDamage)
            CheckShieldStatus(lost);
        shown = lost;
        // May go below 0 for now: 30 minus 80 leaves -50 while the event runs. Death is decided
        // only afterwards, so a reaction that heals the fighter above 0 averts it.
        characterStat_.CurrentHp(SaturatingSubtract(characterStat_.CurrentHp(), lost));
        EventReceiveDamage received;
        received.IdCharacterReceiveDamage = Model.IdInGame;
        RaiseEvent(received);
        // A reaction to the event may have finished the fighter off; that hit carried out the death.
        if (IsDied() || isDying)
            return false;
        if (characterStat_.CurrentHp() <= 0) {
            auto* status = characterStatus_.GetStatusByStatusType(Define::SkillStatusType::UnDead);
            if (status) {
                {
                    // Keeps the status alive in case activating it takes it off the fighter.
                    const auto keep = status->weak_from_this().lock();
                    status->ActiveStatus();
                }
                // The status's own group may have ended the fighter (a self-destruct): that death stands.
                if (IsDied()) {
                    characterStat_.CurrentHp(0);
                    return true;
                }
                // Whatever the activation did to the hit points, the fighter goes on with exactly
                // 1.
                characterStat_.CurrentHp(1);
            } else {
                characterStat_.CurrentHp(0);
            }
            coreManager.LevelUpBossDungeon(Model.IdInGame);
            // Read back from the stat after the call above, so hit points restored by it cancel
            // the death.
            dies = characterStat_.CurrentHp() == 0;
        }
    }

    const int hp = characterStat_.CurrentHp();
    const int maxHp = characterStat_.MaxHp();
    // Sent ahead of UpdateCharacterDie, so the damage is reported before ActionDie.
    SendAction<Game::Model::ActionTakeDamage>([&](auto& action) {
        action.DamageTake = static_cast<float>(shown);
        action.IsCrit = isCritical;
        action.TeamId = Model.TeamId;
        action.HealPercent = Mathf::Clamp01(Ratio(hp, maxHp));
        action.CurrentMaxHp = maxHp;
        action.CurrentHp = hp;
    });
    if (dies) {
        UpdateCharacterDie();
        // Follows the death itself, when the fallen fighter's own passives are already
        // unregistered and EventCharacterDie has gone out.
        EventKillEnemy killed;
        killed.idKiller = charDealDamage;
        killed.idTeamKilled = Model.TeamId;
        RaiseEvent(killed);
        return true;
    }
    EventBelowHp below;
    below.PercentRemainHp = Ratio(hp, maxHp);
    below.IdTeam = Model.TeamId;
    below.IdCharacter = Model.IdInGame;
    RaiseEvent(below);
    return false;
}

// Raises the hit points up to the maximum and credits the healer only with what took effect: a
// heal of 30 at 90 of 100 counts as 10. A heal of 0 or less does nothing.
void Character::OnHealHP(int hpIncrease, Character& characterHeal) {
    if (hpIncrease <= 0 || IsDied() || isDying)
        return;
    int heal = hpIncrease;
    CheckNullifyHealStatus(heal);
    const int maxHp = characterStat_.MaxHp();
    const int current = characterStat_.CurrentHp();
    // Added in 64 bits, as a large heal could overflow an int and slip past the cap.
    if (static_cast<int64_t>(current) + heal >= maxHp)
        heal = SaturatingSubtract(maxHp, current);
    characterHeal.report_.TotalHeal += heal;
    characterStat_.CurrentHp(
        static_cast<int>(std::min<int64_t>(maxHp, static_cast<int64_t>(current) + heal)));

    // Taken before the event, whose reactions may change the hit points again; the action then
    // reports the state right after this heal.
    const int hp = characterStat_.CurrentHp();
    const float healPercent = Mathf::Clamp01(Ratio(hp, maxHp));
    const Define::IdTeam team = MyTeam.TeamId;
    EventBelowHp below;
    below.PercentRemainHp = Ratio(hp, maxHp);
    below.IdTeam = Model.TeamId;
    below.IdCharacter = Model.IdInGame;
    RaiseEvent(below);
    SendAction<Game::Model::ActionHealHP>([&](auto& action) {
        action.HealPercent = healPercent;
        action.HealIncrease = static_cast<float>(heal);
        action.TeamId = team;
    });
}

void Character::UpdateCharacterDie() {
    if (IsDied() || isDying)
        return;
    // The state becomes Die only at the end, so until then this flag is what stops the reactions
    // below from hurting, healing or killing the fighter again.
    isDying = true;
    // Clears the flag however the method is left, even by an exception.
    struct Dying {
        bool& flag;
        ~Dying() { flag = false; }
    } dying{isDying};

    EventCharacterDie died;
    died.IdCharacter = Model.IdInGame;
    died.IdTeam = MyTeam.TeamId;
    died.TotalEnemyTeam = coreManager.GetTotalCharacterByTeamId(EnemyTeam.TeamId);
    died.TotalAllianceTeam = coreManager.GetTotalCharacterByTeamId(MyTeam.TeamId);
    // Raised before the clean-up, while the fighter's own passives are still registered and can
    // answer its death.
    RaiseEvent(died);
    CancelAllCorountineSkill();
    characterStatus_.RemoveAllStatus();
    UnRegisterAllPassiveSkill();
    ResetData(false);
    if (CurrentCell)
        battleGrid->SetCellState(*CurrentCell, BattleGrid::CellState::Free);
    // Set after ResetData, so nothing the reset does to the state can replace Die.
    currentState = CharacterState::Die;
    SendAction<Game::Model::ActionDie>();
}

}  // namespace Brennic::Game::Logic
