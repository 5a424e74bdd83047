/*
 * Builds the fighters of a battle from the save, the world map and the dungeon tables, places them
 * on the grid and takes them off again. A spawn turns its entries into models, AddAll checks their
 * ids, and EnterCharacter makes each fighter and gives it to the table that owns it. The plain
 * pointer list used by the battle loop is rebuilt from that table after each change. Setup comes
 * first; once the teams stand, UpdateTeamBuff has to run before InitDataCharacter, which reads the
 * buffs it worked out.
 */
#include "battle/logic/director/CoreManager.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "battle/logic/director/CampaignArea.h"
#include "battle/logic/ground/CameraTarget.h"
#include "battle/logic/ground/IViewManager.h"
#include "framework/profile/GameServices.h"
#include "framework/scenes/TutorialManager.h"
#include "model/battle/GamePlayConfig.h"
#include "model/config/ConfigAll.h"
#include "model/save/User.h"
#include "model/skills/SkillManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "server/rules/CalculatorCombatPower.h"

namespace Brennic::Game::Logic {

namespace {

using Define::IdTeam;
using Model::CharacterInfo;
using Model::CharacterModel;

// How far ResetPositionPlayer puts the player's fighters behind their row, against the forward
// direction.
constexpr float kDistancePlayerBehind = 15.0f;
// The growths of the heroes met last that the director keeps for the next fighters of the same hero.
constexpr size_t kHeroGrowthsKept = 32;
// The tutorial part during which the player's fighters start every fight with auto-play off.
constexpr int kTutorialPartManualSkills = 6;

// Tells whether the fighter in a slot starts with its skills on auto-play. The tutorial part
// overrides the player's own settings; a slot outside the saved list, negative ones included,
// counts as on, so with five saved entries slot 5 gives true.
bool AutoPlaySkillOfSlot(int slotIndex) {
    if (const TutorialManager* tutorial = TutorialManager::Instance();
        tutorial && tutorial->tutorialPart == kTutorialPartManualSkills)
        return false;
    const Profile::ProfileData* profile = GameServices::ProfileData();
    // Declared outside the branch because profile may point into it until the slot list has been
    // read.
    std::optional<Profile::ProfileData> defaults;
    if (!profile)
        profile = &defaults.emplace();
    const std::vector<bool>& slots = profile->ListSlotAutoSkill;
    return slotIndex >= 0 && static_cast<size_t>(slotIndex) < slots.size() ? slots[slotIndex] : true;
}

// The bonus stats of the main character's equipped weapon, armour, head gear and trinket, in this
// order (an empty slot adds nothing). A card id the player's cards lack throws std::out_of_range.
void AddEquipmentBonuses(const Server::SaveModel::User& save, std::vector<Model::BonusStat>& bonuses) {
    const auto& main = save.mainCharacter;
    for (const std::string* cardId : {&main.weaponInventoryId, &main.armorInventoryId,
                                      &main.headGearInventoryId, &main.trinketInventoryId}) {
        if (cardId->empty())
            continue;
        const auto card = save.inventory.equipmentCards.find(*cardId);
        if (card == save.inventory.equipmentCards.end())
            throw std::out_of_range("the main character's equipment card \"" + *cardId +
                                    "\" is not among the player's equipment cards");
        for (const auto& bonus : Rpg::Utils::CalculatorCombatPower::GetListBonusStatsEquipment(
                 card->second.equipmentId, card->second.level))
            bonuses.push_back(bonus);
    }
}

}  // namespace

// Keeps the address of the view, which must therefore outlive its use here, and its own
// BattleData. The skill choices and hero growths were worked out from the previous documents, so
// both are dropped when new ones come in.
void CoreManager::Setup(View::IViewManager& view, const BattleData& documents) {
    viewManager = &view;
    data = documents;
    skillChoices.Clear();
    heroGrowths.clear();
}

const Server::ConfigAll& CoreManager::Config() const {
    if (!data.DataConfigs)
        throw std::logic_error("the battle has no configuration document");
    return *data.DataConfigs;
}

const Server::SkillManager& CoreManager::Skills() const {
    if (!data.SkillManager)
        throw std::logic_error("the battle has no skill document");
    return *data.SkillManager;
}

// The pointer is borrowed from the table and dies with the fighter's removal; null means that no
// fighter has this id.
Character* CoreManager::FindCharacter(std::string_view idInGame) {
    auto* held = currentCharacters.Find(idInGame);
    return held ? held->get() : nullptr;
}

// The state is stored before the view hears of it, so a view that asks back gets the new value.
// Without a view only the state changes.
void CoreManager::StateBattle(Define::BattleState value) {
    stateBattle = value;
    if (viewManager)
        viewManager->ChangeBattleState(value);
}

// Builds the team part of a fighter's table key: "7" becomes "Player_7" for the player and
// "Enemy_7" for the other team.
std::string CoreManager::GetIdNameForCharacter(IdTeam idTeam, std::string_view characterId) {
    return std::string(idTeam == IdTeam::Player ? "Player" : "Enemy") + "_" + std::string(characterId);
}

// Levels a follower with the skill choice held for its hero and level. The main character and the
// dungeon boss do not come through here; they are levelled from the skill document directly.
void CoreManager::LevelHero(CharacterModel& model, int level) {
    model.Level(level, skillChoices.For(model.IdInConfig, level, Config(), Skills()));
}

// Needs a player document, which SpawnPlayerCharacter has checked; the save is dereferenced here
// without another test.
std::shared_ptr<CharacterModel> CoreManager::BuildPlayerModel(const CharacterInfo& info, size_t slot) {
    const Server::ConfigAll& config = Config();
    const Server::SaveModel::User& save = *data.SaveData;
    std::shared_ptr<CharacterModel> model;
    if (info.IsMain) {
        model = std::make_shared<CharacterModel>(Server::FirstRow(config.MainCharacter));
        model->UpdateCharacterOutside(save.mainCharacter);
        model->UpdateEquipmentForMainCharacter(save.mainCharacter, save.inventory.equipmentCards, config,
                                               Skills());
    } else {
        model = std::make_shared<CharacterModel>(config.FollowerCharacterRef.At(info.CharacterId));
        model->UpdateEquipmentForFollowerCharacter(save.mainCharacter, save.inventory.equipmentCards);
        model->IdInInventory = info.GenId;
    }
    model->SlotIndex = static_cast<int>(slot);
    model->TeamId = IdTeam::Player;
    model->IsBoss = false;
    // Carries no slot number, unlike an enemy's id, so a hero can stand on the field only once.
    // SpawnPlayerCharacter drops repeated heroes for this reason.
    model->IdInGame = GetIdNameForCharacter(IdTeam::Player, info.CharacterId);
    if (model->IsMainChar())
        model->Level(info.Level, config, Skills());
    else
        LevelHero(*model, info.Level);
    model->ScaleCharacter = info.ScaleBoss;
    model->Star = info.Star;
    return model;
}

std::shared_ptr<CharacterModel> CoreManager::BuildEnemyModel(const CharacterInfo& info, size_t slot) {
    const Server::ConfigAll& config = Config();
    auto model = std::make_shared<CharacterModel>(config.FollowerCharacterRef.At(info.CharacterId));
    model->SlotIndex = static_cast<int>(slot);
    model->TeamId = IdTeam::Enemy;
    model->IsBoss = false;
    // The slot makes the id unique when a wave repeats a follower: "7" in slots 0 and 2 gives
    // "Enemy_7_0" and "Enemy_7_2".
    model->IdInGame = GetIdNameForCharacter(IdTeam::Enemy, model->IdInConfig) + "_" + std::to_string(slot);
    LevelHero(*model, info.Level);
    model->ScaleCharacter = info.ScaleBoss;
    model->Star = info.Star;
    return model;
}

// Checks the ids of the whole spawn, against the field and against each other, before the first
// fighter enters, so a repeated id throws with the field unchanged.
void CoreManager::AddAll(std::vector<std::shared_ptr<CharacterModel>> models) {
    // A spawn lists a handful of fighters: a walk over the earlier ones finds a repeated id.
    for (auto model = models.begin(); model != models.end(); ++model) {
        const std::string& id = (*model)->IdInGame;
        if (currentCharacters.ContainsKey(id) ||
            std::any_of(models.begin(), model,
                        [&id](const auto& earlier) { return earlier->IdInGame == id; }))
            throw std::invalid_argument("the fighter \"" + id + "\" is already on the field");
    }
    // The list of fighters is made once the spawn is in, or as far as it got.
    try {
        for (auto& model : models)
            EnterCharacter(std::move(model));
    } catch (...) {
        // Fighters that entered before the failure stay in the table, so the list has to be
        // rebuilt to include them before the error goes on.
        ListFighters();
        throw;
    }
    ListFighters();
}

// Turns card ids into the player's team, where the index in the list is the slot. Empty and
// skipped places stay in the formation as empty entries, so the heroes after them keep their
// slots.
void CoreManager::SpawnPlayerCharacter(const std::vector<std::string>& listCharacterCardId) {
    // A stored formation blocks a second spawn until RemoveAllCharacter clears it. Empty places
    // count too: a list holding one empty id also leaves a formation behind.
    if (!currentPlayerFormation.empty())
        throw std::logic_error("a formation is already spawned");
    if (!data.SaveData)
        throw std::logic_error("the battle has no player document");
    const Server::SaveModel::User& save = *data.SaveData;

    std::vector<std::optional<CharacterInfo>> formation;
    formation.reserve(std::min(listCharacterCardId.size(), MaxSlot));
    // The heroes placed so far (a formation has five places).
    std::vector<std::string> heroes;
    heroes.reserve(MaxSlot);
    for (size_t i = 0; i < listCharacterCardId.size(); ++i) {
        const std::string& cardId = listCharacterCardId[i];
        if (i >= MaxSlot) {
            if (!cardId.empty())
                Engine::Log::Error("Formation place " + std::to_string(i) + " (\"" + cardId +
                                   "\") skipped: a formation has five places");
            continue;
        }
        if (cardId.empty()) {
            formation.emplace_back();
            continue;
        }
        CharacterInfo info;
        if (cardId == CharacterModel::MainCharacterId) {
            info.IsMain = true;
            info.CharacterId = cardId;
            info.Level = save.mainCharacter.level;
            // The main character's star is this fixed value, while a hero's star comes from its
            // card.
            info.Star = 10;
        } else {
            const auto card = save.inventory.characterCards.find(cardId);
            if (card == save.inventory.characterCards.end())
                throw std::out_of_range("the formation's hero card \"" + cardId +
                                        "\" is not in the player's inventory");
            info.GenId = cardId;
            info.CharacterId = card->second.characterId;
            info.Level = card->second.level;
            info.Star = card->second.star;
        }
        // Compares heroes, not cards, because two cards of one hero would get the same in-game id
        // and AddAll would refuse the whole team. The first one wins: with hero "7" at places 1
        // and 3, place 3 becomes empty and place 4 keeps its slot.
        if (std::find(heroes.begin(), heroes.end(), info.CharacterId) != heroes.end()) {
            Engine::Log::Error("Formation place " + std::to_string(i) + " (\"" + cardId +
                               "\") skipped: hero \"" + info.CharacterId + "\" is already in the formation");
            formation.emplace_back();
            continue;
        }
        heroes.push_back(info.CharacterId);
        formation.emplace_back(std::move(info));
    }

    // All models are built before the first fighter enters, so a hero missing from the
    // configuration throws while the field is still untouched.
    std::vector<std::shared_ptr<CharacterModel>> models;
    models.reserve(formation.size());
    for (size_t i = 0; i < formation.size(); ++i)
        if (formation[i])
            models.push_back(BuildPlayerModel(*formation[i], i));
    AddAll(std::move(models));
    // Stored only once everyone has entered, so a spawn that threw does not count as a formation.
    currentPlayerFormation = std::move(formation);
}

// Adds a wave beside whoever is already there. Enemies of an earlier wave have to be removed
// first, since the same follower in the same slot gets the same id and AddAll throws.
void CoreManager::SpawnEnemyCharacter(const std::vector<std::optional<CharacterInfo>>& listCharacterModelId) {
    std::vector<std::shared_ptr<CharacterModel>> models;
    models.reserve(std::min(listCharacterModelId.size(), MaxSlot));
    for (size_t i = 0; i < listCharacterModelId.size(); ++i) {
        const auto& entry = listCharacterModelId[i];
        if (!entry)
            continue;
        if (i >= MaxSlot) {
            Engine::Log::Error("Enemy place " + std::to_string(i) + " (\"" + entry->CharacterId +
                               "\") skipped: a wave has five places");
            continue;
        }
        models.push_back(BuildEnemyModel(*entry, i));
    }
    AddAll(std::move(models));
}

// Puts the single boss in slot 3 at level 1; LevelUpBossDungeon raises it from there. It is the
// one spawn here that marks its model as a boss.
void CoreManager::SpawnDungeonBossCharacter(const std::string& dungeonBossId) {
    const Server::ConfigAll& config = Config();
    auto model = std::make_shared<CharacterModel>(config.DungeonBossConfigRef.At(dungeonBossId), Skills());
    model->SlotIndex = 3;
    model->TeamId = IdTeam::Enemy;
    model->IsBoss = true;
    model->IdInGame = GetIdNameForCharacter(IdTeam::Enemy, dungeonBossId);
    model->Level(1, config, Skills());
    AddAll({std::move(model)});
}

Character& CoreManager::AddNewCharacter(std::shared_ptr<CharacterModel> modelChar) {
    if (currentCharacters.ContainsKey(modelChar->IdInGame))
        throw std::invalid_argument("the fighter \"" + modelChar->IdInGame + "\" is already on the field");
    Character& added = EnterCharacter(std::move(modelChar));
    ListFighters();
    return added;
}

// Makes the fighter, resets it, places it and hands it to the table. Callers must have made sure
// that the id is free and must call ListFighters afterwards, as the plain list is not touched
// here.
Character& CoreManager::EnterCharacter(std::shared_ptr<CharacterModel> modelChar) {
    if (!viewManager)
        throw std::logic_error("the battle director has no view");
    // Copied first, because the model is moved into the fighter on the next line while the id is
    // still needed as the table key.
    std::string id = modelChar->IdInGame;
    auto character = std::make_unique<Character>(std::move(modelChar), *viewManager, *this);
    using Growth = Model::BaseStatCharacter::Growth;
    const auto keptFor = [this](const Growth::Inputs& inputs) {
        return std::find_if(heroGrowths.begin(), heroGrowths.end(),
                            [&inputs](const Growth& kept) { return kept.inputs == inputs; });
    };
    Model::BaseStatCharacter& base = character->CharacterStat().baseStat;
    // A growth kept from equal inputs is given to the new fighter before its reset. The document
    // is tested directly because Config() would throw when there is none.
    if (data.DataConfigs) {
        if (const auto kept = keptFor(Growth::Inputs::Of(character->Model, *data.DataConfigs));
            kept != heroGrowths.end())
            base.TakeGrowth(*kept);
    }
    character->ResetData(true);
    // Read after the reset, and kept only if it was worked out from a configuration and no equal
    // one is held. With 32 held, the one added first makes room for the new one, however recently
    // it was used.
    if (const Growth& grown = base.Grown();
        grown.inputs.config && keptFor(grown.inputs) == heroGrowths.end()) {
        // A long session meets many heroes and levels: the oldest go once there are enough.
        if (heroGrowths.size() >= kHeroGrowthsKept)
            heroGrowths.erase(heroGrowths.begin());
        heroGrowths.push_back(grown);
    }
    character->MyTeam.TeamId = character->Model.TeamId;
    character->EnemyTeam.TeamId = character->Model.TeamId == IdTeam::Player ? IdTeam::Enemy : IdTeam::Player;
    // The place depends on where the grid's base is now, so MoveBase has to come before a spawn
    // that belongs further on.
    const Engine::Vector3 position =
        battleGrid.GetFormationPosition(character->MyTeam.TeamId, character->Model.SlotIndex);
    character->ForcePosition(position);
    BattleGrid::Cell& cell = battleGrid.GetCell(position.x, position.z);
    character->CurrentCell = &cell;
    battleGrid.SetCellState(cell, BattleGrid::CellState::Using);
    return *currentCharacters.Add(std::move(id), std::move(character));
}

// Lists the fighters in table order as borrowed pointers. It has to run after every change to the
// table: a removed fighter would otherwise leave a dangling pointer for the battle loop's tick.
void CoreManager::ListFighters() {
    fighters.clear();
    for (auto& [id, character] : currentCharacters)
        fighters.push_back(character.get());
}

// Collects the enemy ids in a first pass and removes them in a second, so the table is not changed
// while it is being walked.
void CoreManager::RemoveAllEnemyFromCurrentCharacter() {
    std::vector<std::string> ids;
    for (auto& [id, character] : currentCharacters)
        if (character->Model.TeamId == IdTeam::Enemy) {
            character->ResetData(true);
            ids.push_back(id);
        }
    for (const std::string& id : ids) {
        if (auto* gone = currentCharacters.Find(id)) {
            // The others must let go of the leaving fighter while it still exists; a status, for
            // example, holds a plain pointer to the fighter that applied it.
            for (auto& [otherId, other] : currentCharacters)
                if (other && other != *gone)
                    other->ForgetCharacter(**gone);
        }
        currentCharacters.Remove(id);
        // Rebuilt after each removal and not once at the end, so the list holds no destroyed
        // fighter while the next one is taken out.
        ListFighters();
    }
    if (viewManager)
        viewManager->RemoveCharacter(ids);
}

// Keeps the whole position for later moves, while the grid's base follows its z alone.
void CoreManager::MoveBase(const Engine::Vector3& position) {
    currentBattlePosition = position;
    battleGrid.SetNewBasePosition(position.z);
}

// Empties the field and sets the base to where the camera target stands, so the next spawn forms
// up there. All fighters are reset before the table is cleared, which destroys them.
void CoreManager::RemoveAllCharacter() {
    currentBattlePosition = GetWorld().Get<CameraTarget>().GetPosition();
    battleGrid.RemoveAllState();
    battleGrid.SetNewBasePosition(currentBattlePosition.z);
    std::vector<std::string> ids;
    ids.reserve(currentCharacters.Count());
    for (auto& [id, character] : currentCharacters) {
        character->ResetData(true);
        ids.push_back(id);
    }
    // Allows SpawnPlayerCharacter to run again, as it refuses while a formation is stored.
    currentPlayerFormation.clear();
    if (viewManager)
        viewManager->RemoveCharacter(ids);
    currentCharacters.Clear();
    fighters.clear();
}

// Hands the view the models of everyone on the field in one call, in table order, so it belongs
// after the spawns. The models are shared with the fighters, not copied.
void CoreManager::InitDataView() {
    std::vector<std::shared_ptr<CharacterModel>> models;
    models.reserve(currentCharacters.Count());
    for (auto& [id, character] : currentCharacters)
        models.push_back(character->SharedModel());
    if (viewManager)
        viewManager->SpawnCharacter(models);
}

// Lines the player's team up again, melee and ranged fighters in separate rows. The first pass
// only counts, because the places in a row depend on how many stand in it.
void CoreManager::ResetPositionPlayer() {
    int melee = 0;
    int ranged = 0;
    for (auto& [id, character] : currentCharacters)
        if (character->Model.TeamId == IdTeam::Player)
            ++(character->Model.IsMeleeCharacter() ? melee : ranged);
    const auto meleeRow = battleGrid.GetFormationPosition(IdTeam::Player, true, melee);
    const auto rangedRow = battleGrid.GetFormationPosition(IdTeam::Player, false, ranged);
    const Engine::Vector3 offset = Engine::Vector3::forward * kDistancePlayerBehind;
    size_t k = 0;
    size_t j = 0;
    for (auto& [id, character] : currentCharacters) {
        if (character->Model.TeamId != IdTeam::Player)
            continue;
        // Each row has its own counter: melee, ranged, melee in table order take meleeRow[0],
        // rangedRow[0] and meleeRow[1]. The indexes are unchecked, so the grid must return at
        // least as many places as were counted.
        const Engine::Vector3& place = character->Model.IsMeleeCharacter() ? meleeRow[k++] : rangedRow[j++];
        character->ForcePosition(place - offset);
        character->ResetData(true);
    }
}

// Moves the base forward and brings in the next idle wave there. The base moves first because the
// new enemies take their places from it; the last wave must already be gone, or its ids could
// clash.
void CoreManager::RespawnCharacter() {
    const float distance = Model::GamePlayConfig{}.DistanceCharacterMoveToBattle;
    MoveBase(currentBattlePosition + Engine::Vector3::forward * distance);
    SpawnEnemyCharacter(CampaignArea::SpawnIdleEnemyCurrentStage(Config(), idleWaves));
    for (auto& [id, character] : currentCharacters)
        character->ResetData(true);
}

// Works out both teams' buffs from who stands on the field now, so it has to run again after the
// line-up changes and before InitDataCharacter.
void CoreManager::UpdateTeamBuff() {
    std::vector<Character*> players;
    players.reserve(currentCharacters.Count());
    std::vector<Character*> enemies;
    enemies.reserve(currentCharacters.Count());
    for (auto& [id, character] : currentCharacters)
        (character->Model.TeamId == IdTeam::Player ? players : enemies).push_back(character.get());
    PlayerTeamBuffManager.CheckTeamBuff(players, Config());
    EnemyTeamBuffManager.CheckTeamBuff(enemies, Config());
}

// Gives each fighter its team's bonuses and adds up combat power per team. The totals restart at
// zero, so a repeated call does not count anyone twice.
void CoreManager::InitDataCharacter() {
    const Server::ConfigAll& config = Config();
    totalPlayerCp = 0;
    totalEnemyCp = 0;
    // The player team's bonuses, the same for each of its fighters: listed once, at its first one.
    std::optional<std::vector<Model::BonusStat>> playerBonuses;
    for (auto& [id, character] : currentCharacters) {
        const bool enemy = character->Model.TeamId != IdTeam::Player;
        if (enemy) {
            // Enemies have no slot settings: their skills play by themselves in every state but
            // the idle loop.
            character->InitData(EnemyTeamBuffManager.ListBonusStat(),
                                stateBattle != Define::BattleState::IdleLoop);
        } else {
            if (!playerBonuses) {
                const auto& buffs = PlayerTeamBuffManager.ListBonusStat();
                // Room for the four equipment pieces' few bonuses each.
                playerBonuses.emplace().reserve(buffs.size() + 16);
                playerBonuses->assign(buffs.begin(), buffs.end());
                // Equipment bonuses go to the whole player team, not to the main character alone;
                // without a player document the team has its buffs only.
                if (data.SaveData)
                    AddEquipmentBonuses(*data.SaveData, *playerBonuses);
            }
            character->InitData(*playerBonuses, AutoPlaySkillOfSlot(character->Model.SlotIndex));
        }
        const Logic::CharacterStat& stat = character->CharacterStat();
        // Taken after InitData, so the bonuses count. Player fighters of 1200 and 800 give a
        // player total of 2000.
        const int power = Rpg::Utils::CalculatorCombatPower::FormalCombatPower(config, stat.Attack(),
                                                                               stat.Defence(), stat.MaxHp());
        (enemy ? totalEnemyCp : totalPlayerCp) += power;
    }
}

void CoreManager::ResetDataCurrentCharacters(bool haveResetReport) {
    for (auto& [id, character] : currentCharacters)
        character->ResetData(haveResetReport);
}

void CoreManager::LevelUpBossDungeon(const std::string& idCharacter) {
    if (stateBattle != Define::BattleState::Dungeon)
        return;
    Character* found = FindCharacter(idCharacter);
    if (!found) {
        Engine::Log::Error("Dungeon boss level-up: no fighter \"" + idCharacter + "\" on the field; ignored");
        return;
    }
    Character& boss = *found;
    // Only a fallen enemy is raised. A second call right after a revival does nothing, since the
    // boss is back at full hit points.
    if (boss.MyTeam.TeamId != IdTeam::Enemy || boss.CharacterStat().CurrentHp() > 0)
        return;
    const Server::ConfigAll& config = Config();
    // The number of reward rows is the highest level: with 10 rows a boss fallen at level 9
    // returns at 10, and one fallen at 10 stays down.
    if (boss.Model.Level() >= static_cast<int>(config.DungeonRewardConfig.size()))
        return;
    // The order matters: the boss stats are worked out from the raised level, the team buffs go on
    // top of them, and the hit points are filled last so that they reach the new maximum.
    boss.Model.Level(boss.Model.Level() + 1, config, Skills());
    Logic::CharacterStat& stat = boss.CharacterStat();
    stat.baseStat.UpdateStatBoss(boss.Model, config);
    stat.baseStat.UpdateStatByTeamBuff(EnemyTeamBuffManager.ListBonusStat());
    stat.CurrentHp(stat.MaxHp());
}

// Returns the sums made by InitDataCharacter; a dungeon boss's level-up does not change them.
int64_t CoreManager::GetCombatPowerByTeamId(IdTeam idTeam) {
    switch (idTeam) {
        case IdTeam::Player:
            return totalPlayerCp;
        case IdTeam::Enemy:
            return totalEnemyCp;
    }
    throw std::out_of_range("idTeam");
}

}  // namespace Brennic::Game::Logic
