/*
 * Turns the component entries of a bundle into recipes that add the engine's own component kinds
 * to objects. The constructor fills a table from kind name to factory. A factory reads the entry's
 * JSON into a plain fields struct and returns a recipe, whose function adds the component to a
 * given object and copies the fields over. Parsing is thus paid for once per entry, and building
 * touches no JSON. A second, separate table holds makers of behaviours, and lookups in either
 * table give null for an unknown name.
 */
#include "platform/assets/BundleComponentTypes.h"

#include <boost/describe.hpp>

#include "platform/anim/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Engine {

// Stands in the enum's own namespace, outside the unnamed one below, because Boost.Describe finds
// a description by argument-dependent lookup.
BOOST_DESCRIBE_ENUM(AnimatorUpdateMode, Normal, UnscaledTime)

namespace {

// The authored fields of the engine's own kinds, as a bundle writes them.
struct CanvasFields {
    // In these structs the initialisers are the values held before the JSON is read in. The apply
    // functions copy them like authored ones, so they replace whatever the component itself
    // started with.
    int sortingOrder = 0;
    bool overrideSorting = false;
};
struct CanvasGroupFields {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};
struct ImageFields {
    // Kept as text and handed to the Image as it is, while controllers, clips and materials are
    // held as shared pointers.
    std::string sprite;
    bool raycastTarget = true;
    bool preserveAspect = false;
};
struct TextFields {
    std::string text;
    int fontSize = 14;
    bool raycastTarget = true;
};
struct ButtonFields {
    bool interactable = true;
};
struct AnimatorFields {
    // May be null, in which case the Animator is given no controller.
    std::shared_ptr<const RuntimeAnimatorController> controller;
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepAnimatorStateOnDisable = false;
};
struct ParticleFields {
    float duration = 5;
    bool loop = true;
    float simulationSpeed = 1;
    float startDelay = 0;
    float startLifetime = 5;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
};
struct ParticleRendererFields {
    bool ignoreCanvasScaling = true;
};
struct AudioSourceFields {
    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    float volume = 1;
    float pitch = 1;
};
struct RendererFields {
    std::vector<MaterialPtr> materials;
    int lightmapIndex = -1;
    // A vector takes its length from the JSON, so RendererKind checks for four elements before a
    // recipe indexes them.
    std::vector<float> lightmapScaleOffset{1, 1, 0, 0};
};
// Lets kinds without authored fields go through EngineKind like the others.
struct NoFields {};

// Boost.Describe knows only the members listed here. A field added to a struct above must be
// listed too, and also copied in its kind's apply function.
BOOST_DESCRIBE_STRUCT(CanvasFields, (), (sortingOrder, overrideSorting))
BOOST_DESCRIBE_STRUCT(CanvasGroupFields, (), (alpha, interactable, blocksRaycasts, ignoreParentGroups))
BOOST_DESCRIBE_STRUCT(ImageFields, (), (sprite, raycastTarget, preserveAspect))
BOOST_DESCRIBE_STRUCT(TextFields, (), (text, fontSize, raycastTarget))
BOOST_DESCRIBE_STRUCT(ButtonFields, (), (interactable))
BOOST_DESCRIBE_STRUCT(AnimatorFields, (), (controller, speed, updateMode, keepAnimatorStateOnDisable))
BOOST_DESCRIBE_STRUCT(ParticleFields, (),
                      (duration, loop, simulationSpeed, startDelay, startLifetime, playOnAwake,
                       useUnscaledTime))
BOOST_DESCRIBE_STRUCT(ParticleRendererFields, (), (ignoreCanvasScaling))
BOOST_DESCRIBE_STRUCT(AudioSourceFields, (), (clip, loop, playOnAwake, mute, volume, pitch))
BOOST_DESCRIBE_STRUCT(RendererFields, (), (materials, lightmapIndex, lightmapScaleOffset))
BOOST_DESCRIBE_STRUCT(NoFields, (), ())

// A kind whose fields are read once, when the bundle opens, and copied into each new component.
template <class T, class Fields, class Apply>
ComponentFactory EngineKind(Apply apply) {
    // Captures apply by value, since the factory lives on in the table after EngineKind has
    // returned.
    return [apply](const Json::Value& fields, Json::Context& context) {
        // Shared because the recipe outlives this call. Copies of the recipe's function point to
        // the same struct, and apply sees it as const, so one instance can't change what the next
        // one gets.
        auto authored = std::make_shared<Fields>();
        Json::ReadValue(fields, *authored, context);
        return ComponentRecipe{
            [apply, authored](GameObject& object) -> Component& {
                T& component = object.AddComponent<T>();
                // Runs after AddComponent has returned, so nothing that happens during the adding
                // can see the authored values.
                apply(component, *authored);
                return component;
            },
            {},
        };
    };
}

// A renderer kind: its materials are the bundle's shared ones, so every renderer naming a material
// (in every instance of every template of the bundle) draws with that one material.
template <class T>
ComponentFactory RendererKind() {
    return [](const Json::Value& fields, Json::Context& context) {
        auto authored = std::make_shared<RendererFields>();
        Json::ReadValue(fields, *authored, context);
        // Tested while the bundle's JSON is read, where the context can report it, because the
        // recipe below indexes 0 to 3 without checking. The default has four elements and passes.
        if (authored->lightmapScaleOffset.size() != 4)
            context.Fail("lightmapScaleOffset: expected [x, y, z, w]");
        return ComponentRecipe{
            [authored](GameObject& object) -> Component& {
                T& renderer = object.AddComponent<T>();
                // Passes the pointers, not copies of the materials, which is what keeps them
                // shared between instances.
                renderer.SetSharedMaterials(authored->materials);
                renderer.lightmapIndex = authored->lightmapIndex;
                const std::vector<float>& so = authored->lightmapScaleOffset;
                // Order is kept: the default {1, 1, 0, 0} gives 1 for the first two components and
                // 0 for the last two.
                renderer.lightmapScaleOffset = {so[0], so[1], so[2], so[3]};
                return renderer;
            },
            {},
        };
    };
}

}  // namespace

