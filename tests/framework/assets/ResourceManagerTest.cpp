/*
 * Checks how bundled and built-in resources are loaded, cached and released in a running world.
 * The fixture fills a shelf with two bundles and calls UseShelf() before a test asks resources()
 * for anything. A template request goes from the resource name to its bundle and leaves its answer
 * in the cache, while scenes and asynchronous loads are tasks that need frames to finish.
 * Unloading works per bundle, so a test that unloads one template must expect its neighbours to go
 * too.
 */
#include "framework/assets/ResourceManager.h"

#include "framework/assets/InternalResourceManager.h"
#include "platform/core/Transform.h"
#include "tests/framework/assets/AssetsTest.h"

namespace Brennic::AssetBundle {
namespace {

using Engine::GameObject;

class ResourceManagerTest : public Testing::AssetsTest {
protected:
    ResourceManagerTest() {
        // The two hero objects share one bundle, which lets a test act on one and watch the other.
        // Their child, Hit, tells a working template from one whose bundle is gone.
        shelf.AddBody("heroes", R"({"objects": [{"name": "PRB_CH01", "children": [{"name": "Hit"}]},
                                                {"name": "PRB_CH02", "children": [{"name": "Hit"}]}]})");
        shelf.AddResource("PRB_CH01", "heroes");
        shelf.AddResource("PRB_CH02", "heroes");
        shelf.AddResource("PRB_GHOST", "heroes");  // listed, but the bundle has no such object
        shelf.AddBody("worldmap", R"({"scenes": [{"path": "s_worldMap", "roots": [{"name": "WorldMap"}]},
                                                 {"path": "s_other", "roots": [{"name": "Other"}]}]})");
        shelf.AddResource("s_worldMap", "worldmap");
        // The third argument sets the path to look for, s_nowhere, which the worldmap body does
        // not hold. s_worldMap is listed without one and is found under its own name.
        shelf.AddResource("s_moved", "worldmap", "s_nowhere");
        UseShelf();
    }
};

TEST_F(ResourceManagerTest, TheFirstManagerStaysAndASecondRemovesItself) {
    ASSERT_NE(ResourceManager::Instance(), nullptr);
    // This cached template marks the first manager: a count of 1 after the second one arrives
    // shows that the survivor kept its cache.
    resources().LoadObject("PRB_CH01");
    GameObject& later = GameObject::Create("Later");
    later.AddComponent<ResourceManager>();
    RunFrames(1);
    EXPECT_EQ(world().FindObjectsOfType<ResourceManager>().size(), 1u);
    EXPECT_EQ(resources().CachedCount(), 1u);
    EXPECT_EQ(resources().gameObject().name(), "[General] Resource Manager");
}

TEST_F(ResourceManagerTest, ATemplateIsLoadedOnceAndServedFromTheCache) {
    Engine::TemplatePtr first = resources().LoadObject("PRB_CH01");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(resources().LoadObject("PRB_CH01"), first);
    EXPECT_EQ(Engine::Instantiate(first).transform().Find("Hit") != nullptr, true);

    EXPECT_EQ(resources().LoadObject("PRB_GHOST"), nullptr);  // cached as none
    // Two entries: the template of PRB_CH01 and the empty answer for PRB_GHOST.
    EXPECT_EQ(resources().CachedCount(), 2u);
    // An unlisted name throws instead of returning null and adds no entry, so the count stays at
    // 2.
    EXPECT_THROW(resources().LoadObject("PRB_NOT_LISTED"), std::runtime_error);
    EXPECT_EQ(resources().CachedCount(), 2u);

    Engine::Task<Engine::TemplatePtr> later = resources().LoadObjectAsync("PRB_CH02");
    EXPECT_FALSE(later.IsCompleted());
    ASSERT_TRUE(RunUntil([&] { return later.IsCompleted(); }, 5));
    const Engine::TemplatePtr loaded = later.Result();
    EXPECT_NE(loaded, nullptr);
    EXPECT_EQ(resources().LoadObject("PRB_CH02"), loaded);

    // A bundle unloaded while a load waits fails that load and leaves the cache without it.
    resources().UnloadObject("PRB_CH02");
    // Unloading PRB_CH02 also dropped PRB_CH01 from the cache, so this load has to wait for the
    // bundle again.
    Engine::Task<Engine::TemplatePtr> cut = resources().LoadObjectAsync("PRB_CH01");
    RunFrames(1);  // the bundle is open now, the object not loaded yet
    ASSERT_FALSE(cut.IsCompleted());
    // The direct load puts a template of the open bundle into the cache, and unloading it closes
    // the bundle beneath the waiting task.
    resources().LoadObject("PRB_CH02");
    resources().UnloadObject("PRB_CH02");
    ASSERT_TRUE(RunUntil([&] { return cut.IsCompleted(); }, 5));
    EXPECT_TRUE(cut.IsFaulted());
    EXPECT_NE(resources().LoadObject("PRB_CH01"), nullptr);
}

