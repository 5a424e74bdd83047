/*
 * Gives the hero screens small free functions over the live server, configuration, HUD and sound
 * objects. No state is kept here: a call looks up its objects anew, and when one is absent it does
 * nothing or returns an empty result. Cards returned by value are copies of the saved ones, while
 * the two worn-equipment look-ups return pointers into the document passed in.
 */
#include "ui/hud/HeroScreenCalls.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "framework/sound/SoundManager.h"
#include "model/config/ConfigAll.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "server/manager/ServerManager.h"
#include "server/rules/CalculatorCombatPower.h"
#include "server/rules/InventoryCharacterCardSort.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/widgets/CellParts.h"

namespace Brennic::Ui::InGame::HeroScreenCalls {

void SetTemporaryCurrency(const std::string& itemId, std::int64_t value) {
    // The counters take an int, so a wider total is held at the int limits instead of wrapping:
    // with a 32-bit int, 3,000,000,000 is shown as 2,147,483,647.
    const int shown = static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    if (MainMenu::OverlayMenu* hud = MainMenu::OverlayMenu::Instance())
        hud->SetTemporaryCurrency(itemId, shown);
}

void UpdateCombatPowerAllTeam() {
    Server::ServerManager* server = Server::ServerManager::Instance();
    if (!server || !server->SaveData || !server->DataConfigs)
        return;
    // The total is worked out before UpdateCombatPower is entered, so when the calculation throws,
    // nothing is stored.
    Engine::Guarded("reckoning the account's combat power", [&] {
        server->UpdateCombatPower(Rpg::Utils::CalculatorCombatPower::CalculatorCombatPowerAllTeam(
            *server->DataConfigs, *server->SaveData));
    });
}

std::vector<Server::SaveModel::InventoryCharacterCard> SortedCharacterCards() {
    using Card = Server::SaveModel::InventoryCharacterCard;
    const Server::ServerManager* server = Server::ServerManager::Instance();
    const Server::ConfigAll* config = server ? server->DataConfigs.get() : nullptr;
    std::vector<Card> cards;
    if (!config || !server->SaveData)
        return cards;
    // Cards without a hero row are kept apart so that the comparator, which is built on the
    // configuration, gets known heroes only.
    std::vector<Card> unknown;
    for (const auto& [genId, card] : server->SaveData->inventory.characterCards) {
        if (config->FollowerCharacterRef.Contains(card.characterId)) {
            cards.push_back(card);
        } else {
            Engine::Log::Warning("The hero card \"" + genId + "\" names the hero \"" + card.characterId +
                                 "\", which the hero table lacks");
            unknown.push_back(card);
        }
    }
    const Game::Inventory::InventoryCharacterCardSort sort(*config);
    // The stable sort leaves cards that compare equal in the order in which the inventory lists
    // them.
    std::stable_sort(cards.begin(), cards.end(),
                     [&sort](const Card& a, const Card& b) { return sort.Compare(&a, &b) < 0; });
    cards.insert(cards.end(), unknown.begin(), unknown.end());
    return cards;
}

const std::string* WornEquipmentId(const Server::SaveModel::MainCharacterData& main, int index) {
    switch (index) {
        case 0:
            return &main.weaponInventoryId;
        case 1:
            return &main.armorInventoryId;
        case 2:
            return &main.headGearInventoryId;
        case 3:
            return &main.trinketInventoryId;
        default:
            return nullptr;
    }
}

const Server::SaveModel::InventoryEquipmentCard* WornEquipmentCard(const Server::SaveModel::User& user,
                                                                   int index) {
    const std::string* id = WornEquipmentId(user.mainCharacter, index);
    if (!id || id->empty())
        return nullptr;
    const auto found = user.inventory.equipmentCards.find(*id);
    // The pointer leads into the user's inventory, so it must not be kept past the removal of that
    // card or the replacement of the document.
    return found == user.inventory.equipmentCards.end() ? nullptr : &found->second;
}

std::optional<Server::SaveModel::InventoryCharacterCard> MainCharacterCard() {
    const Server::ConfigAll* config = CellParts::Config();
    const Server::SaveModel::User* user = CellParts::Document();
    if (!config || !user || config->MainCharacter.empty())
        return std::nullopt;
    // The main character has no entry among the hero cards, so one is put together here; front()
    // needs the check for an empty table above.
    Server::SaveModel::InventoryCharacterCard card;
    card.genId = config->MainCharacter.front().id;
    card.characterId = card.genId;
    card.level = user->mainCharacter.level;
    card.star = 10;
    return card;
}

void PlayUiSound(int clipId, const Engine::GameObject& owner) {
    using Sound = External::SoundManager::SoundManager;
    // The cast takes any int, so the caller must pass the number of an existing UiClipId.
    if (Sound* sound = Sound::Instance())
        sound->PlayUiSound(static_cast<Sound::UiClipId>(clipId), &owner);
}

}  // namespace Brennic::Ui::InGame::HeroScreenCalls
