/*
 * Holds the parts of a scene node that need the world or the transform tree. Creation, attaching
 * components and switching a live subtree are passed to World, while tree walks and the scene
 * lookup go through transform_.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace Engine {

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent, bool ui) {
    return World::Current().CreateObject(std::move(name), parent, ui);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroying())
        return;
    World& world = GetWorld();
    // A root counts as having an active parent. Under an inactive parent the effective state
    // cannot change, so only the object's own flag is set and the world is not called.
    const bool parentActive = !transform_->parent_ || transform_->parent_->gameObject().activeInHierarchy();
    if (active) {
        activeSelf_ = true;
        if (parentActive)
            world.ActivateTree(*this);
    } else if (parentActive) {
        world.DeactivateTree(*this);
    } else {
        activeSelf_ = false;
    }
}

void GameObject::SetLayer(std::string_view layerName) {
    int layer = GetWorld().NameToLayer(layerName);
    if (layer < 0) {
        Log::Warning("unknown layer \"" + std::string(layerName) + "\"");
        return;
    }
    layer_ = layer;
}

Scene& GameObject::scene() const {
    // Only roots carry scene_, so the lookup climbs to the root first.
    const Transform& root = const_cast<Transform*>(transform_)->root();
    return *root.gameObject().scene_;
}

void GameObject::Attach(std::unique_ptr<Component> component, uint8_t hooks) {
    GetWorld().Attach(*this, std::move(component), hooks);
}

void GameObject::VisitTree(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
    bool go = true;
    std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
        // An inactive object hides its whole subtree, not just itself. Once a visit returns false,
        // the shared flag also ends the loops over siblings higher up.
        if (!go || (!includeInactive && !o.activeSelf_))
            return;
        if (!visit(o)) {
            go = false;
            return;
        }
        for (const Transform* child : o.transform_->children())
            walk(child->gameObject());
    };
    walk(*this);
}

}  // namespace Engine
