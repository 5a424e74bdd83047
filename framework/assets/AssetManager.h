#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/assets/DownloadManifest.h"
#include "platform/assets/AssetBundle.h"
#include "platform/core/Task.h"

namespace Brennic::AssetBundle {

// Owns the content manifest, the on-disk bundle cache, the downloads and the set of open bundles.
// A plain object made and owned by `ResourceManager`; main thread only.
//
// Cache layout: the data folder's "assetBundle" folder, one folder per bundle (a bundle name with
// '/' names a sub-folder), holding one file named by the bundle's hash with the downloaded bytes.
// A cached bundle counts as current when the first file of its folder (by name) is named by the
// manifest's hash; contents are never read to decide it. Files are written atomically, so a cut
// write never stands under the hash.
//
// Calling order: ReloadManifest with the downloaded manifest text, then Download with the content
// base address, awaited; bundles are looked up only afterwards. A manifest reload keeps the open
// bundles. Awaiting operations may outlive this object: they then end without touching it.
class AssetManager {
public:
    // The number of transfers in flight at most: a batch starts once the previous one has finished.
    static constexpr int DownloadTask = 5;
    // A failed or unusable transfer is tried again after these pauses (unscaled milliseconds); after
    // that many failures in a row the network retry box waits for the player, and the count starts
    // again.
    static constexpr std::array<double, 3> RetryPauses = {500, 1000, 2000};
    static constexpr int AttemptsBeforeRetryBox = 4;

    // (bundles written so far, bundles to fetch)
    using ProgressCallback = std::function<void(int count, int total)>;

    // The outcome of a bundle lookup: the open bundle that holds a resource, the resource's `Path` and
    // its bundle's name, or, when there is no bundle, why not.
    struct SceneAsset {
        Engine::AssetBundlePtr Asset;
        std::string Path;
        std::string BundleName;
        std::string Error;
        explicit operator bool() const { return Asset != nullptr; }
    };

    // `persistentDataPath`: the data folder; its "assetBundle" folder is made here.
    explicit AssetManager(const std::filesystem::path& persistentDataPath);
    ~AssetManager();
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    // Reads the manifest text into a new manifest that replaces the current one. Absent text, text
    // that is not a manifest or a manifest naming an unsafe bundle or hash throws ManifestError and
    // keeps the manifest in force.
    void ReloadManifest(const std::optional<std::string>& manifestJson);
    // Null until the first successful ReloadManifest.
    const DownloadManifest* downloadManifest() const;

    // Brings the cache up to date with the manifest's bundles, in its order: `onProgress` (when
    // given) hears (0, total) first, also when nothing is to fetch, then (n, total) as each bundle is
    // written. Transfers run DownloadTask at a time, each with DownloadAutoRetry. Fails when there is
    // no manifest, or after its batch when a bundle cannot be written; bundles already written stay.
    Engine::Task<void> Download(std::string baseUrl, ProgressCallback onProgress);
    // One bundle transfer, repeated until it yields a whole bundle container (a failed transfer, a cut
    // or foreign file, an error status all count as failures); see RetryPauses.
    static Engine::Task<std::vector<std::uint8_t>> DownloadAutoRetry(std::string url);

    // Whether the cached copy of the bundle is current; when its folder's first file has another
    // name, that file (only that one) is deleted.
    bool CheckAvailableLocalAsset(std::string_view bundleName, const DownloadFileContent& content) const;
    // The bundle's cache folder; empty for a name that is not safe.
    std::filesystem::path GetAssetBundleSavePath(std::string_view bundleName) const;

    // The open bundle that holds the resource, opening its cached file at once when needed. A failed
    // open is logged and not remembered, and the cached file is deleted: the next Download fetches it
    // again.
    SceneAsset LoadAssetObject(std::string_view resourceId);
    // The same, opening the file on a later frame. Lookups of one bundle that overlap share one open.
    Engine::Task<SceneAsset> LoadAssetObjectAsync(std::string resourceId);
    Engine::Task<SceneAsset> LoadSceneAsset(std::string resourceId);
    // Unloads the open bundle that holds the resource, with everything loaded from it; returns its
    // name, or empty when the id is unknown or its bundle is not open.
    std::string UnloadAssetObject(std::string_view resourceId);
    Engine::Task<std::string> UnloadSceneAsset(std::string resourceId);

    // Drops a cached bundle that proved wrong (it lacks what the manifest says it holds): unloads it
    // when open, with everything loaded from it, and deletes its cached file, so that the next
    // Download fetches it again.
    void DropCachedBundle(std::string_view bundleName);

    // The bundle names that are open now.
    std::vector<std::string> OpenBundles() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace Brennic::AssetBundle
