#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/media/Sprite.h"

namespace Engine {
class GameObject;
class Transform;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::Account {

// The player-avatar badge of the lists that show other players (server list, leaderboard rows,
// milestone occupants): the avatar picture and a level badge. Also the home of the avatar lookup
// every screen that draws a player's avatar uses.
class AvatarUi final : public Engine::Component {
public:
    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Image> avatarImage;
    // The badge's object and its number.
    Engine::Ref<Engine::GameObject> levelBadge;
    Engine::Ref<Engine::UI::Text> levelText;

    static constexpr std::string_view AvatarCharacterPrefix = "CHAR_";
    // The avatar shown and selected for an id that names no configured hero.
    static constexpr std::string_view DefaultAvatarId = "CHAR_CH01";

    // The portrait of an avatar id ("CHAR_" and a hero id); null for an empty id, and, with the log
    // line "Avatar not found for id: <id>", for an id without the prefix.
    static Engine::SpritePtr GetAvatarById(std::string_view avatarId);
    // The sprite name an avatar widget shows: the id's portrait, the default avatar's for a non-empty
    // id that has none, "" for an empty id.
    static std::string AvatarSpriteOrDefault(std::string_view avatarId);

    // An empty id hides the picture and the badge; otherwise the avatar of the id (the default avatar
    // for an id that names none) and `lvl` in decimal.
    void SetData(const std::string& avatarId, int lvl);
};

// Lays out a player-avatar badge named `name` under `parent`: "Avatar" (the picture) and "Badge"
// with "Level".
AvatarUi& BuildAvatarUi(const std::string& name, Engine::Transform& parent);

}  // namespace Brennic::Ui::Account
