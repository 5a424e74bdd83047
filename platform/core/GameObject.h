#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {

class Scene;
class Transform;

// A node of the scene graph: a name, an active flag, a layer, a transform and components. The world
// owns it; code holds it through Ref<GameObject> across frames.
class GameObject final : public Object {
public:
    ~GameObject() override;

    // Creates an object under `parent` (or at the root of the scene being built, else of the active
    // scene) in the current world. `ui` gives it a RectTransform instead of a Transform.
    static GameObject& Create(std::string name, Transform* parent = nullptr, bool ui = false);
    static GameObject& CreateUI(std::string name, Transform* parent = nullptr) {
        return Create(name, parent, true);
    }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent active (kept up to date as objects change, never walked).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // The tag that ray-cast handlers tell objects apart by; "Untagged" until set.
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    // Sets the layer by its name; an unknown name leaves the layer as it is and logs a warning.
    void SetLayer(std::string_view layerName);

    Transform& transform() const { return *transform_; }
    // The scene this object belongs to (its root's scene).
    Scene& scene() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), Component::HooksOf<T>());
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying())
                return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying())
                out.push_back(t);
        }
        return out;
    }
    // Depth first, this object included; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&](const GameObject& o) {
            if (!found)
                found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitTree(includeInactive, [&](const GameObject& o) {
            for (T* t : o.GetComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend class Scene;
    GameObject() = default;

    void Attach(std::unique_ptr<Component> component, uint8_t hooks);
    // Visits this object and its descendants depth first until `visit` returns false.
    void VisitTree(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    int layer_ = 0;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;    // set on roots; children follow their root
    bool tearingDown_ = false;  // its destroy is in progress: the OnDisable and OnDestroy hooks run
    size_t rootSlot_ = 0;       // its place in its scene's root list, while it is a root
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject().GetComponent<T>();
}

}  // namespace Engine
