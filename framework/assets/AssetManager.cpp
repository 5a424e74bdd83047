/*
 * Keeps downloaded asset bundles on disk under their manifest hash and opens them on demand.
 * Download compares the cache with the manifest and fetches what is not current; lookups then go
 * from resource id to bundle name to cached file, and an opened bundle stays in a map until it is
 * unloaded or dropped. A file that fails to open is deleted, which makes the next Download fetch
 * it again. The manifest and both maps live in a shared State, which a pending open holds on to by
 * itself, so it can finish after the manager is gone.
 */
#include "framework/assets/AssetManager.h"

#include <algorithm>
#include <system_error>

#include "framework/ui/RetryBox.h"
#include "net/transport/HttpRequest.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/TaskCompletionSource.h"

namespace Brennic::AssetBundle {

namespace fs = std::filesystem;

// Owned jointly by the manager and each running OpenLater. A coroutine that must outlive the
// manager may use this, never the manager's `this`.
struct AssetManager::State {
    fs::path root;
    std::optional<DownloadManifest> downloadManifest;
    // Holds only bundles that opened successfully; a failed open leaves no entry, so the next
    // lookup tries again.
    std::map<std::string, Engine::AssetBundlePtr, std::less<>> cachedAssetBundles;
    // Opens on their way, by bundle name; every lookup that overlaps one waits for it.
    std::map<std::string, std::shared_ptr<Engine::TaskCompletionSource<SceneAsset>>, std::less<>> opening;
};

namespace {

using State = AssetManager::State;
using SceneAsset = AssetManager::SceneAsset;

// Works on the path text alone and does not need the folder to exist. The relative path must not
// step out of the root: "ui/icons" gives root/ui/icons, while a result starting with ".." gives an
// empty path, which callers must check for.
fs::path SavePath(const fs::path& root, std::string_view bundleName) {
    if (!DownloadManifest::IsSafeBundleName(bundleName))
        return {};
    const fs::path folder = (root / fs::path(std::string(bundleName))).lexically_normal();
    const fs::path inside = folder.lexically_relative(root);
    if (inside.empty() || *inside.begin() == ".." || inside.is_absolute())
        return {};
    return folder;
}

// The resource's bundle and the file that holds it, or why there is none.
struct Located {
    SceneAsset lookup;
    fs::path file;
};

// Sets either `file` or `lookup.Error`, and callers tell the two apart by whether Error is empty.
// Path and BundleName are already filled when only the bundle is missing from the manifest.
Located Locate(const State& state, std::string_view resourceId) {
    Located out;
    const DownloadManifest* manifest = state.downloadManifest ? &*state.downloadManifest : nullptr;
    const AssetResourceContent* resource = manifest ? manifest->AssetResources.Find(resourceId) : nullptr;
    if (!resource) {
        out.lookup.Error = "the asset manifest has no resource \"" + std::string(resourceId) + "\"";
        return out;
    }
    out.lookup.Path = resource->Path;
    out.lookup.BundleName = resource->BundleName;
    const DownloadFileContent* bundle = manifest->BundleFiles.Find(resource->BundleName);
    const fs::path folder = SavePath(state.root, resource->BundleName);
    if (!bundle || folder.empty()) {
        out.lookup.Error = "the resource \"" + std::string(resourceId) + "\" names the bundle \"" +
                           resource->BundleName + "\", which the asset manifest does not list";
        return out;
    }
    out.file = folder / bundle->Hash;
    return out;
}

// The regular files of a folder, by name.
std::vector<fs::path> FilesOf(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError))
            files.push_back(it->path());
    }
    // Directory iteration has no fixed order, and CheckAvailableLocalAsset decides by the first
    // file, so the names are sorted to make that choice repeatable.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });
    return files;
}

