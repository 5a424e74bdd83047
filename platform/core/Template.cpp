#include "platform/core/Template.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Engine {

GameObject& Instantiate(const Template& source, Transform* parent) {
    World& world = World::Current();
    world.BeginBuild();
    GameObject& root = world.CreateObject(source.name(), parent, source.ui());
    try {
        if (source.builder())
            source.builder()(root);
    } catch (const std::exception& e) {
        Log::Error("template \"" + source.name() + "\" failed to build: " + e.what());
    }
    world.EndBuild();
    return root;
}

}  // namespace Engine
