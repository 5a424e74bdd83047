/*
 * Turns a packed container into named assets and later builds object trees and scenes from them.
 * Read checks the header, parses the JSON body into BodyData and fills a Content in dependency
 * order: textures, sprites and atlases, then clips, controllers and overrides, then object trees.
 * Templates and scene loaders hold that Content weakly and run BuildTree on demand. During
 * preparation and field setup a thread-local Scope tells the BundleReferences lookups which bundle
 * and root to use. Unload sets flags in the Content, which the loaders and Load methods test.
 */
#include "platform/assets/AssetBundle.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include <boost/describe.hpp>

#include "platform/anim/AnimatorOverrideController.h"
#include "platform/assets/BundleComponentTypes.h"
#include "platform/assets/BundleReferences.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/json/Json.h"

namespace Engine {

// Only the enumerators listed here are visible to reflection, so one added to either enum has to
// be added here as well.
BOOST_DESCRIBE_ENUM(AnimatorControllerParameterType, Float, Int, Bool, Trigger)
BOOST_DESCRIBE_ENUM(AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)

namespace {

// ---- The body as written -------------------------------------------------------------------------

struct TextureData {
    std::string name;
    int width = 0;
    int height = 0;
};
struct SpriteData {
    std::string name;
    // The name of an entry in the body's textures; Read refuses the sprite when there is none.
    std::string texture;
    // x, y, width and height. A plain list takes any length, so Read checks that there are exactly
    // four numbers.
    std::vector<float> rect;
    // When absent, Read uses the centre, (0.5, 0.5).
    std::optional<Vector2> pivot;
};
struct AtlasData {
    std::string name;
    std::vector<std::string> sprites;
};
struct ClipData {
    std::string name;
    float length = 0;
    bool loop = false;
};
struct AudioClipData {
    std::string name;
    float length = 0;
};
struct MaterialData {
    std::string name;
    std::string shader = "Standard";
    std::map<std::string, Color> colors;
    std::vector<std::string> keywords;
};
struct ParameterData {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultValue = 0;
};
struct StateData {
    std::string name;
    // Empty means a state without a motion; any other name must be a clip of the same bundle.
    std::string clip;
    float speed = 1;
    std::string machine;
};
struct ConditionData {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};
struct TransitionData {
    // Empty means from any state, as in AnimatorStateTransition.
    std::string from;
    std::string to;
    // Optional, so that an explicit 0 differs from no exit time at all.
    std::optional<float> exitTime;
    std::vector<ConditionData> conditions;
};
struct MachineBehaviourData {
    std::string machine;
    std::string type;
    Json::Value fields;  // a view into the body, read while it is prepared
};
struct ControllerData {
    std::string name;
    std::vector<ParameterData> parameters;
    std::vector<StateData> states;
    // Empty leaves the first state as the default.
    std::string defaultState;
    std::vector<TransitionData> transitions;
    std::vector<MachineBehaviourData> machineBehaviours;
};
struct OverrideData {
    std::string name;
    std::string controller;
    // Maps the name of the original clip to the name of its replacement in this bundle.
    std::map<std::string, std::string> clips;
};
struct RectData {
    // Each absent field leaves the RectTransform's own value alone, so a body only has to list
    // what differs.
    std::optional<Vector2> anchorMin;
    std::optional<Vector2> anchorMax;
    std::optional<Vector2> pivot;
    std::optional<Vector2> anchoredPosition;
    std::optional<Vector2> sizeDelta;
};
struct NodeData {
    std::string name;
    bool active = true;
    int layer = 0;
    bool ui = false;
    std::optional<Vector3> position;
    // Euler angles, turned into a quaternion when the object is placed.
    std::optional<Vector3> rotation;
    std::optional<Vector3> scale;
    std::optional<RectData> rect;
    std::vector<Json::Value> components;  // views into the body, read while it is prepared
    std::vector<NodeData> children;
};
struct SceneData {
    std::string path;
    std::vector<NodeData> roots;
};
struct BodyData {
    std::string name;
    std::vector<TextureData> textures;
    std::vector<SpriteData> sprites;
    std::vector<AtlasData> atlases;
    std::vector<ClipData> clips;
    std::vector<AudioClipData> audioClips;
    std::vector<MaterialData> materials;
    std::vector<ControllerData> controllers;
    std::vector<OverrideData> overrides;
    std::vector<NodeData> objects;
    std::vector<SceneData> scenes;
};

// These lists must follow the structs above: a member missing from its list is invisible to
// reflection, though the code still compiles.
BOOST_DESCRIBE_STRUCT(TextureData, (), (name, width, height))
BOOST_DESCRIBE_STRUCT(SpriteData, (), (name, texture, rect, pivot))
BOOST_DESCRIBE_STRUCT(AtlasData, (), (name, sprites))
BOOST_DESCRIBE_STRUCT(ClipData, (), (name, length, loop))
BOOST_DESCRIBE_STRUCT(AudioClipData, (), (name, length))
BOOST_DESCRIBE_STRUCT(MaterialData, (), (name, shader, colors, keywords))
BOOST_DESCRIBE_STRUCT(ParameterData, (), (name, type, defaultValue))
BOOST_DESCRIBE_STRUCT(StateData, (), (name, clip, speed, machine))
BOOST_DESCRIBE_STRUCT(ConditionData, (), (mode, parameter, threshold))
BOOST_DESCRIBE_STRUCT(TransitionData, (), (from, to, exitTime, conditions))
BOOST_DESCRIBE_STRUCT(MachineBehaviourData, (), (machine, type, fields))
BOOST_DESCRIBE_STRUCT(ControllerData, (),
                      (name, parameters, states, defaultState, transitions, machineBehaviours))
BOOST_DESCRIBE_STRUCT(OverrideData, (), (name, controller, clips))
BOOST_DESCRIBE_STRUCT(RectData, (), (anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta))
BOOST_DESCRIBE_STRUCT(NodeData, (),
                      (name, active, layer, ui, position, rotation, scale, rect, components, children))
BOOST_DESCRIBE_STRUCT(SceneData, (), (path, roots))
BOOST_DESCRIBE_STRUCT(BodyData, (),
                      (name, textures, sprites, atlases, clips, audioClips, materials, controllers, overrides,
                       objects, scenes))

// ---- The container -------------------------------------------------------------------------------

uint64_t Fnv1a(std::string_view bytes) {
    // FNV-1a in 64 bits; the multiplication wraps, as unsigned arithmetic does. Pack stores this
    // value and Unpack computes it again, so changing it makes existing bundles fail their check.
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string Hex16(uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    // Digits are filled from the right, lowest four bits first, and untouched places stay '0'. The
    // value 0x2f becomes fourteen zeros followed by "2f", which keeps the fixed width that Unpack
    // demands.
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4)
        out[static_cast<size_t>(i)] = kDigits[value & 0xf];
    return out;
}

// The body of a whole container, or the fault.
struct Unpacked {
    // A view into the bytes given to Unpack, which must outlive it. It means something only while
    // the fault is empty.
    std::string_view body;
    std::string fault;
};

Unpacked Unpack(std::string_view bytes) {
    // The layout is a line with signature and version, a line with body size and checksum, then
    // the body. The space belongs to the compared prefix, so a longer word that merely begins with
    // the signature is not accepted.
    const std::string signature = std::string(AssetBundle::kSignature) + " ";
    if (!bytes.starts_with(signature))
        return {{}, "not a bundle file (no bundle signature)"};
    const size_t firstEnd = bytes.find('\n');
    if (firstEnd == std::string_view::npos)
        return {{}, "the bundle is cut (its header is incomplete)"};
    const std::string_view version = bytes.substr(signature.size(), firstEnd - signature.size());
    // The version is compared as text, so "01" or a trailing carriage return does not pass for 1.
    // The message quotes at most 16 characters, since a damaged header could hold a very long
    // line.
    if (version != std::to_string(AssetBundle::kVersion))
        return {{}, "unsupported bundle format version \"" + std::string(version.substr(0, 16)) + "\""};
    const size_t secondEnd = bytes.find('\n', firstEnd + 1);
    if (secondEnd == std::string_view::npos)
        return {{}, "the bundle is cut (its header is incomplete)"};
    const std::string_view line = bytes.substr(firstEnd + 1, secondEnd - firstEnd - 1);
    const size_t space = line.find(' ');
    uint64_t size = 0;
    // The missing-space test comes first because the length sum is meaningless without a position.
    // For a two-byte body the line is "2", a space and 16 digits: length 18, space at 1, and 18 -
    // 1 - 1 = 16 passes.
    if (space == std::string_view::npos || space == 0 || line.size() - space - 1 != 16)
        return {{}, "the bundle header is damaged"};
    // The number must fill the whole field: "12x" stops early at the x, and a value beyond 64 bits
    // sets the error code. Both count as a damaged header.
    const auto [end, ec] = std::from_chars(line.data(), line.data() + space, size);
    if (ec != std::errc() || end != line.data() + space)
        return {{}, "the bundle header is damaged"};
    const std::string_view checksum = line.substr(space + 1);
    const std::string_view rest = bytes.substr(secondEnd + 1);
    // The length is tested before the checksum so that a cut file gets a more telling message:
    // with a size of 10 and 7 bytes present it says "7 of 10".
    if (rest.size() < size) {
        return {{},
                "the bundle is cut: " + std::to_string(rest.size()) + " of " + std::to_string(size) +
                    " bytes of its body are there"};
    }
    // Extra bytes are refused as well, even a single newline added at the end by an editor.
    if (rest.size() > size)
        return {{},
                "the bundle is damaged: " + std::to_string(rest.size() - size) + " bytes follow its body"};
    // A text comparison, so the stored digits must be lower case like those from Hex16.
    if (Hex16(Fnv1a(rest)) != checksum)
        return {{}, "the bundle is damaged: its body does not match its checksum"};
    return {rest, {}};
}

// ---- Prepared content ------------------------------------------------------------------------------

struct Node {
    // The prepared form of NodeData. Component fields have become recipes, so building a tree does
    // not read the JSON body again.
    std::string name;
    bool active = true;
    int layer = 0;
    bool ui = false;
    std::optional<Vector3> position;
    std::optional<Vector3> rotation;
    std::optional<Vector3> scale;
    std::optional<RectData> rect;
    std::vector<ComponentRecipe> components;
    std::vector<Node> children;
};

struct Scope;
// The innermost active scope of this thread, or null outside any preparation or build.
thread_local Scope* gScope = nullptr;

// Which open bundle registered each scene path of a world, so that a bundle never takes over a
// scene the program registered or another open bundle holds, and unloads only its own.
class BundleScenes final : public WorldService {
public:
    explicit BundleScenes(World&) {}
    // Weak, so a record here does not keep a bundle's content alive; a lock that yields null means
    // the holder is gone.
    std::map<std::string, std::weak_ptr<const void>, std::less<>> owners;
};

}  // namespace

// Everything a bundle owns, shared between the AssetBundle and its pending async loads. Templates
// and scene loaders refer to it weakly and must lock it before use.
struct AssetBundle::Content {
    std::string name;
    std::string origin;
    // Cleared by the first Unload. From then on the Load methods return null and the scene loaders
    // build nothing.
    bool loaded = true;
    // Separate from loaded because after Unload(false) the templates already handed out still
    // build, as long as this content is alive.
    bool objectsUnloaded = false;
    std::map<std::string, TexturePtr, std::less<>> textures;
    std::map<std::string, SpritePtr, std::less<>> sprites;
    std::map<std::string, SpriteAtlasPtr, std::less<>> atlases;
    std::map<std::string, AnimationClipPtr, std::less<>> clips;
    std::map<std::string, AudioClipPtr, std::less<>> audioClips;
    std::map<std::string, MaterialPtr, std::less<>> materials;
    // Plain controllers and overrides share this map, and therefore one set of names.
    std::map<std::string, std::shared_ptr<const RuntimeAnimatorController>, std::less<>> controllers;
    // The maps sort by name; this list keeps the order of the body.
    std::vector<std::string> objectOrder;
    std::map<std::string, TemplatePtr, std::less<>> templates;
    // The trees behind the templates, under the same names. They are filled after the templates,
    // since component fields may name any template.
    std::map<std::string, Node, std::less<>> objects;
    std::vector<std::string> scenePaths;
    std::map<std::string, std::vector<Node>, std::less<>> scenes;
};

namespace {

using Content = AssetBundle::Content;

// The bundle whose names fields resolve against, and the root of the tree being built (none while
// the bundle is only being checked).
struct Scope {
    // Held by reference, so the content must outlive the scope.
    const Content& content;
    GameObject* root;
    Scope* outer;
    Scope(const Content& content, GameObject* root) : content(content), root(root), outer(gScope) {
        // Scopes form a stack through outer. When setting up a component starts another build on
        // the same thread, the inner build uses its own bundle and root, and the destructor then
        // brings back the outer ones.
        gScope = this;
    }
    ~Scope() { gScope = outer; }
    // A copy would restore the outer scope a second time, possibly while an inner one is active.
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

template <class Map>
auto FindIn(const Map& map, std::string_view kind, std::string_view name, Json::Context& context) {
    // Fail has to leave by an exception, because the return below dereferences the iterator. The
    // result is a copy of the map's value, here a shared pointer, and not a reference into the
    // map.
    auto it = map.find(name);
    if (it == map.end())
        context.Fail("the bundle has no " + std::string(kind) + " named \"" + std::string(name) + "\"");
    return it->second;
}

const Content& Current(Json::Context& context) {
    // Lookups depend on an active Scope; Fail must not return here either, since the next step
    // dereferences gScope.
    if (!gScope)
        context.Fail("a bundle asset can only be named inside a bundle");
    return gScope->content;
}

template <class T>
void CheckUnique(const std::vector<T>& list, std::string_view what, std::string_view origin) {
    // Holds views of the names in the list, which must not change during the check. Only the
    // second of two equal names is refused, and the first fault ends the load.
    std::set<std::string_view> seen;
    for (const T& entry : list) {
        if (entry.name.empty())
            throw AssetBundleError(std::string(origin) + ": a " + std::string(what) + " without a name");
        if (!seen.insert(entry.name).second) {
            throw AssetBundleError(std::string(origin) + ": two " + std::string(what) + "s named \"" +
                                   entry.name + "\"");
        }
    }
}

// The value of an object's member as the reader takes it: the last of a repeated name.
std::optional<Json::Value> LastMember(const Json::Value& object, std::string_view name) {
    // No early exit on a match: for an object with "type" given as "A" and then as "B", the result
    // has to be "B", the value the reader would keep.
    std::optional<Json::Value> found;
    for (const Json::Value::Member member : object.Members())
        if (member.key == name)
            found = member.value;
    return found;
}

// The key path of a list entry (".objects[2]"), for the messages of faults found in it.
std::string Where(std::string_view list, size_t index) {
    return "." + std::string(list) + "[" + std::to_string(index) + "]";
}

class Preparer {
    // Runs `work` with a context whose failures name the bundle and `where`.
    template <class Work>
    auto Run(const std::string& where, Work&& work) {
        // The handlers go from specific to general. A JSON fault adds its own path to `where`, so
        // a message can point at one field of one component. An AssetBundleError already names its
        // place and passes unchanged, which avoids a doubled prefix. Anything else a factory
        // throws is wrapped, so callers see one error type.
        Json::ReadOptions options;
        Json::Context context(options);
        try {
            return work(context);
        } catch (const Json::Error& e) {
            throw AssetBundleError(content_.origin + ": at " + where + e.Path() + ": " + e.Reason());
        } catch (const AssetBundleError&) {
            throw;
        } catch (const std::exception& e) {
            throw AssetBundleError(content_.origin + ": at " + where + ": " + e.what());
        }
    }
    [[noreturn]] void Fail(const std::string& where, const std::string& reason) {
        throw AssetBundleError(content_.origin + ": at " + where + ": " + reason);
    }

public:
    Preparer(Content& content, BundleComponentTypes& types) : content_(content), types_(types) {}

