#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/media/Sprite.h"

namespace Engine {
class GameObject;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::InGame {

// The large hero card of the library: portrait, race icon, stars, name, border and background from
// its own arrays by rarity, a notify icon, and grey when not highlighted.
class CharacterBigCardView final : public Engine::Component {
public:
    static constexpr Engine::Color inactiveColor{0.4f, 0.4f, 0.4f, 1};

    Engine::Ref<Engine::UI::Image> borderImage;
    std::vector<Engine::SpritePtr> borderSprites;  // by RarityCharacter
    Engine::Ref<Engine::UI::Image> backgroundImage;
    std::vector<Engine::SpritePtr> backgroundSprites;  // by RarityCharacter
    Engine::Ref<Engine::UI::Image> avatarImage;
    std::vector<Engine::Ref<Engine::UI::Image>> starImages;
    Engine::SpritePtr yellowStarSprite;
    Engine::SpritePtr pinkStarSprite;
    Engine::Ref<Engine::UI::Text> nameText;
    Engine::Ref<Engine::GameObject> notifyIcon;
    Engine::Ref<Engine::UI::Image> raceIcon;

    std::string currentCharacterId;
    std::function<void(const std::string&)> OnClicked;

    // An empty id, or one without a hero row (logged), shows the first border and background, no
    // portrait, race or name.
    void SetView(const std::string& characterId, int star);
    void SetHighlight(bool isHighlight);
    void ShowNotify(bool isShown);
    void OnButtonClicked();
};

}  // namespace Brennic::Ui::InGame
