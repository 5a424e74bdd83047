#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/assets/AssetManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Singleton.h"
#include "platform/core/Task.h"
#include "platform/core/Template.h"

namespace Engine {
class World;
}

namespace Brennic::AssetBundle {

// The persistent front of the bundle layer: forwards the manifest and the start-up download to its
// asset manager, keeps the templates loaded from bundles by resource id, and loads and releases the
// scenes that live in bundles. It hands out templates only; callers make their own instances.
//
// The first instance is `Instance` for the whole run and survives scene loads (a later one destroys
// its own object); a start-up hook makes it on "[General] Resource Manager" before the first scene,
// so the start-up download always finds it. Main thread only.
class ResourceManager final
    : public Engine::SingletonComponent<ResourceManager, Engine::SingletonPolicy::KeepFirst> {
public:
    // AssetManager::ReloadManifest and AssetManager::Download, for the start-up download.
    void ReloadManifest(const std::optional<std::string>& manifestJson);
    Engine::Task<void> Download(std::string baseUrl, AssetManager::ProgressCallback onProgress);

    // The template of the resource: from the cache, or loaded from its bundle (opened at once when
    // needed) and cached, also when the bundle has no object of that name (then null, from then on).
    // A resource the manifest lacks, or whose bundle cannot be opened, throws std::runtime_error and
    // caches nothing.
    Engine::TemplatePtr LoadObject(std::string_view resourceId);
    // The same with the bundle opened and the object loaded on later frames; it fails, caching nothing,
    // when the bundle is unloaded before the object has loaded. Two overlapping loads of one id are
    // not merged.
    Engine::Task<Engine::TemplatePtr> LoadObjectAsync(std::string resourceId);
    // Drops the cached template and unloads its bundle with everything loaded from it, so the cached
    // templates of every other resource of that bundle are dropped as well. Nothing for an id that
    // is not cached.
    void UnloadObject(std::string_view resourceId);
    // Loads the scene that the resource names from its bundle: the first of the bundle's scene paths
    // equal to the resource's Path, with `mode`; completes when it is loaded, or at once when no path
    // matches. A resource the manifest lacks, or whose bundle cannot be opened, fails the task.
    Engine::Task<void> LoadScene(std::string resourceId, Engine::LoadSceneMode mode);
    // Unloads the bundle that held a scene (the caller unloads the scene itself first).
    Engine::Task<void> UnloadGroupScene(std::string resourceId);

    // For a resource whose bundle proved wrong (it lacks the resource, or what the resource should
    // carry): drops that bundle from the cache and from memory (AssetManager::DropCachedBundle) with
    // the cached templates of all its resources. Returns the bundle's name; empty, and nothing is
    // dropped, for an id the manifest lacks.
    std::string DropBundleOf(std::string_view resourceId);

    AssetManager& assetManager() { return *assetManager_; }
    // How many templates are cached.
    size_t CachedCount() const { return resourceCache.size(); }

    // Adds the start-up hook that makes the manager before the first scene loads.
    static void AddStartupHook(Engine::World& world);

protected:
    void OnSingletonAwake() override;

private:
    struct CachedObject {
        Engine::TemplatePtr object;
        std::string bundleName;  // the bundle it came from
    };
    void DropBundle(const std::string& bundleName);

    std::map<std::string, CachedObject, std::less<>> resourceCache;
    std::unique_ptr<AssetManager> assetManager_;
};

}  // namespace Brennic::AssetBundle
