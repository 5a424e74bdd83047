/*
 * Prepares a fighter for battle. ResetData clears what the last fight left and works out the base
 * stats from the model and the configs. InitData then adds the bonuses and fills the health, so it
 * has to come after ResetData, which would undo its work. Both treat an enemy in a dungeon as the
 * boss.
 */
#include "battle/logic/Character.h"

#include <stdexcept>

#include "battle/logic/ICoreManager.h"
#include "battle/logic/IViewManager.h"
#include "model/save/User.h"
#include "server/rules/CalculatorCombatPower.h"

namespace Brennic::Game::Logic {

namespace {

// The bonus stats of the main character's equipped weapon, armour, head gear and trinket, in this
// order (an empty slot adds nothing). A card id the player's cards lack throws std::out_of_range.
std::vector<Game::Model::BonusStat> BonusStatsEquipmentMainCharacter(const Server::SaveModel::User& save) {
    std::vector<Game::Model::BonusStat> bonuses;
    const auto& main = save.mainCharacter;
    for (const std::string* cardId : {&main.weaponInventoryId, &main.armorInventoryId,
                                      &main.headGearInventoryId, &main.trinketInventoryId}) {
        if (cardId->empty())
            continue;
        const auto card = save.inventory.equipmentCards.find(*cardId);
        if (card == save.inventory.equipmentCards.end())
            throw std::out_of_range("the main character's equipment card \"" + *cardId +
                                    "\" is not among the player's equipment cards");
        // The bonuses depend on the card's equipment id and its level, so the same item gives
        // different ones as it is upgraded.
        for (const auto& bonus : Rpg::Utils::CalculatorCombatPower::GetListBonusStatsEquipment(
                 card->second.equipmentId, card->second.level))
            bonuses.push_back(bonus);
    }
    return bonuses;
}

}  // namespace

// `model` must not be null, as it is dereferenced here. Members are initialised in declaration
// order, so model_ has to stay declared before Model.
Character::Character(std::shared_ptr<Game::Model::CharacterModel> model, View::IViewManager& viewManager,
                     ICoreManager& coreManager)
    : model_(std::move(model)), Model(*model_), viewManager(viewManager), coreManager(coreManager) {}

void Character::ResetData(bool haveResetReport) {
    battleGrid = &coreManager.GetBattleGrid();
    currentTarget = nullptr;
    lastAttacker = nullptr;
    attackTime = 0;
    attackDealDamageTime = 0;
    delayAttack = 0;
    currentState = CharacterState::None;

    characterStatus_.ResetAll();
    componentStatus_.ResetAll();
    characterStat_.ResetAll();
    const BattleData& data = coreManager.GetBattleData();
    // Only the enemy side of a dungeon gets boss stats; the player's fighters there use the normal
    // ones.
    if (coreManager.CurrentBattleState() == Define::BattleState::Dungeon &&
        MyTeam.TeamId == Define::IdTeam::Enemy)
        characterStat_.baseStat.UpdateStatBoss(Model, *data.DataConfigs);
    else
        characterStat_.baseStat.UpdateStatNormalCharacter(Model, *data.DataConfigs);

    isStartCooldownSkill = false;
    // Read after the stats are worked out, since it comes from them.
    currentCooldownSkill = characterStat_.Cooldown();
    listCorountineSkill.clear();
    if (haveResetReport)
        report_.ResetData();

    isRequestPlaySkill = false;
    isAutoPlaySkill = false;
    currentMyPos = Model.Position;
    listCellMove.clear();
    listPowerUp_ = {};
    // Unregistering the fighter's passive triggers comes last, once fighters hold them.
}

void Character::InitData(const std::vector<Game::Model::BonusStat>& listBonusStat, bool isAutoPlay) {
    // Works on a copy, so the caller's list can be shared between fighters without collecting
    // equipment bonuses.
    std::vector<Game::Model::BonusStat> bonuses = listBonusStat;
    // Every fighter of the player's team gets the main character's equipment bonuses, not just the
    // main character. Without save data they are left out.
    if (MyTeam.TeamId == Define::IdTeam::Player) {
        const BattleData& data = coreManager.GetBattleData();
        if (data.SaveData) {
            for (const auto& bonus : BonusStatsEquipmentMainCharacter(*data.SaveData))
                bonuses.push_back(bonus);
        }
    }
    characterStat_.baseStat.UpdateStatByTeamBuff(bonuses);
    // Comes after the bonuses so the fighter starts full: if they raise the maximum from 1000 to
    // 1200, it starts at 1200.
    characterStat_.CurrentHp(characterStat_.MaxHp());
    isAutoPlaySkill = isAutoPlay;
    // Outside the idle fight the fighter's passive triggers are registered here, once fighters hold them.

    if (coreManager.CurrentBattleState() == Define::BattleState::Dungeon &&
        MyTeam.TeamId == Define::IdTeam::Enemy) {
        // Sent last, so the view gets the final health values.
        Game::Model::ActionUpdateDungeonBoss action(Model.IdInGame);
        action.CurrentMaxHp = characterStat_.MaxHp();
        action.CurrentHp = characterStat_.CurrentHp();
        viewManager.DoAction(action);
    }
}

void Character::ForcePosition(const Engine::Vector3& position) {
    // Both are set because ResetData copies the model's position back into currentMyPos; changing
    // only the latter would be lost at the next reset.
    Model.Position = position;
    currentMyPos = position;
}

}  // namespace Brennic::Game::Logic