TEST_F(ResourceManagerTest, UnloadingATemplateDropsEveryTemplateOfItsBundle) {
    Engine::TemplatePtr a = resources().LoadObject("PRB_CH01");
    Engine::TemplatePtr b = resources().LoadObject("PRB_CH02");
    resources().UnloadObject("PRB_NOT_LOADED");
    EXPECT_EQ(resources().assetManager().OpenBundles(), std::vector<std::string>{"heroes"});

    resources().UnloadObject("PRB_CH01");
    EXPECT_EQ(resources().CachedCount(), 0u);
    EXPECT_TRUE(resources().assetManager().OpenBundles().empty());
    // The old template went with its bundle; a new load gives a working one.
    EXPECT_EQ(Engine::Instantiate(b).transform().childCount(), 0u);
    Engine::TemplatePtr again = resources().LoadObject("PRB_CH02");
    ASSERT_NE(again, b);
    EXPECT_EQ(Engine::Instantiate(again).transform().childCount(), 1u);
}

TEST_F(ResourceManagerTest, ABundleThatCannotBeOpenedFailsTheLoadAndIsTriedAgain) {
    const auto file = dataPath() / "assetBundle" / "heroes" / shelf.HashOf("heroes");
    // Forty bytes are too few for this bundle, so opening it fails with a message that contains
    // "cut".
    std::filesystem::resize_file(file, 40);
    try {
        resources().LoadObject("PRB_CH01");
        ADD_FAILURE() << "loaded from a cut bundle";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cut"), std::string::npos) << e.what();
    }
    // Writing the whole file back is enough for the next load to succeed, which shows that the
    // failure was not cached.
    shelf.WriteCache(dataPath());
    EXPECT_NE(resources().LoadObject("PRB_CH01"), nullptr);
}

TEST_F(ResourceManagerTest, ScenesOfBundlesLoadByTheirPathAndReleaseTheirBundle) {
    Engine::Task<void> load = resources().LoadScene("s_worldMap", Engine::LoadSceneMode::Additive);
    ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }, 5));
    load.Result();
    EXPECT_NE(world().GetSceneByName("s_worldMap"), nullptr);
    EXPECT_NE(world().Find("WorldMap"), nullptr);
    EXPECT_EQ(world().Find("Other"), nullptr);

    // A listed scene whose path is absent from its bundle ends its task normally but loads
    // nothing, unlike s_missing below, which is not listed and faults.
    Engine::Task<void> nowhere = resources().LoadScene("s_moved", Engine::LoadSceneMode::Additive);
    ASSERT_TRUE(RunUntil([&] { return nowhere.IsCompleted(); }, 5));
    EXPECT_FALSE(nowhere.IsFaulted());
    EXPECT_EQ(world().GetSceneByName("s_nowhere"), nullptr);

    Engine::Task<void> missing = resources().LoadScene("s_missing", Engine::LoadSceneMode::Additive);
    ASSERT_TRUE(RunUntil([&] { return missing.IsCompleted(); }, 5));
    EXPECT_TRUE(missing.IsFaulted());

    // The scene is unloaded first and its bundle released after it; the bundle is closed once the
    // release task and one more frame have run.
    world().UnloadSceneAsync("s_worldMap");
    Engine::Task<void> release = resources().UnloadGroupScene("s_worldMap");
    ASSERT_TRUE(RunUntil([&] { return release.IsCompleted(); }, 5));
    RunFrames(1);
    EXPECT_TRUE(resources().assetManager().OpenBundles().empty());
    EXPECT_FALSE(world().HasScene("s_worldMap"));
    EXPECT_EQ(world().GetSceneByName("s_worldMap"), nullptr);
}

// A built-in resource is loaded once, and its first load answers every later kind.
struct Probe : Engine::Component {};
struct Other : Engine::Component {};

TEST_F(ResourceManagerTest, BuiltInResourcesLoadOnceWhateverKindIsAskedLater) {
    using Utils::InternalResourceManager;
    world().resources().AddTemplate(
        "Setting/Probe", Engine::MakeTemplate("Probe", [](GameObject& root) { root.AddComponent<Probe>(); }));
    Probe* probe = InternalResourceManager::Load<Probe>("Setting/Probe");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(InternalResourceManager::Load<Probe>("Setting/Probe"), probe);
    EXPECT_EQ(InternalResourceManager::Load<Other>("Setting/Probe"), nullptr);
    EXPECT_NE(InternalResourceManager::Load<Engine::Template>("Setting/Probe"), nullptr);

    // A miss is a first load too, so the template registered next comes too late for this path.
    EXPECT_EQ(InternalResourceManager::Load<Probe>("Setting/Missing"), nullptr);
    world().resources().AddTemplate("Setting/Missing", Engine::MakeTemplate("Late", [](GameObject& root) {
                                        root.AddComponent<Probe>();
                                    }));
    EXPECT_EQ(InternalResourceManager::Load<Probe>("Setting/Missing"), nullptr);  // never reloaded

    EXPECT_NE(InternalResourceManager::LoadAssetBundleResource("PRB_CH01"), nullptr);
}

}  // namespace
}  // namespace Brennic::AssetBundle