    Node PrepareNode(const NodeData& data, const std::string& path) {
        // Names are required at every depth, but uniqueness is checked only for the bundle's
        // top-level objects; children and scene roots may share names.
        if (data.name.empty())
            throw AssetBundleError(content_.origin + ": at " + path + ": an object without a name");
        Node node;
        node.name = data.name;
        node.active = data.active;
        node.layer = data.layer;
        node.ui = data.ui;
        node.position = data.position;
        node.rotation = data.rotation;
        node.scale = data.scale;
        node.rect = data.rect;
        for (size_t i = 0; i < data.components.size(); ++i) {
            const std::string where = path + ".components[" + std::to_string(i) + "]";
            const Json::Value& fields = data.components[i];
            // The type is read by hand because it decides which factory reads the remaining
            // fields.
            const std::optional<Json::Value> type = LastMember(fields, "type");
            if (!type || !type->IsString())
                throw AssetBundleError(content_.origin + ": at " + where +
                                       ": a component needs a \"type\" name");
            const std::string_view typeName = type->GetString();
            const ComponentFactory* factory = types_.Find(typeName);
            // An unknown type costs only this component, and the rest of the tree still loads.
            // Faults in the fields of a known type stop the whole load.
            if (!factory) {
                Log::Warning(content_.origin + ": at " + where + ": unknown component type \"" +
                             std::string(typeName) + "\"; skipped");
                continue;
            }
            // The factory runs now, at load time, so bad fields are reported when the bundle is
            // opened. The recipe it returns is applied later, once for each object built.
            node.components.push_back(Run(where, [&](Json::Context& c) { return (*factory)(fields, c); }));
        }
        // The path grows with the depth, as in ".objects[2].children[0]", so that a message leads
        // to the exact node.
        for (size_t i = 0; i < data.children.size(); ++i)
            node.children.push_back(PrepareNode(data.children[i], path + Where("children", i)));
        return node;
    }

