/*
 * Checks how the asset manager finds, opens, shares and unloads bundles from a cache folder. A
 * BundleShelf makes the bundles and their manifest; UseShelf writes the files into the cache and
 * loads the manifest, after which lookups go from resource name to bundle name to open bundle. A
 * cache check looks at file names only, so damage is found later, when the bundle is opened. Open
 * bundles belong to the manager and outlive a change of manifest.
 */
#include "framework/assets/AssetManager.h"

#include <fstream>
#include <utility>

#include "tests/framework/assets/BundleShelf.h"
#include "tests/support/WorldTest.h"

namespace Brennic::AssetBundle {
namespace {

namespace fs = std::filesystem;

class AssetManagerTest : public Engine::Testing::WorldTest {
protected:
    // Two resources share "heroes", so tests can reach one bundle by two names. "icons" is a
    // separate bundle for checking that others are left alone.
    AssetManagerTest() {
        shelf.AddTemplates("heroes", {"PRB_CH01", "PRB_CH02"});
        shelf.AddTemplates("icons", {"IconManager"});
    }
    // Call it after the last addition to the shelf, since the cache and the manifest are made from
    // what the shelf holds at that moment.
    void UseShelf() {
        shelf.WriteCache(dataPath());
        assets.ReloadManifest(shelf.ManifestJson());
    }
    fs::path Cache(const std::string& relative) const { return dataPath() / "assetBundle" / relative; }
    // Creates missing folders and replaces the content of a file that already exists.
    static void Touch(const fs::path& file, const std::string& bytes = "x") {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    Testing::BundleShelf shelf;
    // Constructing the manager is enough to create the assetBundle folder, which the first test
    // relies on.
    AssetManager assets{dataPath()};
};

TEST_F(AssetManagerTest, ACachedBundleIsCurrentWhenItsFolderStartsWithItsHash) {
    const DownloadFileContent wanted{"h2"};
    EXPECT_TRUE(fs::is_directory(dataPath() / "assetBundle"));

    EXPECT_FALSE(assets.CheckAvailableLocalAsset("a", wanted));  // no folder
    fs::create_directories(Cache("a"));
    EXPECT_FALSE(assets.CheckAvailableLocalAsset("a", wanted));  // an empty folder
    EXPECT_TRUE(fs::is_directory(Cache("a")));

    // The first file by name is another version: it alone goes; later files and sub-bundles stay.
    Touch(Cache("a/h1"));
    Touch(Cache("a/h3"));
    Touch(Cache("a/b/h0"));
    // "h1" sorts before "h3", so it is the one compared with the wanted "h2", and it is deleted.
    // The folder "b" belongs to another bundle and is not taken for a version of this one.
    EXPECT_FALSE(assets.CheckAvailableLocalAsset("a", wanted));
    EXPECT_FALSE(fs::exists(Cache("a/h1")));
    EXPECT_TRUE(fs::exists(Cache("a/h3")));
    EXPECT_TRUE(fs::exists(Cache("a/b/h0")));

    // The right name counts, whatever the file holds.
    Touch(Cache("a/h2"), "damaged");
    // With "h1" gone, "h2" sorts before "h3" and is the first file, so the folder counts as
    // current.
    EXPECT_TRUE(assets.CheckAvailableLocalAsset("a", wanted));
    EXPECT_TRUE(fs::exists(Cache("a/h3")));

    EXPECT_EQ(assets.GetAssetBundleSavePath("heroes/ch01"), Cache("heroes/ch01"));
    // A name that leads out of the cache folder gives an empty path, and the check below answers
    // false for it.
    EXPECT_EQ(assets.GetAssetBundleSavePath("../outside"), fs::path());
    EXPECT_FALSE(assets.CheckAvailableLocalAsset("../outside", wanted));
}

TEST_F(AssetManagerTest, ABundleIsOpenedOnceForAllItsResourcesAndUnloadedForAll) {
    UseShelf();
    const AssetManager::SceneAsset first = assets.LoadAssetObject("PRB_CH01");
    ASSERT_TRUE(first) << first.Error;
    EXPECT_EQ(first.BundleName, "heroes");
    EXPECT_EQ(first.Path, "PRB_CH01");
    EXPECT_EQ(assets.LoadAssetObject("PRB_CH02").Asset, first.Asset);
    EXPECT_EQ(assets.OpenBundles(), std::vector<std::string>{"heroes"});

    // There is no count per resource: unloading through PRB_CH02 closes the bundle for PRB_CH01 as
    // well. Callers must be done with all its resources first.
    EXPECT_EQ(assets.UnloadAssetObject("PRB_CH02"), "heroes");
    EXPECT_TRUE(assets.OpenBundles().empty());
    // A result kept from before the unload still points to its bundle object, but that object no
    // longer yields templates.
    EXPECT_FALSE(first.Asset->isLoaded());
    EXPECT_EQ(first.Asset->LoadTemplate("PRB_CH01"), nullptr);
    EXPECT_EQ(assets.UnloadAssetObject("PRB_CH01"), "");  // not open any more

    const AssetManager::SceneAsset reopened = assets.LoadAssetObject("PRB_CH01");
    ASSERT_TRUE(reopened);
    // Opening again makes a new bundle object, so an old result doesn't come back to life and must
    // be looked up again.
    EXPECT_NE(reopened.Asset, first.Asset);
}

TEST_F(AssetManagerTest, AnUnknownResourceFindsNothingAndUnloadsNothing) {
    // Maps a resource to a bundle the manifest has no entry for. That gives a different error from
    // a resource name that is unknown altogether.
    shelf.AddResource("Stray", "not-listed");
    UseShelf();
    assets.LoadAssetObject("IconManager");
    const AssetManager::SceneAsset missing = assets.LoadAssetObject("PRB_XX99");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.Error.find("no resource \"PRB_XX99\""), std::string::npos) << missing.Error;
    EXPECT_NE(assets.LoadAssetObject("Stray").Error.find("does not list"), std::string::npos);
    EXPECT_EQ(assets.UnloadAssetObject("PRB_XX99"), "");
    // The failed lookups and the failed unload leave the bundle that was already open untouched.
    EXPECT_EQ(assets.OpenBundles(), std::vector<std::string>{"icons"});

