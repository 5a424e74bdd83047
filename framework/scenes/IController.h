#pragma once

#include <string>

namespace Brennic::Rpg::SceneManager {

// What the scene manager needs to name a screen.
class IController {
public:
    virtual ~IController() = default;
    // The screen's key, which is also the name of its scene.
    virtual std::string SceneName() const = 0;
};

}  // namespace Brennic::Rpg::SceneManager
