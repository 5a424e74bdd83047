#pragma once

// Asset bundle files: the engine's container of downloadable content.
//
// File layout (every bundle file, whatever it holds):
//     line 1  "EMBERLODE-BUNDLE 1"                 signature and format version
//     line 2  "<size> <checksum>"                  the body's length in bytes (decimal) and its
//                                                  64-bit FNV-1a hash as 16 lowercase hex digits
//     body    exactly <size> bytes of UTF-8 JSON   the bundle's description, below
// Lines end with "\n". A file that does not begin with the signature is not a bundle; one whose body
// is shorter than its size is cut; one with bytes past the body, or whose body does not hash to its
// checksum, is damaged. Each is refused with an AssetBundleError that says which.
//
// The body describes the bundle's assets, each list optional, every name unique within its list:
//     "name":        text, the bundle's own name (for messages only)
//     "textures":    [{"name", "width", "height"}]
//     "sprites":     [{"name", "texture", "rect": [x, y, width, height], "pivot": [x, y]}]
//                    a sprite is cut from a texture of the bundle; the pivot defaults to the centre
//     "atlases":     [{"name", "sprites": [sprite names]}]
//     "clips":       [{"name", "length", "loop"}]                      animation clips
//     "audioClips":  [{"name", "length"}]                              sounds
//     "materials":   [{"name", "shader", "colors": {property: [r, g, b, a]}, "keywords": [names]}]
//                    shared by every renderer of the bundle that names it (tints reach them all)
//     "controllers": [{"name", "parameters": [{"name", "type": Float|Int|Bool|Trigger, "defaultValue"}],
//                      "states": [{"name", "clip", "speed", "machine"}], "defaultState",
//                      "transitions": [{"from" ("" for any state), "to", "exitTime",
//                                       "conditions": [{"mode": If|IfNot|Greater|Less|Equals|NotEqual,
//                                                       "parameter", "threshold"}]}],
//                      "machineBehaviours": [{"machine", "type", "fields": {...}}]}]
//     "overrides":   [{"name", "controller", "clips": {original clip name: replacement clip name}}]
//     "objects":     [node]             templates, loaded by their root's name
//     "scenes":      [{"path", "roots": [node]}]
// A node is an object tree:
//     {"name", "active" (true), "layer" (0), "ui" (false: a UI node gets a RectTransform),
//      "position": [x, y, z], "rotation": [Euler degrees x, y, z], "scale": [x, y, z],
//      "rect": {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"} (UI nodes),
//      "components": [{"type": kind name, ...its fields}], "children": [node]}
// Component kinds and their fields are those of BundleComponentTypes; their asset fields name assets
// of this bundle (BundleReferences.h). Later entries of a list may be named by earlier ones and the
// other way round: everything is resolved when the bundle opens, so a bundle that opens builds.
//
// An open bundle registers its scenes with the world under their paths, so World::LoadSceneAsync(path)
// loads one. A bundle whose scene path the program registered itself, or another open bundle holds,
// is refused. Unloading unregisters its scenes and, with `unloadAllLoadedObjects`, unloads what was
// loaded from it: its templates then build empty objects (with a logged error) and their prototypes go.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Task.h"
#include "platform/core/Template.h"
#include "platform/media/AudioClip.h"
#include "platform/media/Material.h"
#include "platform/media/Sprite.h"
#include "platform/media/Texture.h"

namespace Engine {

// A file that is not a bundle, or a bundle that cannot be opened: what() names the file and the fault.
class AssetBundleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One open bundle file. Made by the static openers; main thread only (opening and building use the
// current world's component kinds and scene registry).
class AssetBundle {
public:
    static constexpr std::string_view kSignature = "EMBERLODE-BUNDLE";
    static constexpr int kVersion = 1;

    // Empty when `bytes` hold a whole bundle container (signature, size, checksum); otherwise why not.
    // Reads no JSON: a quick check of a downloaded file before it is stored.
    static std::string FindContainerFault(std::string_view bytes);
    // The container around `body`, as the packer writes it.
    static std::string Pack(std::string_view body);

    // Opens a bundle from its bytes; `origin` names it in messages. Throws AssetBundleError.
    static std::shared_ptr<AssetBundle> Read(std::string_view bytes, std::string origin);
    // Opens a bundle file. Throws AssetBundleError (a missing or unreadable file too).
    static std::shared_ptr<AssetBundle> Open(const std::filesystem::path& file);
    // Opens a bundle file; null, with the reason logged, when it cannot be opened.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& file);
    // The same, done on a later frame: the task completes in the task step of the next frame.
    static Task<std::shared_ptr<AssetBundle>> LoadFromFileAsync(std::filesystem::path file);

    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    const std::string& name() const;
    bool isLoaded() const;

    // Assets by name; null when the bundle has none of that name or is unloaded.
    TemplatePtr LoadTemplate(std::string_view name) const;
    SpritePtr LoadSprite(std::string_view name) const;
    SpriteAtlasPtr LoadAtlas(std::string_view name) const;
    TexturePtr LoadTexture(std::string_view name) const;
    AnimationClipPtr LoadClip(std::string_view name) const;
    AudioClipPtr LoadAudioClip(std::string_view name) const;
    MaterialPtr LoadMaterial(std::string_view name) const;
    std::shared_ptr<const RuntimeAnimatorController> LoadController(std::string_view name) const;
    // LoadTemplate done on a later frame (the task step of the next frame).
    Task<TemplatePtr> LoadTemplateAsync(std::string name) const;

    // The templates' names, in the bundle's order.
    std::vector<std::string> GetAllAssetNames() const;
    // The scenes' paths, in the bundle's order; empty once unloaded.
    std::vector<std::string> GetAllScenePaths() const;

    // See the file comment. Unloading twice does nothing more.
    void Unload(bool unloadAllLoadedObjects);

    struct Content;

private:
    explicit AssetBundle(std::shared_ptr<Content> content);
    std::shared_ptr<Content> content_;
};

using AssetBundlePtr = std::shared_ptr<AssetBundle>;

}  // namespace Engine