    std::shared_ptr<const RuntimeAnimatorController> PrepareController(const ControllerData& data,
                                                                       const std::string& path) {
        auto controller = std::make_shared<AnimatorController>(data.name);
        for (const ParameterData& p : data.parameters)
            controller->AddParameter(p.name, p.type, p.defaultValue);
        for (size_t i = 0; i < data.states.size(); ++i) {
            const StateData& s = data.states[i];
            // Stays null for a state without a clip, which AddState accepts.
            AnimationClipPtr clip;
            if (!s.clip.empty()) {
                clip = Run(path + Where("states", i) + ".clip",
                           [&](Json::Context& c) { return FindIn(content_.clips, "clip", s.clip, c); });
            }
            // The returned reference is used at once; the next AddState may move the states.
            controller->AddState(s.name, clip, s.machine).speed = s.speed;
        }
        if (!data.defaultState.empty()) {
            // Checked here because SetDefaultState only logs a warning for an unknown name, while
            // a bundle with a wrong name has to be refused.
            if (controller->FindState(std::string_view(data.defaultState)) < 0)
                Fail(path + ".defaultState", "no state named \"" + data.defaultState + "\"");
            controller->SetDefaultState(data.defaultState);
        }
        // Transitions come after all the states, so they may lead to states in any order and both
        // ends can be checked. AddTransition itself does not check names.
        for (size_t i = 0; i < data.transitions.size(); ++i) {
            const TransitionData& t = data.transitions[i];
            const std::string where = path + Where("transitions", i);
            if (controller->FindState(std::string_view(t.to)) < 0)
                Fail(where + ".to", "no state named \"" + t.to + "\"");
            if (!t.from.empty() && controller->FindState(std::string_view(t.from)) < 0)
                Fail(where + ".from", "no state named \"" + t.from + "\"");
            // The reference stays valid for the rest of this round, since no other transition is
            // added before the next one.
            AnimatorStateTransition& transition = controller->AddTransition(t.from, t.to);
            // ExitTime also sets hasExitTime, so it is called only when the body gives a value.
            if (t.exitTime)
                transition.ExitTime(*t.exitTime);
            for (const ConditionData& condition : t.conditions)
                transition.AddCondition(condition.mode, condition.parameter, condition.threshold);
        }
        for (size_t i = 0; i < data.machineBehaviours.size(); ++i) {
            const MachineBehaviourData& b = data.machineBehaviours[i];
            const std::string where = path + Where("machineBehaviours", i);
            // As with components, an unknown type is logged and skipped instead of failing the
            // load.
            const BehaviourMaker* maker = types_.FindBehaviour(b.type);
            if (!maker) {
                Log::Warning(content_.origin + ": at " + where + ": unknown behaviour type \"" + b.type +
                             "\"; skipped");
                continue;
            }
            // Fields that are missing or not an object are replaced by a default value, so the
            // maker is still called.
            const Json::Value fields = b.fields.IsObject() ? b.fields : Json::Value();
            // The maker reads the fields once, now, and returns the factory stored in the
            // controller.
            controller->AddMachineBehaviourFactory(
                b.machine, Run(where + ".fields", [&](Json::Context& c) { return (*maker)(fields, c); }));
        }
        return controller;
    }

