#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/battle/BattleDefine.h"
#include "model/config/Enums.h"
#include "model/save/User.h"
#include "server/rules/Utilities.h"

namespace Brennic::Server {
class ConfigAll;
}

namespace Brennic::Ui::InGame {

// Which saved formation an editor edits: the campaign's (also the idle fight's), a dungeon boss's
// or a tower's.
struct FormationTarget {
    Game::Define::BattleState kind = Game::Define::BattleState::BossLoop;
    std::string bossId;                                                // Dungeon
    Game::Define::TowerType towerType = Game::Define::TowerType::All;  // Tower

    // The `formationId` the server files it under: "" for the campaign, the boss id, the tower's
    // name in lower case.
    std::string FormationId() const;
    // The saved list in the player document; null when the document has none for it.
    const std::vector<std::string>* SavedList(const Server::SaveModel::User& user) const;
    std::vector<std::string>* SavedList(Server::SaveModel::User& user) const;
};

// The formation editor's state without any widget: five slots (a hero card, the main character or
// empty) and the pool of the player's hero cards, each pool card highlighted exactly when a slot
// holds that very card and choosable exactly when no slot holds a hero of the same id. Every
// operation keeps both rules. The main character is never added or removed. Main thread only.
class FormationModel {
public:
    static constexpr int SlotCount = 5;
    static constexpr std::string_view MainId = "main00";
    using Card = Server::SaveModel::InventoryCharacterCard;

    struct Slot {
        std::optional<Card> card;  // a hero
        bool isMain = false;
        bool IsEmpty() const { return !card && !isMain; }
        // The hero id, "main00" or "".
        std::string CharacterId() const;
    };
    struct PoolCard {
        Card card;
        std::string race;  // the hero row's race name; "" without a row
        bool highlighted = false;
        bool choosable = true;
        bool shown = true;  // by the race filter
    };

    std::array<Slot, SlotCount> slots;
    std::vector<PoolCard> pool;  // in the order given
    std::string currentCharacterFilter;

    // The battle-ready form of a formation list, one place per entry: "" an empty place, "main00"
    // the main character (his level, star 10), any other entry an owned hero card. An entry naming a
    // card the inventory lacks is logged and gives an empty place.
    static Rpg::Utils::ListCharacterInfo ConvertListIdCharacterFormation(
        const Server::SaveModel::User& user, const std::vector<std::string>& list);

    // Fills the slots from a saved list; a list shorter than five leaves the rest empty.
    void SetSlots(const Server::SaveModel::User& user, const std::vector<std::string>& list);
    // Fills the pool (already sorted) and marks it against the slots.
    void SetPool(const Server::ConfigAll& config, const std::vector<Card>& cards);
    void Clear();

    // A pool card was tapped: the first empty slot takes it. The slot index, or none when the card
    // is not choosable, not in the pool, or no slot is free.
    std::optional<int> Place(std::string_view genId);
    // A slot's hero was tapped: the slot is emptied. The slot index, or none for the main
    // character, an empty id or a hero no slot holds.
    std::optional<int> Remove(const Card& card);
    void Swap(int a, int b);
    // Applies a race filter ("All" or a race name); false when it equals the last one applied.
    bool Filter(const std::string& race);

    // The first slot showing `characterId`; -1 when none does.
    int GetIndexCharacterItemDrag(std::string_view characterId) const;
    // The list the server keeps: per slot a genId, "main00" or "".
    std::vector<std::string> ToList() const;
    // The filled places in slot order (genIds and "main00"), for the combat power.
    std::vector<std::string> Members() const;
    PoolCard* FindPool(std::string_view genId);

private:
    void ShowSameHeroInPool(bool choosable, std::string_view characterId);
    void MarkPool();
};

}  // namespace Brennic::Ui::InGame