    AssetManager fresh(dataPath());  // before any manifest
    EXPECT_FALSE(fresh.LoadAssetObject("IconManager"));
}

TEST_F(AssetManagerTest, AFailedOpenIsTriedAgainByTheNextLookup) {
    UseShelf();
    const fs::path file = Cache("heroes") / shelf.HashOf("heroes");
    const std::string whole = shelf.BytesOf("heroes");
    // A file cut short, or left empty by a power cut soon after its download was written: the open
    // fails and the file leaves the cache, so that the next download fetches the bundle again.
    const std::pair<std::string, std::string> cases[] = {{whole.substr(0, whole.size() / 2), "cut"},
                                                         {"", "no bundle signature"}};
    for (const auto& [damaged, reason] : cases) {
        SCOPED_TRACE(reason);
        Touch(file, damaged);
        // The damaged file has the right name, so the check accepts it. Only the open below reads
        // the content and notices.
        ASSERT_TRUE(assets.CheckAvailableLocalAsset("heroes", {shelf.HashOf("heroes")}));
        const AssetManager::SceneAsset cut = assets.LoadAssetObject("PRB_CH01");
        EXPECT_FALSE(cut);
        EXPECT_NE(cut.Error.find(reason), std::string::npos) << cut.Error;
        EXPECT_TRUE(assets.OpenBundles().empty());
        // Removing the file is what makes recovery possible: left in place, it would pass the name
        // check again and never be fetched anew.
        EXPECT_FALSE(fs::exists(file));
    }

    Touch(file, whole);
    // Putting the whole file back is enough, because the failure was not remembered for the
    // bundle.
    EXPECT_TRUE(assets.LoadAssetObject("PRB_CH02"));
}

TEST_F(AssetManagerTest, LaterOpensCompleteOnANextFrameAndOverlappingOnesShareOne) {
    UseShelf();
    Engine::Task<AssetManager::SceneAsset> first = assets.LoadAssetObjectAsync("PRB_CH01");
    Engine::Task<AssetManager::SceneAsset> second = assets.LoadSceneAsset("PRB_CH02");
    // The bundle is already in the cache, yet the task doesn't complete within the call, so
    // callers must be ready to wait for a frame.
    EXPECT_FALSE(first.IsCompleted());
    RunUntil([&] { return first.IsCompleted() && second.IsCompleted(); }, 3);
    const AssetManager::SceneAsset a = first.Result();
    const AssetManager::SceneAsset b = second.Result();
    ASSERT_TRUE(a);
    // The second request came while the first was still opening the same bundle, and it joins that
    // open instead of starting its own.
    EXPECT_EQ(a.Asset, b.Asset);
    EXPECT_EQ(b.Path, "PRB_CH02");
    EXPECT_EQ(assets.LoadAssetObject("PRB_CH01").Asset, a.Asset);

    Engine::Task<AssetManager::SceneAsset> missing = assets.LoadAssetObjectAsync("Nothing");
    // An unknown resource has nothing to open, so its task is complete at once and carries an
    // empty result instead of an exception.
    ASSERT_TRUE(missing.IsCompleted());
    EXPECT_FALSE(missing.Result());
}

TEST_F(AssetManagerTest, AManifestThatCannotBeReadKeepsTheOneInForce) {
    UseShelf();
    ASSERT_TRUE(assets.LoadAssetObject("PRB_CH01"));
    // Three kinds of bad manifest: none at all, text that isn't JSON, and valid JSON whose bundle
    // name ".." would lead out of the cache.
    for (const std::optional<std::string>& text :
         {std::optional<std::string>{}, std::optional<std::string>{"<html>"},
          std::optional<std::string>{R"({"BundleFiles": {"..": {"Hash": "h"}}})"}}) {
        EXPECT_THROW(assets.ReloadManifest(text), ManifestError);
        ASSERT_NE(assets.downloadManifest(), nullptr);
        EXPECT_TRUE(assets.downloadManifest()->BundleFiles.ContainsKey("heroes"));
    }
    // A new manifest keeps the bundles that are open.
    assets.ReloadManifest(R"({"BundleFiles": {}, "AssetResources": {}})");
    // "heroes" stays open although the new manifest no longer lists it.
    EXPECT_EQ(assets.OpenBundles(), std::vector<std::string>{"heroes"});
}

TEST_F(AssetManagerTest, AProgressCallbackThatThrowsFailsTheDownload) {
    assets.ReloadManifest(R"({"BundleFiles": {}})");
    Engine::Task<void> download =
        assets.Download("https://127.0.0.1:1", [](int, int) { throw std::runtime_error("bar"); });
    // The manifest lists no bundles, so there is nothing to fetch, but progress is still reported
    // within the call. The exception ends up in the task and is not thrown at the caller.
    ASSERT_TRUE(download.IsCompleted());
    EXPECT_TRUE(download.IsFaulted());
}

}  // namespace
}  // namespace Brennic::AssetBundle
