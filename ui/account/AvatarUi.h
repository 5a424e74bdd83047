#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class GameObject;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::Account {

// The player-avatar badge of the lists that show other players (server list, leaderboard rows,
// milestone occupants): the avatar picture and a level badge.
class AvatarUi final : public Engine::Component {
public:
    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Image> avatarImage;
    // The badge's object and its number.
    Engine::Ref<Engine::GameObject> levelBadge;
    Engine::Ref<Engine::UI::Text> levelText;

    // An empty id hides the picture and the badge; otherwise the avatar of the id (the default avatar
    // for an id that names none) and `lvl` in decimal.
    void SetData(const std::string& avatarId, int lvl);
};

}  // namespace Brennic::Ui::Account