    std::shared_ptr<const RuntimeAnimatorController> PrepareOverride(const OverrideData& data,
                                                                     const std::string& path) {
        // The base is looked up among the controllers prepared so far, which may include earlier
        // overrides.
        auto base = Run(path + ".controller", [&](Json::Context& c) {
            return FindIn(content_.controllers, "controller", data.controller, c);
        });
        auto result = std::make_shared<AnimatorOverrideController>(base, data.name);
        // Only the replacement has to exist in the bundle. The original is a plain name to match,
        // and one that no state uses has no effect.
        for (const auto& [original, replacement] : data.clips) {
            result->SetOverride(original, Run(path + ".clips", [&](Json::Context& c) {
                                    return FindIn(content_.clips, "clip", replacement, c);
                                }));
        }
        return result;
    }

private:
    Content& content_;
    BundleComponentTypes& types_;
};

// ---- Building ------------------------------------------------------------------------------------

void ApplyPlacement(const Node& node, GameObject& object) {
    object.SetLayer(node.layer);
    Transform& transform = object.transform();
    // Absent values are not written, so the object keeps what it was created with.
    if (node.position)
        transform.localPosition = *node.position;
    if (node.rotation)
        transform.localRotation = Quaternion::Euler(*node.rotation);
    if (node.scale)
        transform.localScale = *node.scale;
    if (node.rect) {
        // The cast yields null for an object with a plain Transform, and its rect data is then
        // ignored.
        if (auto* rect = dynamic_cast<RectTransform*>(&transform)) {
            const RectData& r = *node.rect;
            if (r.anchorMin)
                rect->anchorMin = *r.anchorMin;
            if (r.anchorMax)
                rect->anchorMax = *r.anchorMax;
            if (r.pivot)
                rect->pivot = *r.pivot;
            if (r.anchoredPosition)
                rect->anchoredPosition = *r.anchoredPosition;
            if (r.sizeDelta)
                rect->sizeDelta = *r.sizeDelta;
        }
    }
}

struct Built {
    // Points into the Content's tree, which the caller keeps locked for the whole build.
    const Node* node;
    GameObject* object;
};

void CreateTree(const Node& node, GameObject& object, std::vector<Built>& out) {
    // Parents are recorded before their children, so the later passes of BuildTree go through the
    // tree from the top down.
    ApplyPlacement(node, object);
    out.push_back({&node, &object});
    for (const Node& child : node.children) {
        GameObject& made = GameObject::Create(child.name, &object.transform(), child.ui);
        CreateTree(child, made, out);
    }
}

// Builds `node` into `root` (already made with the node's name): objects first, then every
// component, then their fields, then the inactive flags. Runs inside a world build, so nothing wakes
// before the whole tree stands.
void BuildTree(const Content& content, const Node& node, GameObject& root) {
    // The work is split into passes over the whole tree because a component's fields may refer to
    // objects or components anywhere in it, including ones listed later. Setting fields while
    // still creating objects would make the result depend on their order.
    std::vector<Built> objects;
    CreateTree(node, root, objects);
    // Kept as a Ref and looked up again before setup, because adding or setting up another
    // component may have destroyed this one.
    std::vector<std::pair<const ComponentRecipe*, Ref<Component>>> made;
    for (const Built& built : objects) {
        for (const ComponentRecipe& recipe : built.node->components) {
            // Remains null when the add does not complete, and no setup is then attempted for it.
            Component* component = nullptr;
            Guarded([&] { return content.origin + ": adding a component to \"" + built.node->name + "\""; },
                    [&] { component = &recipe.add(*built.object); });
            // A recipe may have no setter, in which case adding the component is all there is to
            // do.
            if (component && recipe.set)
                made.emplace_back(&recipe, Ref<Component>(component));
        }
    }
    // Opened after the components are added, so only the setters resolve names against this bundle
    // and this root. Those run below, before the scope ends.
    Scope scope(content, &root);
    for (auto& [recipe, component] : made) {
        if (Component* c = component.Get()) {
            Guarded([&] { return content.origin + ": setting up a component of \"" + c->name() + "\""; },
                    [&] { recipe->set(*c); });
        }
    }
    // Comes last, so that components are added and set up while these objects have not yet been
    // switched off.
    for (const Built& built : objects) {
        if (!built.node->active)
            built.object->SetActive(false);
    }
}

std::string ReadFile(const std::filesystem::path& file) {
    // Binary mode keeps the bytes exact; newline translation would upset both the body size and
    // the checksum.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw AssetBundleError(file.string() + ": the bundle file cannot be read");
    std::ostringstream bytes;
    // Copying an empty file marks the output stream as failed, not the input. Only the input is
    // tested, so an empty file gives an empty string, which Unpack then refuses for its missing
    // signature.
    bytes << in.rdbuf();
    if (in.bad())
        throw AssetBundleError(file.string() + ": the bundle file cannot be read");
    return std::move(bytes).str();
}

}  // namespace

// ---- References --------------------------------------------------------------------------------------

namespace BundleReferences {

TemplatePtr FindTemplate(std::string_view name, Json::Context& context) {
    // The templates are complete before any component is prepared, so an object may name one that
    // comes later in the body, or even itself.
    return FindIn(Current(context).templates, "object", name, context);
}
SpritePtr FindSprite(std::string_view name, Json::Context& context) {
    return FindIn(Current(context).sprites, "sprite", name, context);
}
SpriteAtlasPtr FindAtlas(std::string_view name, Json::Context& context) {
    return FindIn(Current(context).atlases, "atlas", name, context);
}
TexturePtr FindTexture(std::string_view name, Json::Context& context) {
    return FindIn(Current(context).textures, "texture", name, context);
}
AnimationClipPtr FindClip(std::string_view name, Json::Context& context) {
    return FindIn(Current(context).clips, "clip", name, context);
}
AudioClipPtr FindAudioClip(std::string_view name, Json::Context& context) {
    return FindIn(Current(context).audioClips, "audio clip", name, context);
}
MaterialPtr FindMaterial(std::string_view name, Json::Context& context) {
    return FindIn(Current(context).materials, "material", name, context);
}
std::shared_ptr<const RuntimeAnimatorController> FindController(std::string_view name,
                                                                Json::Context& context) {
    // Controllers and overrides are both in place before objects are prepared, so component fields
    // can name either kind.
    return FindIn(Current(context).controllers, "controller", name, context);
}

GameObject* FindObject(std::string_view path, Json::Context& context) {
    // Called only for its check that a scope is active, which makes reading gScope below possible.
    Current(context);
    GameObject* root = gScope->root;
    // While the bundle is only being checked there is no tree, so the path cannot be tested and
    // null is returned. A wrong path is reported when the tree is built.
    if (!root)
        return nullptr;
    // The empty path names the root itself.
    if (path.empty())
        return root;
    Transform* found = root->transform().Find(path);
    if (!found)
        context.Fail("no object at \"" + std::string(path) + "\" below \"" + root->name() + "\"");
    return &found->gameObject();
}

}  // namespace BundleReferences

namespace Json {

void Converter<Vector2>::Read(const Value& v, Vector2& out, Context& c) {
    // Read into a temporary list first, so `out` keeps its old value when the length is wrong.
    std::vector<float> values;
    ReadValue(v, values, c);
    if (values.size() != 2)
        c.Fail("expected [x, y]");
    out = Vector2(values[0], values[1]);
}
void Converter<Vector2>::Write(const Vector2& v, Writer& w) {
    w.BeginList({}, 2);
    w.Float(v.x);
    w.Float(v.y);
    w.EndList();
}
void Converter<Vector3>::Read(const Value& v, Vector3& out, Context& c) {
    std::vector<float> values;
    ReadValue(v, values, c);
    if (values.size() != 3)
        c.Fail("expected [x, y, z]");
    out = Vector3(values[0], values[1], values[2]);
}
void Converter<Vector3>::Write(const Vector3& v, Writer& w) {
    w.BeginList({}, 3);
    w.Float(v.x);
    w.Float(v.y);
    w.Float(v.z);
    w.EndList();
}
void Converter<Color>::Read(const Value& v, Color& out, Context& c) {
    std::vector<float> values;
    ReadValue(v, values, c);
    // Alpha may be left out and is then 1: [1, 0, 0] reads as opaque red.
    if (values.size() != 3 && values.size() != 4)
        c.Fail("expected [r, g, b] or [r, g, b, a]");
    out = Color(values[0], values[1], values[2], values.size() == 4 ? values[3] : 1.0f);
}
void Converter<Color>::Write(const Color& v, Writer& w) {
    // Alpha is written even when it is 1, so a colour read from three numbers is written with four
    // and reads back the same.
    w.BeginList({}, 4);
    w.Float(v.r);
    w.Float(v.g);
    w.Float(v.b);
    w.Float(v.a);
    w.EndList();
}

}  // namespace Json

// ---- The bundle ----------------------------------------------------------------------------------------

std::string AssetBundle::FindContainerFault(std::string_view bytes) {
    // Covers the header, the length and the checksum; the JSON in the body is not parsed. An empty
    // result means the container is whole.
    return Unpack(bytes).fault;
}

std::string AssetBundle::Pack(std::string_view body) {
    // The inverse of Unpack. The size counts bytes, not characters, and the body is neither parsed
    // nor checked here.
    return std::string(kSignature) + " " + std::to_string(kVersion) + "\n" + std::to_string(body.size()) +
           " " + Hex16(Fnv1a(body)) + "\n" + std::string(body);
}

std::shared_ptr<AssetBundle> AssetBundle::Read(std::string_view bytes, std::string origin) {
    // The result is a view into `bytes`, so the caller's buffer has to last until Read returns.
    const Unpacked unpacked = Unpack(bytes);
    if (!unpacked.fault.empty())
        throw AssetBundleError(origin + ": " + unpacked.fault);
    // The body's tree lives while the bundle is prepared: its components' fields are views into it.
    std::optional<Json::Document> document;
    BodyData body;
    try {
        // Parsing happens inside the try block so that faults carry the origin, while the optional
        // lets the document live on after the block.
        document.emplace(unpacked.body);
        Json::Read(document->Root(), body);
    } catch (const Json::Error& e) {
        throw AssetBundleError(origin + ": " + e.what());
    }

    auto content = std::make_shared<Content>();
    content->name = body.name;
    // `origin` is moved away here; every message below takes it from the content through `where`.
    content->origin = std::move(origin);
    const std::string& where = content->origin;
    CheckUnique(body.textures, "texture", where);
    CheckUnique(body.sprites, "sprite", where);
    CheckUnique(body.atlases, "atlas", where);
    CheckUnique(body.clips, "clip", where);
    CheckUnique(body.audioClips, "audio clip", where);
    CheckUnique(body.materials, "material", where);
    CheckUnique(body.objects, "object", where);
    {
        // Overrides join the plain controllers in one list because both end up in the same map,
        // where a repeated name would silently replace the earlier entry. Only the names of the
        // override entries are filled in.
        std::vector<ControllerData> names = body.controllers;
        for (const OverrideData& o : body.overrides)
            names.push_back(ControllerData{o.name, {}, {}, {}, {}, {}});
        CheckUnique(names, "controller", where);
    }

    for (const TextureData& t : body.textures)
        content->textures[t.name] = MakeTexture(t.name, t.width, t.height);
    // Sprites need their textures and atlases need their sprites, so these loops cannot change
    // places.
    for (size_t i = 0; i < body.sprites.size(); ++i) {
        const SpriteData& s = body.sprites[i];
        auto texture = content->textures.find(s.texture);
        if (texture == content->textures.end())
            throw AssetBundleError(where + ": at " + Where("sprites", i) + ".texture: no texture named \"" +
                                   s.texture + "\"");
        if (s.rect.size() != 4)
            throw AssetBundleError(where + ": at " + Where("sprites", i) +
                                   ".rect: expected [x, y, width, height]");
        content->sprites[s.name] = std::make_shared<const Sprite>(
            s.name, texture->second, UI::Rect(s.rect[0], s.rect[1], s.rect[2], s.rect[3]),
            s.pivot.value_or(Vector2(0.5f, 0.5f)));
    }
    for (size_t i = 0; i < body.atlases.size(); ++i) {
        auto atlas = std::make_shared<SpriteAtlas>(body.atlases[i].name);
        for (const std::string& spriteName : body.atlases[i].sprites) {
            auto sprite = content->sprites.find(spriteName);
            if (sprite == content->sprites.end())
                throw AssetBundleError(where + ": at " + Where("atlases", i) +
                                       ".sprites: no sprite named \"" + spriteName + "\"");
            atlas->Add(sprite->second);
        }
        content->atlases[body.atlases[i].name] = std::move(atlas);
    }
    for (const ClipData& c : body.clips)
        content->clips[c.name] = MakeClip(c.name, c.length, c.loop);
    for (const AudioClipData& a : body.audioClips)
        content->audioClips[a.name] = MakeAudioClip(a.name, a.length);
    for (const MaterialData& m : body.materials) {
        // Kept modifiable until its colours and keywords are set, and only then put into the
        // content.
        auto material = std::make_shared<Material>(m.name, m.shader);
        for (const auto& [property, value] : m.colors)
            material->SetColor(property, value);
        for (const std::string& keyword : m.keywords)
            material->EnableKeyword(keyword);
        content->materials[m.name] = std::move(material);
    }

    // Every template exists before any component is prepared, so fields may name any of them.
    std::weak_ptr<const Content> weak = content;
    // The builders capture the content weakly because the content owns the templates: a strong
    // pointer would form a cycle, and the content would never be freed.
    for (const NodeData& object : body.objects) {
        const std::string name = object.name;
        content->objectOrder.push_back(name);
        // The name is captured by value, since the body it came from is gone once Read returns.
        content->templates[name] = std::make_shared<const Template>(
            name,
            [weak, name](GameObject& root) {
                std::shared_ptr<const Content> held = weak.lock();
                // Two cases end here: the content has been freed, or Unload(true) was called.
                // After Unload(false) the build goes ahead.
                if (!held || held->objectsUnloaded) {
                    Log::Error("\"" + name + "\" belongs to a bundle that has been unloaded; built empty");
                    return;
                }
                // The tree is looked up at build time, since it is stored only after this template
                // is made. The local `held` keeps the content alive until the build ends.
                BuildTree(*held, held->objects.at(name), root);
            },
            object.ui);
    }
    {
        BundleComponentTypes& types = World::Current().Get<BundleComponentTypes>();
        Preparer preparer(*content, types);
        // No root yet, so BundleReferences can resolve assets but returns null for objects.
        Scope scope(*content, nullptr);
        for (size_t i = 0; i < body.controllers.size(); ++i)
            content->controllers[body.controllers[i].name] =
                preparer.PrepareController(body.controllers[i], Where("controllers", i));
        // Overrides come after all controllers and in the order of the body, so one may build on
        // an earlier override but not on a later one or on itself.
        for (size_t i = 0; i < body.overrides.size(); ++i)
            content->controllers[body.overrides[i].name] =
                preparer.PrepareOverride(body.overrides[i], Where("overrides", i));
        for (size_t i = 0; i < body.objects.size(); ++i)
            content->objects[body.objects[i].name] =
                preparer.PrepareNode(body.objects[i], Where("objects", i));
        // Views into the body, which outlives this block.
        std::set<std::string_view> paths;
        for (size_t i = 0; i < body.scenes.size(); ++i) {
            const SceneData& scene = body.scenes[i];
            if (scene.path.empty() || !paths.insert(scene.path).second)
                throw AssetBundleError(where + ": at " + Where("scenes", i) +
                                       ".path: a scene needs a path of its own");
            std::vector<Node> roots;
            for (size_t r = 0; r < scene.roots.size(); ++r)
                roots.push_back(preparer.PrepareNode(scene.roots[r], Where("scenes", i) + Where("roots", r)));
            content->scenePaths.push_back(scene.path);
            content->scenes[scene.path] = std::move(roots);
        }
    }

    // The world's scenes are touched only now that everything is prepared, so a fault above leaves
    // their registration as it was.
    World& world = World::Current();
    auto& owners = world.Get<BundleScenes>().owners;
    // All paths are checked before one is changed: if the third is taken, the first two have not
    // been taken over either.
    for (const std::string& path : content->scenePaths) {
        if (!world.HasScene(path))
            continue;
        auto owner = owners.find(path);
        if (owner == owners.end())
            throw AssetBundleError(where + ": the scene \"" + path + "\" is one of the program's own");
        // The cast back is valid because each owner recorded below is a Content.
        auto held = std::static_pointer_cast<const Content>(owner->second.lock());
        // An owner that has been freed or unloaded does not stand in the way; one still loaded
        // does, even if it came from the same file.
        if (held && held->loaded)
            throw AssetBundleError(where + ": the scene \"" + path + "\" is held by the open bundle " +
                                   held->origin);
    }
    for (const std::string& path : content->scenePaths) {
        owners[path] = std::weak_ptr<const void>(content);
        // A path still registered here is an unloaded bundle's (checked above): this one takes it over.
        world.UnregisterScene(path);
        // The loader runs each time the scene is built and makes a new set of roots from the same
        // prepared nodes.
        world.RegisterScene(path, [weak, path] {
            std::shared_ptr<const Content> held = weak.lock();
            // Unlike the templates, scenes stop working after either kind of Unload, so this tests
            // `loaded`.
            if (!held || !held->loaded) {
                Log::Error("scene \"" + path + "\" belongs to a bundle that has been unloaded");
                return;
            }
            for (const Node& node : held->scenes.at(path)) {
                GameObject& root = GameObject::Create(node.name, nullptr, node.ui);
                BuildTree(*held, node, root);
            }
        });
    }
    return std::shared_ptr<AssetBundle>(new AssetBundle(std::move(content)));
}

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::filesystem::path& file) {
    // Counted before the file is read, so failed attempts count as well. Without a current world
    // the count is skipped.
    if (World* world = World::TryCurrent())
        ++world->loadCounts().bundlesOpened;
    return Read(ReadFile(file), file.string());
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& file) {
    try {
        // Callers that need the reason for a failure use Open, which throws; here it goes to the
        // log and the result is null.
        return Open(file);
    } catch (const std::exception& e) {
        Log::Error(std::string("cannot open the bundle ") + e.what());
        return nullptr;
    }
}

Task<std::shared_ptr<AssetBundle>> AssetBundle::LoadFromFileAsync(std::filesystem::path file) {
    // Only the start is put off to the next frame; reading and preparing then run in one go. The
    // path is taken by value because the caller's may be gone by then.
    co_await NextFrame();
    co_return LoadFromFile(file);
}

AssetBundle::AssetBundle(std::shared_ptr<Content> content) : content_(std::move(content)) {}

// Dropping a bundle does not unload it. Its scene paths stay registered, but once the content is
// freed their loaders only log an error, and a later bundle may take the paths over.
AssetBundle::~AssetBundle() = default;

const std::string& AssetBundle::name() const {
    return content_->name;
}

bool AssetBundle::isLoaded() const {
    return content_->loaded;
}

namespace {
template <class Map>
auto LoadFrom(const Content& content, const Map& map, std::string_view name) -> typename Map::mapped_type {
    // Null stands for both an unloaded bundle and an unknown name; nothing is logged or thrown.
    if (!content.loaded)
        return nullptr;
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}
}  // namespace

TemplatePtr AssetBundle::LoadTemplate(std::string_view name) const {
    return LoadFrom(*content_, content_->templates, name);
}
SpritePtr AssetBundle::LoadSprite(std::string_view name) const {
    return LoadFrom(*content_, content_->sprites, name);
}
SpriteAtlasPtr AssetBundle::LoadAtlas(std::string_view name) const {
    return LoadFrom(*content_, content_->atlases, name);
}
TexturePtr AssetBundle::LoadTexture(std::string_view name) const {
    return LoadFrom(*content_, content_->textures, name);
}
AnimationClipPtr AssetBundle::LoadClip(std::string_view name) const {
    return LoadFrom(*content_, content_->clips, name);
}
AudioClipPtr AssetBundle::LoadAudioClip(std::string_view name) const {
    return LoadFrom(*content_, content_->audioClips, name);
}
MaterialPtr AssetBundle::LoadMaterial(std::string_view name) const {
    return LoadFrom(*content_, content_->materials, name);
}
std::shared_ptr<const RuntimeAnimatorController> AssetBundle::LoadController(std::string_view name) const {
    return LoadFrom(*content_, content_->controllers, name);
}

Task<TemplatePtr> AssetBundle::LoadTemplateAsync(std::string name) const {
    // A copy of the pointer, so the content survives the wait even if the bundle object is
    // destroyed. The loaded flag is tested after the wait, so an Unload in between gives null.
    std::shared_ptr<const Content> content = content_;
    co_await NextFrame();
    co_return LoadFrom(*content, content->templates, name);
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    // Only the top-level objects, in the order of the body, and not the sprites, clips or other
    // assets. The list stays available after Unload, unlike the scene paths.
    return content_->objectOrder;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
    return content_->loaded ? content_->scenePaths : std::vector<std::string>{};
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    // The first call decides: Unload(true) after Unload(false) does nothing more.
    if (!content_->loaded)
        return;
    content_->loaded = false;
    World* world = World::TryCurrent();
    if (world) {
        auto& owners = world->Get<BundleScenes>().owners;
        for (const std::string& path : content_->scenePaths) {
            // Records belong to a world, and the current one need not be the world the bundle was
            // read in. An entry is removed only when it points to this very content.
            auto owner = owners.find(path);
            if (owner == owners.end() ||
                owner->second.lock() != std::static_pointer_cast<const void>(content_))
                continue;  // another bundle's now
            owners.erase(owner);
            world->UnregisterScene(path);
        }
    }
    if (unloadAllLoadedObjects) {
        // From here on, templates still held elsewhere log an error and build an empty object.
        // With false they keep building while the content is alive.
        content_->objectsUnloaded = true;
        if (world) {
            for (const auto& [name, source] : content_->templates)
                world->ReleasePrototype(*source);
        }
    }
}

}  // namespace Engine
