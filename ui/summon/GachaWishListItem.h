#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/config/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::Gacha {

class GachaScene;

// The hero card of the wish list: a hero's portrait with its highlight frame, and a tap that reports
// the card itself. Stands for the shared hero card view until the heroes' screens bring theirs.
class WishListCard final : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> avatarImage;
    Engine::Ref<Engine::GameObject> highlightFrame;
    Engine::Ref<Engine::UI::Button> button;
    std::string CurrentCharacterId;
    std::function<void(WishListCard&)> OnClickedSelf;

    // Shows the hero (an empty id shows an empty card).
    void SetView(const std::string& charId, Server::Enum::RaceCharacterType race, int star, int level,
                 bool isInTotem);
    void SetHighlight(bool highlight);
    bool IsHighLight() const;
    void SetButtonInteractable(bool interactable);
    void OnClicked();
};

// One slot of a wish list row: its button, the mark of an empty slot and the card of a chosen hero.
class GachaSelectWishlist final : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Button> baseButton;
    Engine::Ref<Engine::GameObject> defaultSpriteData;
    Engine::Ref<WishListCard> characterCardViewItem;

    // An empty id shows the empty mark; any other shows the hero's card.
    void SetCharacterCardView(const std::string& id, Server::Enum::RaceCharacterType race);
    // The slot's button runs `action`; the card inside takes no taps of its own.
    void SetActionButton(std::function<void()> action);
};

// One race row of the wish list: its icon, name, slots and the toggle that opens the hero grid for
// the race; a tap catcher covers the row while its toggle is off.
class GachaWishListItem final : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> raceIcon;
    Engine::Ref<Engine::UI::Text> raceText;
    std::vector<Engine::Ref<GachaSelectWishlist>> heroButtons;
    Engine::Ref<Engine::UI::Image> blockRaycaster;
    Engine::Ref<Engine::UI::Toggle> CurrentToggle;

    GachaScene* gachaScene = nullptr;
    Server::Enum::RaceCharacterType race = Server::Enum::RaceCharacterType::Human;

    // The row's text key of a race; empty for a race without one.
    static std::string RaceTextKey(Server::Enum::RaceCharacterType race);

    // `heroesChosen` holds at least one entry per slot.
    void SetData(GachaScene* scene, Server::Enum::RaceCharacterType race, const Engine::Color& colorRace,
                 const std::vector<std::string>& heroesChosen);
    void SetAvatarChosen(int index, const std::string& id);
    void OnHeroButtonClicked(int index);
    void OnWishListToggleChanged(bool isOn);
};

}  // namespace Brennic::Ui::Gacha
