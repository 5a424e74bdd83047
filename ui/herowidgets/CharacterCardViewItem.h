#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/config/Enums.h"
#include "model/save/User.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/media/Sprite.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::InGame {

// The small hero card of every hero pool, enemy row and report: frame and background by rarity,
// race tag, portrait, stars, level badge, highlight and the overlay of a card that cannot be
// chosen. It holds nothing beyond what its last call gave it; a card is refilled by calling one of
// its operations again. Ids without a configuration row show neutral (empty) frames and are
// logged. Main thread only.
class CharacterCardViewItem final : public Engine::Component {
public:
    using Card = Server::SaveModel::InventoryCharacterCard;

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::GameObject> lvlObject;
    Engine::Ref<Engine::UI::Text> levelText;
    Engine::Ref<Engine::UI::Image> backgroundImage;
    Engine::Ref<Engine::UI::Image> frameImage;
    Engine::Ref<Engine::UI::Image> raceImage;
    Engine::Ref<Engine::UI::Image> avatarImage;
    Engine::Ref<Engine::UI::Image> highlightImage;
    Engine::Ref<Engine::UI::Image> disableImage;
    // Their common parent is the star row; the rule needs five.
    std::vector<Engine::Ref<Engine::UI::Image>> starImages;
    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::UI::Image> mainRaycastImage;
    Engine::SpritePtr yellowStarSprite;
    Engine::SpritePtr pinkStarSprite;

    // --- State ------------------------------------------------------------------------------------
    // Raised by a tap: first OnClickedSelf with the card, then OnClicked with the bound hero card
    // (none for a card without one). Either may destroy the card.
    std::function<void(std::optional<Card>)> OnClicked;
    std::function<void(CharacterCardViewItem&)> OnClickedSelf;
    // The bound hero card (a copy of the player's card at binding time).
    std::optional<Card> InventoryData;
    // The id shown: a hero id, a dungeon boss id or "main00".
    std::string CurrentCharacterId;
    bool IsMainCharacter = false;

    // Binds `card` and shows it: race and rarity from its hero row, a cyan level label when the card
    // sits in a totem slot.
    void SetData(const Card& card);
    // Binds `card` and shows its level from before the totem, in white; no RefreshViewData.
    void SetOriginData(const Card& card);
    // The core renderer: race tag, portrait and frames of `id` (an empty id clears the portrait and
    // shows Common frames under a disabled race tag), stars, level, level colour, the shown id.
    void SetView(const std::string& id, Server::Enum::RaceCharacterType race, int star, int level,
                 bool isInTotem);
    // The race from the id's second letter (B, M, I, T; anything else and an empty id Human).
    void SetView(const std::string& id, int star, int level);
    // No stars, no level badge.
    void SetView(const std::string& id);
    void SetBossView(const std::string& bossId);
    // The main character: race from the worn headgear, its portrait, level, five pink stars,
    // Legendary frames, "main00". InventoryData is left as it was.
    void SetMainView();
    void SetStar(int star);
    void SetRarity(Server::Enum::RarityCharacter rarity);
    // The badge is shown above 0: "STRING_LV" followed by the level.
    void SetLevel(int level);
    void SetAvatar(const Engine::SpritePtr& sprite);
    void SetHighlight(bool isHighlight);
    bool IsHighLight() const;
    // Not choosable: the disabled overlay shows and the button does not react.
    void SetSelected(bool isChoosable);
    void SetButtonInteractable(bool isInteractable);
    void ResetAllData();
    // The bound card's hero id; "" without one.
    std::string GetCharacterId() const;
    // Badge, level and stars from InventoryData; names the object after the card.
    void RefreshViewData();
    // Bound to the card's button by its template.
    void OnButtonClicked();

    // The race a hero id's second letter names.
    static Server::Enum::RaceCharacterType RaceOfId(std::string_view id);
    // Whether a totem slot of the player document holds the hero card `characterCardId`; false for
    // an empty id (a free slot holds none), and while there is no player document.
    static bool IsInTotemSlot(std::string_view characterCardId);

private:
    void SetRaceTag(Server::Enum::RaceCharacterType race, bool enabled);
    void SetFrames(const Engine::SpritePtr& frame, const Engine::SpritePtr& background);
    void SetLevelColor(bool isInTotem);
};

}  // namespace Brennic::Ui::InGame
