#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/AnimatorController.h"
#include "platform/assets/BundleReferences.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/json/Json.h"

namespace Engine {

// What one component entry of a bundle becomes. `add` puts the component on its object while the
// tree is built; `set`, when present, gives it its authored fields once every object and component
// of the tree exists, so a field may name another object's component. Both run before anything of
// the tree wakes.
struct ComponentRecipe {
    std::function<Component&(GameObject&)> add;
    std::function<void(Component&)> set;
};

// Turns an entry's fields (the entry's JSON object, "type" included) into its recipe when a bundle
// is opened; a field of the wrong shape fails through `context`, which names its path. The view of
// the fields is valid during the call only: a recipe keeps what it needs of them.
using ComponentFactory = std::function<ComponentRecipe(const Json::Value& fields, Json::Context& context)>;
// The same for a state-machine behaviour of an animator controller; its fields are null when the
// entry has no object of them.
using BehaviourMaker = std::function<BehaviourFactory(const Json::Value& fields, Json::Context& context)>;

// The component kinds a bundle may carry, by type name: the engine's own (Canvas, CanvasGroup,
// GraphicRaycaster, Image, Text, Button, Animator, ParticleSystem, UIParticleRenderer, AudioSource,
// AudioListener, MeshRenderer, SkinnedMeshRenderer) and those game code registers. Register a kind before
// opening a bundle that uses it: a bundle's entry of a kind nobody registered is skipped with a warning when
// the bundle opens. One per world; main thread only.
class BundleComponentTypes final : public WorldService {
public:
    explicit BundleComponentTypes(World& world);

    // A later registration of a name replaces the earlier one.
    void Register(std::string type, ComponentFactory factory);
    // A kind whose authored fields are its described members (BOOST_DESCRIBE_STRUCT), read by name
    // with the conventions of BundleReferences.h; other keys are ignored. The fields are checked on a
    // scratch copy when the bundle opens, kept as text, and read into each new component while it
    // is built (so that names resolve against the tree being built).
    template <class T>
    void Register(std::string type) {
        Register(std::move(type), [](const Json::Value& fields, Json::Context& context) {
            {
                T scratch{};
                Json::ReadValue(fields, scratch, context);
            }
            auto text = std::make_shared<const std::string>(Json::Write(fields));
            return ComponentRecipe{
                [](GameObject& object) -> Component& { return object.AddComponent<T>(); },
                [text](Component& component) {
                    const Json::Document document(*text);
                    Json::Read(document.Root(), static_cast<T&>(component));
                },
            };
        });
    }
    const ComponentFactory* Find(std::string_view type) const;

    void RegisterBehaviour(std::string type, BehaviourMaker maker);
    // A behaviour whose authored fields are its described members; each animator gets a copy.
    template <class T>
    void RegisterBehaviour(std::string type) {
        RegisterBehaviour(std::move(type), [](const Json::Value& fields, Json::Context& context) {
            auto authored = std::make_shared<T>();
            Json::ReadValue(fields, *authored, context);
            return BehaviourFactory([authored] { return std::make_unique<T>(*authored); });
        });
    }
    const BehaviourMaker* FindBehaviour(std::string_view type) const;

private:
    std::map<std::string, ComponentFactory, std::less<>> components_;
    std::map<std::string, BehaviourMaker, std::less<>> behaviours_;
};

}  // namespace Engine