// Deletes the cached files of a bundle, so that the next download fetches it again.
void DeleteCachedFiles(const State& state, std::string_view bundleName) {
    const fs::path folder = SavePath(state.root, bundleName);
    if (folder.empty())
        return;
    // The file list is complete before the first removal, so the folder is not changed while it is
    // being iterated. Sub-folders are not in the list and stay, as they may belong to bundles
    // whose names contain '/'.
    for (const fs::path& file : FilesOf(folder)) {
        std::error_code ec;
        fs::remove(file, ec);
        if (ec)
            Engine::Log::Warning("AssetManager: cannot delete " + file.string() + ": " + ec.message());
    }
    Engine::Log::Warning("AssetManager: the cached bundle \"" + std::string(bundleName) +
                         "\" is dropped; the next download fetches it again");
}

// Opens the file of `located` now and records the bundle. A failure is logged and not recorded, and
// the cached file goes: a file that cannot be opened would fail every later start the same way.
SceneAsset OpenNow(State& state, Located located) {
    SceneAsset& lookup = located.lookup;
    // Needed even though OpenLater has checked before: during its one-frame wait a direct
    // LoadAssetObject may have opened the same bundle, and opening it twice would replace the
    // recorded one.
    if (auto it = state.cachedAssetBundles.find(lookup.BundleName); it != state.cachedAssetBundles.end()) {
        lookup.Asset = it->second;
        return lookup;
    }
    try {
        lookup.Asset = Engine::AssetBundle::Open(located.file);
        state.cachedAssetBundles[lookup.BundleName] = lookup.Asset;
    } catch (const std::exception& e) {
        lookup.Error = "the bundle \"" + lookup.BundleName + "\" cannot be opened: " + e.what();
        Engine::Log::Error("AssetManager: " + lookup.Error);
        DeleteCachedFiles(state, lookup.BundleName);
    }
    return lookup;
}

// Takes both arguments by value because the coroutine goes on after its caller has returned. The
// first lookup of a bundle registers itself in `opening` and does the work; later ones wait for
// its result.
Engine::Task<SceneAsset> OpenLater(std::shared_ptr<State> state, std::string resourceId) {
    Located located = Locate(*state, resourceId);
    if (!located.lookup.Error.empty())
        co_return located.lookup;
    const std::string bundleName = located.lookup.BundleName;
    if (auto it = state->cachedAssetBundles.find(bundleName); it != state->cachedAssetBundles.end()) {
        located.lookup.Asset = it->second;
        co_return located.lookup;
    }
    if (auto it = state->opening.find(bundleName); it != state->opening.end()) {
        // A copy of the pointer is kept because the opening lookup erases the map entry before it
        // completes the source.
        std::shared_ptr<Engine::TaskCompletionSource<SceneAsset>> open = it->second;
        Engine::Task<SceneAsset> shared = open->GetTask();
        SceneAsset opened = co_await shared;
        // Only the bundle and the error are shared. Path stays this lookup's own, since two
        // resources of one bundle can have different paths.
        located.lookup.Asset = opened.Asset;
        located.lookup.Error = opened.Error;
        co_return located.lookup;
    }
    auto open = std::make_shared<Engine::TaskCompletionSource<SceneAsset>>();
    // Registered before the first suspension, so that a lookup arriving during the wait finds it
    // and does not start a second open.
    state->opening[bundleName] = open;
    SceneAsset result;
    try {
        co_await Engine::NextFrame();
        result = OpenNow(*state, located);
    } catch (...) {
        // The entry must go on this path too, and the waiters must get the exception; otherwise
        // they, and each later lookup of this bundle, would wait forever.
        state->opening.erase(bundleName);
        open->TrySetException(std::current_exception());
        throw;
    }
    // Erased before the result is published, so code resumed by it does not find a finished open.
    // After a success it finds the cached bundle; after a failure it can start afresh.
    state->opening.erase(bundleName);
    open->TrySetResult(result);
    co_return result;
}

// Holds copies of all that a transfer needs, so Fetch depends neither on the manager nor on a
// manifest that may be reloaded meanwhile.
struct Pending {
    std::string name;
    std::string url;
    fs::path file;
};

// Shared by all transfers of one Download, so the count runs on across the batches.
struct Progress {
    int loadedCount = 0;
    int total = 0;
    AssetManager::ProgressCallback onProgress;
};

