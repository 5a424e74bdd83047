#pragma once

#include <memory>

#include "framework/scenes/Data.h"
#include "platform/math/Vector3.h"

namespace Brennic::Rpg::SceneManager {

// How the scene manager opens a screen: its depth band, whether it is stacked and what it covers.
enum class SceneType {
    DEFAULT = 0,
    SCENE = 1,
    SCENE_CLEAR_ALL = 2,
    POPUP = 3,
    VIEW = 4,
    VIEW_FULL_SCREEN = 5,
    LOADING = 6,
    TAB = 7,
};

// One opening command: what the manager applies to a screen when it opens it.
struct SceneData {
    SceneData() = default;
    SceneData(Brennic::Rpg::SceneManager::SceneType sceneType, Engine::Vector3 position,
              std::shared_ptr<Brennic::Rpg::SceneManager::Data> data, int minDepth, bool inStack,
              bool isShowNow)
        : Position(position),
          Data(std::move(data)),
          SceneType(sceneType),
          MinDepth(minDepth),
          InStack(inStack),
          IsShowNow(isShowNow) {}

    // The world position the screen's root is moved to (the origin in this game).
    Engine::Vector3 Position;
    // The opening argument; null when none was given.
    std::shared_ptr<Brennic::Rpg::SceneManager::Data> Data;
    Brennic::Rpg::SceneManager::SceneType SceneType = Brennic::Rpg::SceneManager::SceneType::DEFAULT;
    // The lowest canvas sorting order of the screen.
    int MinDepth = 0;
    // The screen is pushed on the stack.
    bool InStack = false;
    // The screen is shown (rather than hidden) right after it is set up.
    bool IsShowNow = true;
};

}  // namespace Brennic::Rpg::SceneManager
