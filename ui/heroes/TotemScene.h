#pragma once

#include <string_view>

namespace Brennic::Ui::InGame {

// The totem screen's rules that other screens read. The totem screen itself joins this class when
// it is built; until then it holds only the static checks.
class TotemScene {
public:
    TotemScene() = delete;

    // Whether a totem slot of the player document holds the hero card `characterCardId`; false for
    // an empty id (a free slot holds none), and while there is no player document.
    static bool IsInTotemSlot(std::string_view characterCardId);
};

}  // namespace Brennic::Ui::InGame
