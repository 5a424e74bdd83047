/*
 * Turns a template into objects by creating the root and running its builder between `BeginBuild`
 * and `EndBuild`; a template with an empty builder yields the bare root.
 */
#include "platform/core/Template.h"

#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Engine {

GameObject& Instantiate(const Template& source, Transform* parent) {
    World& world = World::Current();
    world.BeginBuild();
    GameObject& root = world.CreateObject(source.name(), parent, source.ui());
    if (source.builder())
        Guarded([&] { return "building template \"" + source.name() + "\""; },
                [&] { source.builder()(root); });
    world.EndBuild();
    return root;
}

}  // namespace Engine
