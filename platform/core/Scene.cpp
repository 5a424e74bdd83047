#include "platform/core/Scene.h"

namespace Engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    return roots_;
}

}  // namespace Engine
