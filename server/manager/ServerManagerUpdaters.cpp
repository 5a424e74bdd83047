/*
 * Changes the player document in memory and tells the rest of the game; nothing here sends a
 * request. The updaters that work on SaveData get it through Document and do nothing beyond a
 * logged warning when no login has filled it. New values are generally stored before an event or
 * hook goes out, so that listeners find the new state, and a hook that throws does not undo the
 * change. Where configuration rows are needed, a missing DataConfigs either ends the update
 * quietly or throws, depending on the method.
 */
#include "server/manager/ServerManager.h"

#include <algorithm>
#include <stdexcept>

#include "framework/events/EventBase.h"
#include "framework/events/EventObsever.h"
#include "model/config/ConfigAll.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "server/manager/ServerSeams.h"
#include "server/rules/Utilities.h"

namespace Brennic::Server {

namespace {

using EventSystem::EventObsever;

constexpr std::string_view kAccountExperience = "CUR3";

// Runs a filled hook; a hook that throws is logged and the updater goes on.
template <class Hook, class... Args>
void CallHook(const Hook& hook, std::string_view what, Args&&... args) {
    if (hook)
        Engine::Guarded(what, [&] { hook(std::forward<Args>(args)...); });
}

}  // namespace

// The pointer does not own the document. GetUserSave resets SaveData when a login starts, so do
// not keep the result across an await.
SaveModel::User* ServerManager::Document(std::string_view what) const {
    if (!SaveData)
        Engine::Log::Warning(std::string(what) + ": there is no player document");
    return SaveData.get();
}

void ServerManager::UpdateUserData(SaveModel::User& user) {
    if (!DataConfigs)
        return;
    // try_emplace leaves existing counts alone: with A at 5 and rows for A and B, the result is A
    // 5 and B 0. Code that walks the inventory then finds every configured item.
    for (const ConfigModel::ItemConfig& row : DataConfigs->ItemConfig)
        user.inventory.items.try_emplace(row.itemId, 0);
}

// `value` is the new total, not the amount to add.
void ServerManager::UpdateInventoryItem(const std::string& key, int value) {
    // Experience is kept in progress.currentExp by UpdateLevelAccount, so this key neither changes
    // the inventory nor raises an event.
    if (key == kAccountExperience)
        return;
    SaveModel::User* user = Document("UpdateInventoryItem");
    if (!user)
        return;
    // A key not seen before is created with 0, so its whole value counts as the change.
    int& count = user->inventory.items[key];
    // Must be worked out before the count is overwritten: going from 3 to 10 gives 7. The 64-bit
    // subtraction keeps the extremes of int from overflowing.
    const std::int64_t changed = static_cast<std::int64_t>(value) - count;
    count = value;
    EventObsever::Instance().BroadcastEvent(EventItemChange(key, value, changed));
    OnInventoryItemChanged.Invoke(key, value, changed);  // a throwing listener is logged, the rest still hear
}

void ServerManager::UpdateLevelAccount(int level, int exp) {
    SaveModel::User* user = Document("UpdateLevelAccount");
    if (!user)
        return;
    // Both are stored before anyone hears of the change.
    user->progress.currentLevel = level;
    user->progress.currentExp = exp;
    EventObsever::Instance().BroadcastEvent(EventLvlChange(level, exp));
    CallHook(ServerSeams::Current().updateCampaignQuestProgress, "UpdateCampaignQuestProgress",
             Enum::CampaignQuestType::ReachPlayerLevel, level);
}

void ServerManager::UpdateCombatPower(int combatPower) {
    SaveModel::User* user = Document("UpdateCombatPower");
    if (!user)
        return;
    user->combatPower = combatPower;
    // Sent even when the value is the same as before.
    EventObsever::Instance().BroadcastEvent(EventCombatPowerChange(user->combatPower));
}

// Does nothing unless both lists are present. A card that is not owned throws before the document
// is touched, so such an update leaves no half-changed totem.
void ServerManager::UpdateTotem(const SaveModel::TotemData& totem, const std::map<std::string, int>& cpData) {
    if (!totem.mainHeroList || !totem.totemSlotList)
        return;
    SaveModel::User* user = Document("UpdateTotem");
    if (!user)
        return;
    auto& cards = user->inventory.characterCards;
    // Every card this needs is looked up before anything changes.
    int totemLevel = 0;
    if (!totem.mainHeroList->empty()) {
        const auto main = cards.find(totem.mainHeroList->back());
        if (main == cards.end())
            throw std::out_of_range("UpdateTotem: main hero " + totem.mainHeroList->back() + " is not owned");
        // The last main hero in the list sets the level that the heroes in the slots are given.
        totemLevel = main->second.level;
        for (const auto& [cardId, power] : cpData)
            if (!cards.contains(cardId))
                throw std::out_of_range("UpdateTotem: hero " + cardId + " is not owned");
        if (!cpData.empty() && !DataConfigs)
            throw std::out_of_range("UpdateTotem: no configuration for the heroes' highest levels");
    }

    SaveModel::TotemData& own = user->totem;
    own.mainHeroList = *totem.mainHeroList;
    // An empty list clears the main heroes and stops here; slots and card levels keep their
    // values, which is why the checks above are skipped for it.
    if (own.mainHeroList->empty())
        return;
    if (own.totemSlotList) {
        // In place and by position; a shorter incoming list leaves the remaining slots as they are.
        const std::vector<SaveModel::TotemSlot>& incoming = *totem.totemSlotList;
        // With five own slots and three incoming ones, slots 0 to 2 change; incoming slots beyond
        // the own list are ignored.
        for (std::size_t i = 0; i < own.totemSlotList->size() && i < incoming.size(); ++i) {
            SaveModel::TotemSlot& slot = (*own.totemSlotList)[i];
            slot.characterCardId = incoming[i].characterCardId;
            slot.originalLevel = incoming[i].originalLevel;
            slot.cooldown = incoming[i].cooldown;
        }
    }
    // A hero in a slot takes the totem level, but never more than its highest star allows.
    for (const auto& [cardId, power] : cpData) {
        SaveModel::InventoryCharacterCard& card = cards.at(cardId);
        // A totem level of 80 and a highest level of 60 give 60; with a highest level of 100 the
        // card gets 80.
        card.level = std::min(
            totemLevel, Rpg::Utils::Utilities::GetMaxLevelByCharacterId(*DataConfigs, card.characterId));
    }
}

// Puts an owned piece of equipment on the main character. The type in its configuration row picks
// the field, and the id that was there is simply overwritten.
void ServerManager::ChangeEquipmentCharacterForMain(const std::string& equipmentGenId) {
    SaveModel::User* user = Document("ChangeEquipmentCharacterForMain");
    if (!user)
        return;
    const auto card = user->inventory.equipmentCards.find(equipmentGenId);
    if (card == user->inventory.equipmentCards.end()) {
        // An unknown id is only logged and the main character stays as it was.
        Engine::Log::Info(equipmentGenId + " not found in Inventory");
        return;
    }
    if (!DataConfigs)
        return;
    const ConfigModel::EquipmentConfig* row = DataConfigs->EquipmentConfigRef.Find(card->second.equipmentId);
    if (!row) {
        Engine::Log::Warning("ChangeEquipmentCharacterForMain: no equipment row " + card->second.equipmentId);
        return;
    }
    SaveModel::MainCharacterData& main = user->mainCharacter;
    switch (row->typeEquip) {
        case Enum::EquipType::Weapon:
            main.weaponInventoryId = equipmentGenId;
            break;
        case Enum::EquipType::Armor:
            main.armorInventoryId = equipmentGenId;
            break;
        case Enum::EquipType::Headgear:
            main.headGearInventoryId = equipmentGenId;
            break;
        case Enum::EquipType::Trinket:
            main.trinketInventoryId = equipmentGenId;
            break;
    }
}

void ServerManager::CheckUpdateLibrary(const SaveModel::InventoryCharacterCard& characterCard) {
    SaveModel::User* user = Document("CheckUpdateLibrary");
    if (!user)
        return;
    // Creates the library entry the first time a character is seen, even if no points follow.
    SaveModel::LibraryItemData& entry = user->library.unlockedCharacters[characterCard.characterId];
    const int old = entry.maxStarReach;
    // Only a new highest star earns points, so a duplicate or lower card adds nothing.
    if (old >= characterCard.star)
        return;
    if (!DataConfigs)
        throw std::out_of_range("CheckUpdateLibrary: no configuration");
    const auto& points = DataConfigs->RacePoint;
    const auto pointAt = [&](int star) {
        // Stars count from 1 and the table from 0, so star 1 reads the first entry. A star outside
        // the table throws.
        if (star < 1 || static_cast<std::size_t>(star) > points.size())
            throw std::out_of_range("CheckUpdateLibrary: no race points for star " + std::to_string(star));
        return points[static_cast<std::size_t>(star - 1)].point;
    };
    const Enum::RaceCharacterType race = DataConfigs->FollowerCharacterRef.At(characterCard.characterId).race;
    // The table holds totals, not steps: going from star 3 with 30 points to star 5 with 100 adds
    // 70. With no earlier star the full total is added.
    const int gained = pointAt(characterCard.star) - (old < 1 ? 0 : pointAt(old));
    // The lookups that can throw are all above this line, so a failure leaves both the star and
    // the scores unchanged.
    entry.maxStarReach = characterCard.star;
    switch (race) {
        case Enum::RaceCharacterType::Human:
            user->lb.humanScore += gained;
            break;
        case Enum::RaceCharacterType::Beast:
            user->lb.beastScore += gained;
            break;
        case Enum::RaceCharacterType::Machine:
            user->lb.machineScore += gained;
            break;
        // Other races keep the new star but have no score to raise.
        default:
            break;
    }
}

int ServerManager::GetOriginLevelCharacterByGenId(const std::string& characterGenId) const {
    const SaveModel::User* user = Document("GetOriginLevelCharacterByGenId");
    if (!user)
        return 0;
    // The slots come first because UpdateTotem overwrites the level of a card in a slot. A hero
    // raised from 12 to 80 is still reported as 12, and an unknown id gives 0.
    if (user->totem.totemSlotList)
        for (const SaveModel::TotemSlot& slot : *user->totem.totemSlotList)
            if (slot.characterCardId == characterGenId)
                return slot.originalLevel;
    const auto card = user->inventory.characterCards.find(characterGenId);
    return card == user->inventory.characterCards.end() ? 0 : card->second.level;
}

void ServerManager::SetPointBattlePass(int value) {
    SaveModel::User* user = Document("SetPointBattlePass");
    if (!user)
        return;
    // Stored before the hook runs, since the hook is not given the value.
    user->iap.pointBattlePass = value;
    CallHook(ServerSeams::Current().checkBattlePassNotification, "CheckBattlePassNotification");
}

void ServerManager::SetVipData(int levelVip) {
    SaveModel::User* user = Document("SetVipData");
    if (!user)
        return;
    // The comparison needs the old level, so it stands before the store. Setting the same level
    // again raises no notification.
    if (levelVip != user->progress.currentLevelVip)
        CallHook(ServerSeams::Current().raiseVipNotification, "HasVIPNotification");
    user->progress.currentLevelVip = levelVip;
}

// CallEndpoint calls this for each reply it has read, error replies included, so missing notices
// are normal. The hook is guarded because an exception escaping from here would turn a good reply
// into a failed response.
void ServerManager::UpdateNotify(const std::optional<SaveModel::NoticeObj>& noticeObj) {
    if (!noticeObj || !noticeObj->mailbox)
        return;
    Engine::Log::Info("UpdateNotify: mailbox");
    CallHook(ServerSeams::Current().inboxForceLoad, "InboxManager.ForceLoad");
}

}  // namespace Brennic::Server
