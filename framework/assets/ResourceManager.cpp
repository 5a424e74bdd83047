/*
 * Keeps a map from resource id to loaded template in front of the asset manager, which does the
 * bundle work. An entry also records the bundle it came from, so unloading one bundle can drop its
 * other resources' entries too. Scenes go through the same asset manager but are not cached here.
 * OnSingletonAwake creates the asset manager, and the forwarding, loading and unloading methods
 * use it without a null check, so it must have run before them.
 */
#include "framework/assets/ResourceManager.h"

#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Brennic::AssetBundle {

void ResourceManager::AddStartupHook(Engine::World& world) {
    world.AddStartupHook(
        [&world] { world.CreateObject("[General] Resource Manager").AddComponent<ResourceManager>(); });
}

void ResourceManager::OnSingletonAwake() {
    resourceCache.clear();
    assetManager_ = std::make_unique<AssetManager>(GetWorld().files().persistentDataPath());
}

void ResourceManager::ReloadManifest(const std::optional<std::string>& manifestJson) {
    assetManager_->ReloadManifest(manifestJson);
}

Engine::Task<void> ResourceManager::Download(std::string baseUrl, AssetManager::ProgressCallback onProgress) {
    return assetManager_->Download(std::move(baseUrl), std::move(onProgress));
}

Engine::TemplatePtr ResourceManager::LoadObject(std::string_view resourceId) {
    // The presence of the entry decides, not its pointer: a cached null template is returned as a
    // hit, with no second lookup.
    if (auto it = resourceCache.find(resourceId); it != resourceCache.end())
        return it->second.object;
    const AssetManager::SceneAsset found = assetManager_->LoadAssetObject(resourceId);
    if (!found)
        throw std::runtime_error("ResourceManager: cannot load \"" + std::string(resourceId) +
                                 "\": " + found.Error);
    Engine::TemplatePtr object = found.Asset->LoadTemplate(resourceId);
    resourceCache[std::string(resourceId)] = CachedObject{object, found.BundleName};
    return object;
}

// The id is taken by value because the coroutine reads it again after its waits, when a caller's
// string might be gone.
Engine::Task<Engine::TemplatePtr> ResourceManager::LoadObjectAsync(std::string resourceId) {
    if (auto it = resourceCache.find(resourceId); it != resourceCache.end())
        co_return it->second.object;
    // The manager can be destroyed during either wait. Between the two waits the code uses locals
    // alone; self is tested before the cache, a member, is touched.
    Engine::Ref<ResourceManager> self(this);
    Engine::Task<AssetManager::SceneAsset> lookup = assetManager_->LoadAssetObjectAsync(resourceId);
    const AssetManager::SceneAsset found = co_await lookup;
    if (!found)
        throw std::runtime_error("ResourceManager: cannot load \"" + resourceId + "\": " + found.Error);
    Engine::Task<Engine::TemplatePtr> load = found.Asset->LoadTemplateAsync(resourceId);
    Engine::TemplatePtr object = co_await load;
    if (!self)
        throw Engine::OperationCanceledException("the resource manager is gone");
    // The bundle may have been unloaded meanwhile: its none must not stand in the cache for good.
    if (!found.Asset->isLoaded())
        throw std::runtime_error("ResourceManager: the bundle of \"" + resourceId +
                                 "\" was unloaded while it loaded");
    // Assignment through the index overwrites, so when two loads of one id overlap, the one
    // finishing last leaves its template in the cache.
    resourceCache[resourceId] = CachedObject{object, found.BundleName};
    co_return object;
}

void ResourceManager::UnloadObject(std::string_view resourceId) {
    auto it = resourceCache.find(resourceId);
    if (it == resourceCache.end())
        return;
    // Copied first, because erasing the entry destroys the string it holds.
    const std::string bundleName = it->second.bundleName;
    resourceCache.erase(it);
    const std::string unloaded = assetManager_->UnloadAssetObject(resourceId);
    DropBundle(bundleName);
    // The recorded bundle and the one actually unloaded can differ. If the entry says A and the
    // asset manager reports B, the entries of both go; an empty or equal name needs no second
    // pass.
    if (!unloaded.empty() && unloaded != bundleName)
        DropBundle(unloaded);
}

// Goes by the manifest, not the cache, so it also works for an id that was not loaded through this
// manager.
std::string ResourceManager::DropBundleOf(std::string_view resourceId) {
    const DownloadManifest* manifest = assetManager_->downloadManifest();
    const AssetResourceContent* resource = manifest ? manifest->AssetResources.Find(resourceId) : nullptr;
    if (!resource)
        return {};
    const std::string bundleName = resource->BundleName;
    DropBundle(bundleName);
    assetManager_->DropCachedBundle(bundleName);
    return bundleName;
}

void ResourceManager::DropBundle(const std::string& bundleName) {
    std::erase_if(resourceCache, [&](const auto& entry) { return entry.second.bundleName == bundleName; });
}

Engine::Task<void> ResourceManager::LoadScene(std::string resourceId, Engine::LoadSceneMode mode) {
    Engine::Task<AssetManager::SceneAsset> lookup = assetManager_->LoadSceneAsset(resourceId);
    const AssetManager::SceneAsset scene = co_await lookup;
    if (!scene)
        throw std::runtime_error("ResourceManager: cannot load the scene \"" + resourceId +
                                 "\": " + scene.Error);
    for (const std::string& path : scene.Asset->GetAllScenePaths()) {
        if (path == scene.Path) {
            // Uses the current world rather than this component's own, so nothing after the first
            // wait depends on the manager still existing.
            Engine::AsyncOperation loading = Engine::World::Current().LoadSceneAsync(path, mode);
            co_await loading;
            co_return;
        }
    }
}

Engine::Task<void> ResourceManager::UnloadGroupScene(std::string resourceId) {
    Engine::Ref<ResourceManager> self(this);
    Engine::Task<std::string> unload = assetManager_->UnloadSceneAsset(resourceId);
    const std::string unloaded = co_await unload;
    // If the manager died during the wait, its cache went with it and there is nothing to drop.
    if (self && !unloaded.empty())
        DropBundle(unloaded);
}

}  // namespace Brennic::AssetBundle