// Registers the built-in kinds under the names a bundle writes as "type"; renaming one here breaks
// bundles that use it. No behaviours are registered here.
BundleComponentTypes::BundleComponentTypes(World& /*world*/) {
    using namespace UI;
    Register("Canvas", EngineKind<Canvas, CanvasFields>([](Canvas& c, const CanvasFields& f) {
                 c.sortingOrder = f.sortingOrder;
                 c.overrideSorting = f.overrideSorting;
             }));
    Register("CanvasGroup",
             EngineKind<CanvasGroup, CanvasGroupFields>([](CanvasGroup& c, const CanvasGroupFields& f) {
                 c.alpha = f.alpha;
                 c.interactable = f.interactable;
                 c.blocksRaycasts = f.blocksRaycasts;
                 c.ignoreParentGroups = f.ignoreParentGroups;
             }));
    // Nothing to copy: adding the component is the whole job.
    Register("GraphicRaycaster",
             EngineKind<GraphicRaycaster, NoFields>([](GraphicRaycaster&, const NoFields&) {}));
    Register("Image", EngineKind<Image, ImageFields>([](Image& c, const ImageFields& f) {
                 c.sprite = f.sprite;
                 c.raycastTarget = f.raycastTarget;
                 c.preserveAspect = f.preserveAspect;
             }));
    Register("Text", EngineKind<Text, TextFields>([](Text& c, const TextFields& f) {
                 c.text = f.text;
                 c.fontSize = f.fontSize;
                 c.raycastTarget = f.raycastTarget;
             }));
    Register("Button", EngineKind<Button, ButtonFields>(
                           [](Button& c, const ButtonFields& f) { c.interactable = f.interactable; }));
    Register("Animator", EngineKind<Animator, AnimatorFields>([](Animator& c, const AnimatorFields& f) {
                 c.speed = f.speed;
                 c.updateMode = f.updateMode;
                 c.keepAnimatorStateOnDisable = f.keepAnimatorStateOnDisable;
                 // Without a controller the call is skipped and the Animator stays as AddComponent
                 // left it, apart from the three settings above.
                 if (f.controller)
                     c.SetRuntimeAnimatorController(f.controller);
             }));
    Register("ParticleSystem",
             EngineKind<ParticleSystem, ParticleFields>([](ParticleSystem& c, const ParticleFields& f) {
                 c.main.duration = f.duration;
                 c.main.loop = f.loop;
                 c.main.simulationSpeed = f.simulationSpeed;
                 c.main.startDelay = f.startDelay;
                 c.main.startLifetime = f.startLifetime;
                 c.main.playOnAwake = f.playOnAwake;
                 c.main.useUnscaledTime = f.useUnscaledTime;
             }));
    Register("UIParticleRenderer", EngineKind<UIParticleRenderer, ParticleRendererFields>(
                                       [](UIParticleRenderer& c, const ParticleRendererFields& f) {
                                           c.ignoreCanvasScaling = f.ignoreCanvasScaling;
                                       }));
    Register("AudioSource",
             EngineKind<AudioSource, AudioSourceFields>([](AudioSource& c, const AudioSourceFields& f) {
                 c.clip = f.clip;
                 c.loop = f.loop;
                 c.playOnAwake = f.playOnAwake;
                 c.mute = f.mute;
                 // Volume goes through a setter, unlike the plain members around it.
                 c.SetVolume(f.volume);
                 c.pitch = f.pitch;
             }));
    Register("AudioListener", EngineKind<AudioListener, NoFields>([](AudioListener&, const NoFields&) {}));
    // A type used with RendererKind must offer SetSharedMaterials, lightmapIndex and
    // lightmapScaleOffset.
    Register("MeshRenderer", RendererKind<MeshRenderer>());
    Register("SkinnedMeshRenderer", RendererKind<SkinnedMeshRenderer>());
}

// A name already present has its factory replaced without notice: registering "Button" again drops
// the one set by the constructor. Recipes already made keep working as before, since they carry
// their own apply function and fields.
void BundleComponentTypes::Register(std::string type, ComponentFactory factory) {
    components_[std::move(type)] = std::move(factory);
}

// The pointer refers to the table's own entry, so it must not outlive this object, and registering
// the name again changes the factory it points to.
const ComponentFactory* BundleComponentTypes::Find(std::string_view type) const {
    auto it = components_.find(type);
    return it == components_.end() ? nullptr : &it->second;
}

// Kept apart from the components, so a behaviour and a component may share a name. As there, the
// last registration of a name wins.
void BundleComponentTypes::RegisterBehaviour(std::string type, BehaviourMaker maker) {
    behaviours_[std::move(type)] = std::move(maker);
}

// Null for an unknown name; the pointer is bound to this object's lifetime as in Find.
const BehaviourMaker* BundleComponentTypes::FindBehaviour(std::string_view type) const {
    auto it = behaviours_.find(type);
    return it == behaviours_.end() ? nullptr : &it->second;
}

}  // namespace Engine