// One transfer and its completion step. The file is not forced to the disk before the next
// transfer: a cached bundle can be fetched again, and one that a power cut left damaged fails its
// open, which drops it from the cache (OpenNow).
Engine::Task<void> Fetch(Pending pending, std::shared_ptr<Progress> progress) {
    std::vector<std::uint8_t> bytes = co_await AssetManager::DownloadAutoRetry(pending.url);
    const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!Engine::Files::WriteAtomic(pending.file, content, Engine::Files::Durability::Replaceable))
        throw std::runtime_error("the bundle \"" + pending.name + "\" cannot be written to " +
                                 pending.file.string());
    // Counted only after the write succeeded, so the callback's count is that of files in place,
    // in order of completion and not of the manifest.
    ++progress->loadedCount;
    if (progress->onProgress)
        progress->onProgress(progress->loadedCount, progress->total);
}

}  // namespace

// The root is normalized because SavePath compares it, as text, with normalized bundle folders. A
// folder that cannot be created is logged and does not stop construction.
AssetManager::AssetManager(const fs::path& persistentDataPath) : state_(std::make_shared<State>()) {
    state_->root = (persistentDataPath / "assetBundle").lexically_normal();
    std::error_code ec;
    fs::create_directories(state_->root, ec);
    if (ec)
        Engine::Log::Error("AssetManager: cannot create " + state_->root.string() + ": " + ec.message());
}

AssetManager::~AssetManager() = default;

void AssetManager::ReloadManifest(const std::optional<std::string>& manifestJson) {
    if (!manifestJson)
        throw ManifestError("no asset manifest was received");
    // Parse finishes before the assignment, so when it throws, the manifest in force is untouched.
    state_->downloadManifest = DownloadManifest::Parse(*manifestJson);
}

// The pointer leads into State; entries found through it must not be kept across a ReloadManifest.
const DownloadManifest* AssetManager::downloadManifest() const {
    return state_->downloadManifest ? &*state_->downloadManifest : nullptr;
}

fs::path AssetManager::GetAssetBundleSavePath(std::string_view bundleName) const {
    return SavePath(state_->root, bundleName);
}

// Const, yet it may delete a file. With the hash "b2" and a folder holding only "a1", "a1" is
// removed and the answer is false. With both present the answer is also false, and the next check
// finds "b2" first.
bool AssetManager::CheckAvailableLocalAsset(std::string_view bundleName,
                                            const DownloadFileContent& content) const {
    const fs::path folder = GetAssetBundleSavePath(bundleName);
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec))
        return false;
    const std::vector<fs::path> files = FilesOf(folder);
    if (files.empty())
        return false;
    if (files.front().filename().string() == content.Hash)
        return true;
    fs::remove(files.front(), ec);
    if (ec)
        Engine::Log::Warning("AssetManager: cannot delete " + files.front().string() + ": " + ec.message());
    return false;
}

Engine::Task<void> AssetManager::Download(std::string baseUrl, ProgressCallback onProgress) {
    if (!state_->downloadManifest)
        throw std::logic_error("the bundles are downloaded before any asset manifest was read");
    std::vector<Pending> pending;
    // The whole list is made before the first suspension, so no reload can replace the manifest
    // during this loop. The base address is expected without a trailing slash, as one is added
    // here.
    for (const auto& [name, content] : state_->downloadManifest->BundleFiles) {
        if (!CheckAvailableLocalAsset(name, content))
            pending.push_back({name, baseUrl + "/" + name, GetAssetBundleSavePath(name) / content.Hash});
    }
    auto progress = std::make_shared<Progress>();
    progress->total = static_cast<int>(pending.size());
    progress->onProgress = std::move(onProgress);
    if (progress->onProgress)
        progress->onProgress(0, progress->total);
    // From here on nothing of this object is used: it may go while the transfers run.
    for (size_t start = 0; start < pending.size(); start += DownloadTask) {
        std::vector<Engine::Task<void>> batch;
        const size_t end = std::min(pending.size(), start + DownloadTask);
        for (size_t i = start; i < end; ++i)
            batch.push_back(Fetch(pending[i], progress));
        Engine::Task<void> all = Engine::WhenAll(std::move(batch));
        co_await all;
    }
}

