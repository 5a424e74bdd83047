#pragma once

#include <vector>

#include <boost/describe.hpp>

#include "platform/assets/BundleReferences.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/media/Renderer.h"

namespace Brennic::Game::Config {

// The component at the root of one stretch of ground: the ground's renderer and the renderers of
// its decoration, whose shared materials take the environment's tint. Authored in the ground group.
class EnvironmentParentModel final : public Engine::Component {
public:
    Engine::Ref<Engine::MeshRenderer> TerrainMeshRenderer;
    std::vector<Engine::Ref<Engine::MeshRenderer>> UniqueObjectMeshRenderer;
};
BOOST_DESCRIBE_STRUCT(EnvironmentParentModel, (), (TerrainMeshRenderer, UniqueObjectMeshRenderer))

}  // namespace Brennic::Game::Config
