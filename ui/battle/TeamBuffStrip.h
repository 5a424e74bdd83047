#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/media/Sprite.h"

namespace Engine::UI {
class Image;
}
namespace Brennic::Server {
class ConfigAll;
}

namespace Brennic::Ui::InGame {

// The team-buff strip of the lobby, the formation editor and the battle screen: five icons lit by
// the table position of each active TeamBuff row. Every icon is first made transparent; then the
// rows of the TeamBuff table are walked in order, and each row whose id is in `buffIds` lights its
// icons blue (`blue`) or red (`red`) by its position (0: 0-2 blue; 1: 0-2 blue, 3-4 red; 2: all
// blue but 1; 3: all blue; 4: icon 1 red when it is transparent, else icon 4; 5: 3-4 red, 0-2
// cleared unless row 0 was drawn; 6: 0-2 red; 7: all red but 1; 8: all red; later rows nothing).
// Later rows overwrite earlier ones; missing icons are skipped.
void ShowTeamBuff(const Server::ConfigAll& config, const std::vector<std::string>& buffIds,
                  const std::vector<Engine::Ref<Engine::UI::Image>>& icons, const Engine::SpritePtr& blue,
                  const Engine::SpritePtr& red);

}  // namespace Brennic::Ui::InGame
