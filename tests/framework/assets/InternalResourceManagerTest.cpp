/*
 * Checks the use counts that decide how long hero and main-character part bundles stay loaded. A
 * load raises the count of an id and an UnRef lowers it, but an entry at zero stays until a load
 * of a new id pushes the table over its limit, or a clear is called. Such a sweep drops the unused
 * entries together with their bundles and, for heroes and weapons, their pools. The counts are
 * static tables shared by all callers, so the order of loads and releases within a test matters.
 */
#include "framework/assets/InternalResourceManager.h"

#include "framework/assets/AnimatorData.h"
#include "framework/assets/Character3DModel.h"
#include "framework/assets/TattooTexture.h"
#include "framework/assets/Weapon3DModel.h"
#include "framework/effects/EffectManager.h"
#include "framework/pools/PoolManager.h"
#include "tests/framework/assets/AssetsTest.h"

namespace Brennic::Utils {
namespace {

using Game::View::Character3DModel;

// Starting at 100 keeps the ids at one length: Hero(3) is "H103" and Hero(25) is "H125".
std::string Hero(int i) {
    return "H" + std::to_string(100 + i);
}

// Fills the shelf with more heroes and parts than either table keeps unused, so that tests can
// push both over their limits.
class InternalResourceManagerTest : public AssetBundle::Testing::AssetsTest {
protected:
    InternalResourceManagerTest() {
        for (int i = 0; i < 30; ++i)
            AddHero(Hero(i));
        // The base model is a bare component without attack configurations, in a bundle outside
        // the hero and part naming.
        shelf.AddBody("base",
                      R"({"objects": [{"name": "PRB_base", "components": [{"type": "Character3DModel"}]}]})");
        shelf.AddResource("PRB_base", "base");
        AddPart("PRB_M_W0101", "Character3DModel");
        AddPart("PRB_F_W0201", "Weapon3DModel");
        AddPart("PRB_M_HR01");
        AddPart("PRB_TT01", "TattooTexture");
        AddPart("PRB_M_anim_W01", "AnimatorData");
        for (int i = 0; i < 8; ++i)
            AddPart("PRB_M_F0" + std::to_string(i));
        UseShelf();
    }
    // An absent entry is reported as -1000, because 0 and even -1 are real counts that a present
    // entry can have.
    static int Count(const std::string& id) {
        const int* count = InternalResourceManager::FollowerUsing().Find(id);
        return count ? *count : -1000;
    }
    static int PartCount(const std::string& id) {
        const int* count = InternalResourceManager::MainCharPartUsing().Find(id);
        return count ? *count : -1000;
    }
    // The hero model's effect (its projectile's impact) and whether its pool is there.
    bool EffectPooled(const std::string& hero) {
        // The load and the release cancel out, so the count is the same afterwards. The model can
        // still be read after the release, since reaching zero alone does not unload it. Use it
        // only for a loaded hero: loading a new one could start a sweep.
        Character3DModel* model = InternalResourceManager::LoadFollower(hero);
        InternalResourceManager::UnRefFollower(hero);
        const auto& stage = model->CurrentNormalAttackConfig->HitFxGroups.at(0).ProjectileConfigs.at(0);
        return External::PoolManager::Instance()->HasPool(stage.ParticlePlay.ParticlePrefab);
    }
    // Fills the pools of the hero's impact effect and projectile with five objects each and then
    // gives back its own use.
    void PoolEffectsOf(const std::string& hero) {
        Character3DModel* model = InternalResourceManager::LoadFollower(hero);
        const auto& stage = model->CurrentNormalAttackConfig->HitFxGroups.at(0).ProjectileConfigs.at(0);
        External::Effect::EffectManager::Instance()->Cached(stage.ParticlePlay.ParticlePrefab, 5);
        External::PoolManager::Instance()->Cached<Engine::GameObject>(stage.ProjectilePrefab, 5);
        InternalResourceManager::UnRefFollower(hero);
    }
};

// The limit does not refuse a load: with all twenty heroes in use the sweep finds nothing to drop,
// and the table grows to 21.
TEST_F(InternalResourceManagerTest, TwentyHeroesStayAndATwentyFirstInUseReleasesNothing) {
    for (int i = 0; i < 20; ++i)
        ASSERT_NE(InternalResourceManager::LoadFollower(Hero(i)), nullptr);
    EXPECT_EQ(InternalResourceManager::FollowerUsing().Count(), 20u);
    EXPECT_EQ(resources().assetManager().OpenBundles().size(), 20u);
    InternalResourceManager::LoadFollower(Hero(20));
    EXPECT_EQ(InternalResourceManager::FollowerUsing().Count(), 21u);
    EXPECT_EQ(resources().assetManager().OpenBundles().size(), 21u);
}

// A sweep takes all heroes at zero at once, not just enough of them to get back to the limit.
TEST_F(InternalResourceManagerTest, AnOverflowReleasesEveryUnusedHeroWithItsPools) {
    for (int i = 0; i < 20; ++i)
        InternalResourceManager::LoadFollower(Hero(i));
    PoolEffectsOf(Hero(3));
    ASSERT_TRUE(EffectPooled(Hero(3)));
    // This second load raises H103 to 2, which is why it appears twice in the releases below. The
    // Ref turns false once the prototype is destroyed.
    Engine::Ref<Character3DModel> released(InternalResourceManager::LoadFollower(Hero(3)));
    for (int i : {1, 3, 3, 5, 7, 9})
        InternalResourceManager::UnRefFollower(Hero(i));  // 3 was counted twice: it reaches 0 too
    InternalResourceManager::LoadFollower(Hero(0));       // a second user of a loaded hero: no run
    EXPECT_EQ(InternalResourceManager::FollowerUsing().Count(), 20u);
    EXPECT_EQ(Count(Hero(0)), 2);

    // H125 makes 21 entries; the five at zero (H101, H103, H105, H107, H109) go, which leaves 16.
    InternalResourceManager::LoadFollower(Hero(25));
    EXPECT_EQ(InternalResourceManager::FollowerUsing().Count(), 16u);
    for (int i : {1, 3, 5, 7, 9})
        EXPECT_EQ(Count(Hero(i)), -1000) << Hero(i);
    EXPECT_EQ(Count(Hero(25)), 1);
    EXPECT_EQ(resources().assetManager().OpenBundles().size(), 16u);
    // Destruction takes effect with the frame, so the prototype and the pooled objects are checked
    // after one has run.
    RunFrames(1);
    EXPECT_FALSE(released);  // its prototype went with the sweep
    EXPECT_EQ(External::PoolManager::Instance()->transform().childCount(), 0u);  // the pools went with it
}

// Releasing an empty or unknown id must not create an entry, or the tables would fill with ids
// that were never loaded.
TEST_F(InternalResourceManagerTest, CountsGoBelowZeroOnlyPastAForcedStop) {
    InternalResourceManager::LoadFollower(Hero(0));
    InternalResourceManager::LoadFollower(Hero(0));
    InternalResourceManager::UnRefFollower(Hero(0));
    EXPECT_EQ(Count(Hero(0)), 1);
    InternalResourceManager::UnRefFollower("");
    InternalResourceManager::UnRefFollower("NEVER");
    EXPECT_EQ(Count("NEVER"), -1000);

    InternalResourceManager::LoadMainCharResource<Engine::Template>("PRB_M_HR01");
    // Sets the counts of both tables to zero but keeps the entries, so owners that release later
    // still find theirs and take it below zero.
    InternalResourceManager::ForceStop();
    EXPECT_EQ(Count(Hero(0)), 0);
    EXPECT_EQ(PartCount("PRB_M_HR01"), 0);
    InternalResourceManager::UnRefFollower(Hero(0));
    EXPECT_EQ(Count(Hero(0)), -1);
    // The entry stands at -1 here, so the clear has to take everything at or below zero, not only
    // exact zeros.
    InternalResourceManager::ClearCachedUnusedFollower();
    EXPECT_EQ(Count(Hero(0)), -1000);
}

TEST_F(InternalResourceManagerTest, TheBaseModelIsNeverCounted) {
    Character3DModel* base = InternalResourceManager::LoadMainCharacterBase();
    ASSERT_NE(base, nullptr);
    // The second call gives the same component, not a new copy.
    EXPECT_EQ(InternalResourceManager::LoadMainCharacterBase(), base);
    EXPECT_TRUE(InternalResourceManager::FollowerUsing().Empty());
    EXPECT_TRUE(InternalResourceManager::MainCharPartUsing().Empty());
}

TEST_F(InternalResourceManagerTest, PartsComeAsTemplatesOrTheirComponents) {
    // Asking for a Template gives the whole part; asking for a component type gives that component
    // of the part's template.
    EXPECT_NE(InternalResourceManager::LoadMainCharResource<Engine::Template>("PRB_M_HR01"), nullptr);
    EXPECT_NE(InternalResourceManager::LoadMainCharResource<Game::View::Weapon3DModel>("PRB_F_W0201"),
              nullptr);
    EXPECT_NE(InternalResourceManager::LoadMainCharResource<Game::View::TattooTexture>("PRB_TT01"), nullptr);
    EXPECT_NE(InternalResourceManager::LoadMainCharResource<Game::View::AnimatorData>("PRB_M_anim_W01"),
              nullptr);
    // A part without the kind asked for is none, and counts nothing.
    EXPECT_EQ(InternalResourceManager::LoadMainCharResource<Game::View::TattooTexture>("PRB_M_F00"), nullptr);
    EXPECT_EQ(PartCount("PRB_M_F00"), -1000);
    // The hair, the weapon, the tattoo and the animator data are counted; the failed request for
    // PRB_M_F00 is not.
    EXPECT_EQ(InternalResourceManager::MainCharPartUsing().Count(), 4u);
}

TEST_F(InternalResourceManagerTest, ReleasedPartsEmptyPoolsOnlyForWeapons) {
    // Fetches the part's effect straight from its open bundle through the asset manager, so the
    // part's use count is not touched.
    auto pooled = [](const std::string& part) {
        Engine::TemplatePtr effect = AssetBundle::ResourceManager::Instance()
                                         ->assetManager()
                                         .LoadAssetObject(part)
                                         .Asset->LoadTemplate("FX_" + part);
        return effect;
    };
    Engine::TemplatePtr weaponFx = pooled("PRB_M_W0101");
    Engine::TemplatePtr hairFx = pooled("PRB_M_HR01");
    External::Effect::EffectManager::Instance()->Cached(weaponFx, 2);
    External::Effect::EffectManager::Instance()->Cached(hairFx, 2);
    // Both parts are loaded and released once, which leaves them in the table at zero, ready for
    // the next sweep.
    for (const char* part : {"PRB_M_W0101", "PRB_M_HR01"}) {
        InternalResourceManager::LoadMainCharResource<Engine::Template>(part);
        InternalResourceManager::UnRefMainCharResource(part);
    }
    for (int i = 0; i < 5; ++i)
        InternalResourceManager::LoadMainCharResource<Engine::Template>("PRB_M_F0" + std::to_string(i));
    EXPECT_EQ(InternalResourceManager::MainCharPartUsing().Count(), 7u);  // seven parts: no run yet
    EXPECT_EQ(PartCount("PRB_M_W0101"), 0);
    // The eighth part starts the sweep: the two unused ones go and six remain. Only the pool of
    // the weapon's effect goes too; the hair's stays although its part was dropped.
    InternalResourceManager::LoadMainCharResource<Engine::Template>("PRB_M_F05");
    EXPECT_EQ(InternalResourceManager::MainCharPartUsing().Count(), 6u);
    EXPECT_EQ(PartCount("PRB_M_W0101"), -1000);
    EXPECT_EQ(PartCount("PRB_M_HR01"), -1000);
    EXPECT_FALSE(External::PoolManager::Instance()->HasPool(weaponFx));
    EXPECT_TRUE(External::PoolManager::Instance()->HasPool(hairFx));
}

TEST_F(InternalResourceManagerTest, AFailedLoadCountsNothing) {
    EXPECT_THROW(InternalResourceManager::LoadFollower("NOPE"), std::runtime_error);
    EXPECT_EQ(Count("NOPE"), -1000);
    InternalResourceManager::LoadFollower(Hero(1));
    // Cutting the cached file to 10 bytes makes opening the bundle fail although its name still
    // matches the manifest.
    std::filesystem::resize_file(
        dataPath() / "assetBundle" / "heroes" / Hero(2) / shelf.HashOf("heroes/" + Hero(2)), 10);
    EXPECT_THROW(InternalResourceManager::LoadFollower(Hero(2)), std::runtime_error);
    EXPECT_EQ(Count(Hero(2)), -1000);
    EXPECT_THROW(InternalResourceManager::LoadMainCharResource<Engine::Template>("PRB_NOPE"),
                 std::runtime_error);
    EXPECT_EQ(PartCount("PRB_NOPE"), -1000);
    // The failed loads around it must not have changed the count of a hero that was loaded
    // properly.
    EXPECT_EQ(Count(Hero(1)), 1);

    // An entry already there gets its count back, not removed.
    InternalResourceManager::ForceStop();
    // The order matters: the cache is written whole again, H101 is unloaded so that the next load
    // has to go back to its file, and only then is that file cut. Writing the cache last would
    // repair it.
    shelf.WriteCache(dataPath());
    resources().UnloadObject("PRB_" + Hero(1));
    std::filesystem::resize_file(
        dataPath() / "assetBundle" / "heroes" / Hero(1) / shelf.HashOf("heroes/" + Hero(1)), 10);
    EXPECT_THROW(InternalResourceManager::LoadFollower(Hero(1)), std::runtime_error);
    // ForceStop left the entry at 0; the failed load may raise it only for the time of the
    // attempt.
    EXPECT_EQ(Count(Hero(1)), 0);
}

TEST_F(InternalResourceManagerTest, ALaterHeroLoadCountsAndLoadsOnALaterFrame) {
    Engine::Task<Character3DModel*> load = InternalResourceManager::LoadFollowerAsync(Hero(4));
    // The hero is counted at the call, before it is loaded, so a sweep in between does not see it
    // as unused.
    EXPECT_EQ(Count(Hero(4)), 1);
    ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }, 5));
    EXPECT_NE(load.Result(), nullptr);
    Engine::Task<Character3DModel*> missing = InternalResourceManager::LoadFollowerAsync("NOPE");
    // An unknown id fails within the call itself, and the count taken for it is undone by then.
    EXPECT_TRUE(missing.IsCompleted());
    EXPECT_TRUE(missing.IsFaulted());
    EXPECT_EQ(Count("NOPE"), -1000);
}

}  // namespace
}  // namespace Brennic::Utils