// Ends only with a usable bundle or an exception, since there is no limit on rounds. It is static,
// so a running transfer needs no manager.
Engine::Task<std::vector<std::uint8_t>> AssetManager::DownloadAutoRetry(std::string url) {
    int failures = 0;
    for (;;) {
        Engine::Task<std::optional<std::vector<std::uint8_t>>> transfer =
            Server::HttpRequest::DownloadAssetBundle(url);
        std::optional<std::vector<std::uint8_t>> bytes = co_await transfer;
        if (bytes) {
            // A transfer that succeeded may still have brought something else, such as an error
            // page, so the bytes must pass as a bundle container before they are accepted.
            const std::string fault = Engine::AssetBundle::FindContainerFault(
                std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
            if (fault.empty())
                co_return std::move(*bytes);
            Engine::Log::Error("AssetManager: the bundle from " + url + " is unusable: " + fault);
        } else {
            Engine::Log::Warning("AssetManager: the download of " + url + " failed");
        }
        ++failures;
        // Failures 1, 2 and 3 wait 500, 1000 and 2000 ms; the fourth shows the box.
        // AttemptsBeforeRetryBox may therefore exceed the number of pauses by one at most, or the
        // index runs past the array.
        if (failures < AttemptsBeforeRetryBox) {
            auto pause =
                Engine::Delay(RetryPauses[static_cast<size_t>(failures - 1)], Engine::TimeBase::Unscaled);
            co_await pause;
            continue;
        }
        failures = 0;
        Engine::Task<bool> box = Ui::ShowNetworkRetryBox();
        // A true answer starts the next attempt at once, a false one after the longest pause;
        // neither gives up.
        if (!co_await box) {
            auto pause = Engine::Delay(RetryPauses.back(), Engine::TimeBase::Unscaled);
            co_await pause;
        }
    }
}

// Does not look at `opening`: when an asynchronous open of the same bundle is pending, this call
// opens it now and the pending one picks up the recorded bundle.
AssetManager::SceneAsset AssetManager::LoadAssetObject(std::string_view resourceId) {
    Located located = Locate(*state_, resourceId);
    if (!located.lookup.Error.empty())
        return located.lookup;
    return OpenNow(*state_, std::move(located));
}

Engine::Task<AssetManager::SceneAsset> AssetManager::LoadAssetObjectAsync(std::string resourceId) {
    return OpenLater(state_, std::move(resourceId));
}

Engine::Task<AssetManager::SceneAsset> AssetManager::LoadSceneAsset(std::string resourceId) {
    return OpenLater(state_, std::move(resourceId));
}

std::string AssetManager::UnloadAssetObject(std::string_view resourceId) {
    const DownloadManifest* manifest = downloadManifest();
    const AssetResourceContent* resource = manifest ? manifest->AssetResources.Find(resourceId) : nullptr;
    if (!resource)
        return {};
    auto it = state_->cachedAssetBundles.find(resource->BundleName);
    if (it == state_->cachedAssetBundles.end())
        return {};
    // The pointer and the name are taken out before the erase, which destroys the entry. Erasing
    // before Unload means that no lookup can be given a bundle that is being unloaded.
    Engine::AssetBundlePtr bundle = std::move(it->second);
    std::string name = it->first;
    state_->cachedAssetBundles.erase(it);
    bundle->Unload(true);
    return name;
}

// Works from the bundle name alone, so it needs no manifest. The open bundle is unloaded first, so
// that its file is not deleted while still in use.
void AssetManager::DropCachedBundle(std::string_view bundleName) {
    if (auto it = state_->cachedAssetBundles.find(bundleName); it != state_->cachedAssetBundles.end()) {
        Engine::AssetBundlePtr bundle = std::move(it->second);
        state_->cachedAssetBundles.erase(it);
        bundle->Unload(true);
    }
    DeleteCachedFiles(*state_, bundleName);
}

Engine::Task<std::string> AssetManager::UnloadSceneAsset(std::string resourceId) {
    co_return UnloadAssetObject(resourceId);
}

std::vector<std::string> AssetManager::OpenBundles() const {
    std::vector<std::string> names;
    for (const auto& [name, bundle] : state_->cachedAssetBundles)
        names.push_back(name);
    return names;
}

}  // namespace Brennic::AssetBundle
