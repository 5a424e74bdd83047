/*
 * Converts saved formation lists into an editable line-up of five slots and back, and keeps the
 * marks on a pool of hero cards in step with those slots. FormationTarget picks the list inside
 * the player document. SetSlots loads a list through ConvertListIdCharacterFormation, then Place,
 * Remove and Swap edit the slots, and ToList gives them back in the form SetSlots reads. SetSlots
 * and SetPool may run in either order, because both end in MarkPool, which works out the marks
 * from scratch.
 */
#include "ui/battle/FormationModel.h"

#include <algorithm>
#include <limits>

#include <boost/describe/enum_to_string.hpp>

#include "model/config/ConfigAll.h"
#include "platform/core/Log.h"

namespace Brennic::Ui::InGame {

using Game::Define::BattleState;

// The kind decides which other field counts: bossId matters for Dungeon, towerType for Tower, and
// neither for the rest.
std::string FormationTarget::FormationId() const {
    switch (kind) {
        case BattleState::Dungeon:
            return bossId;
        case BattleState::Tower:
            return Game::Define::TowerTypeKey(towerType);
        default:
            return "";
    }
}

const std::vector<std::string>* FormationTarget::SavedList(const Server::SaveModel::User& user) const {
    // The cast lets both overloads share one lookup. It relies on the other overload never writing
    // to the user, so that one must keep using find, as operator[] would insert a missing entry.
    return SavedList(const_cast<Server::SaveModel::User&>(user));
}

std::vector<std::string>* FormationTarget::SavedList(Server::SaveModel::User& user) const {
    switch (kind) {
        case BattleState::Dungeon: {
            auto found = user.dungeon.formations.find(bossId);
            return found == user.dungeon.formations.end() ? nullptr : &found->second;
        }
        case BattleState::Tower: {
            auto found = user.tower.towerInfos.find(Game::Define::TowerTypeKey(towerType));
            return found == user.tower.towerInfos.end() ? nullptr : &found->second.lstHeroId;
        }
        default:
            return &user.formation.formationHeroes;
    }
}

std::string FormationModel::Slot::CharacterId() const {
    if (card)
        return card->characterId;
    return isMain ? std::string(MainId) : std::string();
}

Rpg::Utils::ListCharacterInfo FormationModel::ConvertListIdCharacterFormation(
    const Server::SaveModel::User& user, const std::vector<std::string>& list) {
    Rpg::Utils::ListCharacterInfo infos;
    infos.reserve(list.size());
    // Each entry yields one element, empty places included, so an index in the result is the same
    // index in the list.
    for (const std::string& entry : list) {
        if (entry.empty()) {
            infos.emplace_back();
        } else if (entry == MainId) {
            infos.emplace_back(Game::Model::CharacterInfo{.CharacterId = std::string(MainId),
                                                          .GenId = std::string(MainId),
                                                          .Level = user.mainCharacter.level,
                                                          .Star = 10,
                                                          .IsMain = true});
        } else if (auto found = user.inventory.characterCards.find(entry);
                   found != user.inventory.characterCards.end()) {
            const Card& card = found->second;
            infos.emplace_back(Game::Model::CharacterInfo{
                .CharacterId = card.characterId, .GenId = entry, .Level = card.level, .Star = card.star});
        } else {
            Engine::Log::Warning("Formation: the entry \"" + entry +
                                 "\" names a hero card the player does not own; its place is empty");
            infos.emplace_back();
        }
    }
    return infos;
}

void FormationModel::SetSlots(const Server::SaveModel::User& user, const std::vector<std::string>& list) {
    const auto infos = ConvertListIdCharacterFormation(user, list);
    for (int i = 0; i < SlotCount; ++i) {
        Slot& slot = slots[static_cast<size_t>(i)];
        // Emptied first, so that the early continue leaves a clean place. With a list of three
        // entries, slots 3 and 4 go that way; entries past the fifth are ignored.
        slot = Slot{};
        if (static_cast<size_t>(i) >= infos.size() || !infos[static_cast<size_t>(i)])
            continue;
        const auto& info = *infos[static_cast<size_t>(i)];
        // The lookup with at() cannot throw: an info that is not the main character exists only
        // because its id was just found in this same inventory. The slot keeps its own copy of the
        // card.
        if (info.IsMain)
            slot.isMain = true;
        else
            slot.card = user.inventory.characterCards.at(info.GenId);
    }
    MarkPool();
}

void FormationModel::SetPool(const Server::ConfigAll& config, const std::vector<Card>& cards) {
    pool.clear();
    for (const Card& card : cards) {
        PoolCard entry{.card = card};
        if (const auto* row = config.FollowerCharacterRef.Find(card.characterId)) {
            // The null default marks a value without a described name; race then stays "".
            if (const char* name = boost::describe::enum_to_string(row->race, nullptr))
                entry.race = name;
        }
        pool.push_back(std::move(entry));
    }
    MarkPool();
}

void FormationModel::Clear() {
    pool.clear();
    slots = {};
    currentCharacterFilter.clear();
}

void FormationModel::MarkPool() {
    // Highlighting goes by genId, the single card, while choosing goes by hero id. If a slot holds
    // card g1 of a hero and the pool has g1 and g2 of that hero, g1 ends highlighted and neither
    // can be chosen.
    for (PoolCard& entry : pool) {
        entry.highlighted = std::any_of(slots.begin(), slots.end(), [&](const Slot& slot) {
            return slot.card && slot.card->genId == entry.card.genId;
        });
        entry.choosable = !entry.highlighted;
    }
    // Must follow the loop above, which sets choosable again for every card that is not
    // highlighted, other cards of a placed hero included.
    for (const Slot& slot : slots)
        ShowSameHeroInPool(false, slot.CharacterId());
}

void FormationModel::ShowSameHeroInPool(bool choosable, std::string_view characterId) {
    if (characterId.empty())
        return;
    for (PoolCard& entry : pool) {
        if (entry.card.characterId == characterId)
            entry.choosable = choosable;
    }
}

FormationModel::PoolCard* FormationModel::FindPool(std::string_view genId) {
    for (PoolCard& entry : pool)
        if (entry.card.genId == genId)
            return &entry;
    return nullptr;
}

std::optional<int> FormationModel::Place(std::string_view genId) {
    PoolCard* entry = FindPool(genId);
    if (!entry || !entry->choosable)
        return std::nullopt;
    const auto free =
        std::find_if(slots.begin(), slots.end(), [](const Slot& slot) { return slot.IsEmpty(); });
    if (free == slots.end())
        return std::nullopt;
    // Nothing changes before both checks have passed, so a refused card leaves slots and marks as
    // they were. With slots 0, 1 and 3 filled, the card goes to slot 2.
    entry->highlighted = true;
    free->card = entry->card;
    ShowSameHeroInPool(false, entry->card.characterId);
    return static_cast<int>(free - slots.begin());
}

std::optional<int> FormationModel::Remove(const Card& card) {
    if (card.genId.empty())
        return std::nullopt;
    // The slot is found by hero id, not by genId.
    const int index = GetIndexCharacterItemDrag(card.characterId);
    if (index < 0)
        return std::nullopt;
    slots[static_cast<size_t>(index)] = Slot{};
    if (PoolCard* entry = FindPool(card.genId))
        entry->highlighted = false;
    ShowSameHeroInPool(true, card.characterId);
    return index;
}

void FormationModel::Swap(int a, int b) {
    if (a < 0 || b < 0 || a >= SlotCount || b >= SlotCount)
        return;
    // The pool marks depend on who is placed and not on where, so they need no update.
    std::swap(slots[static_cast<size_t>(a)], slots[static_cast<size_t>(b)]);
}

bool FormationModel::Filter(const std::string& race) {
    if (race == currentCharacterFilter)
        return false;
    // A card whose race is "" is hidden by a named race and shown by "All". Slots, highlights and
    // choosable marks are untouched.
    for (PoolCard& entry : pool)
        entry.shown = race == "All" || entry.race == race;
    currentCharacterFilter = race;
    return true;
}

int FormationModel::GetIndexCharacterItemDrag(std::string_view characterId) const {
    // An empty slot's CharacterId is also "", so without this check an empty id would match the
    // first empty slot.
    if (characterId.empty())
        return -1;
    for (int i = 0; i < SlotCount; ++i)
        if (slots[static_cast<size_t>(i)].CharacterId() == characterId)
            return i;
    return -1;
}

std::vector<std::string> FormationModel::ToList() const {
    std::vector<std::string> list;
    // Empty slots are written as "", which keeps positions when the list is loaded again: g1,
    // empty, main, empty, g2 becomes "g1", "", "main00", "", "g2". An entry SetSlots could not
    // resolve comes out as "".
    for (const Slot& slot : slots)
        list.push_back(slot.card ? slot.card->genId : slot.isMain ? std::string(MainId) : std::string());
    return list;
}

std::vector<std::string> FormationModel::Members() const {
    std::vector<std::string> ids;
    // Unlike ToList this closes the gaps, so an index here is not a slot index.
    for (const Slot& slot : slots)
        if (!slot.IsEmpty())
            ids.push_back(slot.card ? slot.card->genId : std::string(MainId));
    return ids;
}

}  // namespace Brennic::Ui::InGame
