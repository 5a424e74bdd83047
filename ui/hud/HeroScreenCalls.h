#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/config/Enums.h"
#include "model/save/User.h"

namespace Engine {
class GameObject;
}

// The calls the hero screens make into the HUD's counters, the combat power and the sound, and the
// shared look-ups of their lists, in one place (the HUD's parts and the quests through StoreCalls). Each does
// nothing while its part is absent, and a part that throws is logged.
namespace Brennic::Ui::InGame::HeroScreenCalls {

// A provisional CUR1 or CUR2 total on the HUD's counters (OverlayMenu.SetTemporaryCurrency).
void SetTemporaryCurrency(const std::string& itemId, std::int64_t value);
// The account's combat power reckoned again and stored (ServerManager.UpdateCombatPower).
void UpdateCombatPowerAllTeam();
// The player's hero cards in the hero lists' order (InventoryCharacterCardSort); cards of heroes the
// hero table lacks go last, in card order, logged. Empty without a player document.
std::vector<Server::SaveModel::InventoryCharacterCard> SortedCharacterCards();
// The id of the main character's worn card in slot `index` (0 weapon, 1 armor, 2 headgear, 3 trinket);
// null for any other index.
const std::string* WornEquipmentId(const Server::SaveModel::MainCharacterData& main, int index);
// The owned card worn in slot `index`; null for an empty trinket slot, a worn id the inventory
// lacks or any other index.
const Server::SaveModel::InventoryEquipmentCard* WornEquipmentCard(const Server::SaveModel::User& user,
                                                                   int index);
// The main character's card: genId and characterId the first MainCharacter row's id, the saved
// level, star 10; none without a configuration or player document.
std::optional<Server::SaveModel::InventoryCharacterCard> MainCharacterCard();
// SoundManager.PlayUiSound with the clip number of SoundManager.UiClipId.
void PlayUiSound(int clipId, const Engine::GameObject& owner);

}  // namespace Brennic::Ui::InGame::HeroScreenCalls
