/*
 * Starts a small world with the resource, pool and effect managers running, and builds hero and
 * part bundles for asset tests. Tests first add what they need to the shelf and then call UseShelf
 * to make it loadable.
 */
#include "tests/framework/assets/AssetsTest.h"

#include "framework/assets/HeroModelKinds.h"
#include "framework/effects/EffectManager.h"
#include "framework/pools/PoolManager.h"

namespace Brennic::AssetBundle::Testing {

AssetsTest::AssetsTest() {
    // Kinds and startup hooks are registered before Boot, so they are in place when the world
    // starts.
    world().RegisterScene("s_empty", [] {});
    External::Effect::EffectManager::RegisterResources(world());
    Game::View::RegisterHeroModelKinds(world());
    ResourceManager::AddStartupHook(world());
    External::PoolManager::AddStartupHook(world());
    External::Effect::EffectManager::AddStartupHook(world());
    world().Boot("s_empty");
    RunFrames(1);
}

// Bundles added after this call are in neither the cache nor the manifest until it is called
// again.
void AssetsTest::UseShelf() {
    shelf.WriteCache(dataPath());
    resources().ReloadManifest(shelf.ManifestJson());
}

// For "CB01" the bundle "heroes/CB01" holds PRB_CB01, FX_CB01 and PJ_CB01. Just the model is
// registered as a resource; the effect and projectile are reached through its attack
// configuration.
void AssetsTest::AddHero(const std::string& id) {
    const std::string model = "PRB_" + id;
    shelf.AddBody("heroes/" + id, R"({"objects": [
        {"name": ")" + model + R"(", "components": [{"type": "Character3DModel",
            "CurrentNormalAttackConfig": {"HitFxGroups": [{"ProjectileConfigs": [
                {"ProjectilePrefab": "PJ_)" +
                                      id + R"(", "ParticlePlay": {"ParticlePrefab": "FX_)" + id +
                                      R"("}}]}]}}]},
        {"name": "FX_)" + id + R"(", "components": [{"type": "EffectObject"}]},
        {"name": "PJ_)" + id + R"("}]})");
    shelf.AddResource(model, "heroes/" + id);
}

// A Character3DModel refers to its effect through the bounce configuration, another kind becomes a
// bare component, and an empty kind adds none. The FX_ object is in the bundle in all three cases.
void AssetsTest::AddPart(const std::string& id, const std::string& kind) {
    std::string components;
    if (kind == "Character3DModel") {
        components = R"({"type": "Character3DModel", "CurrentSkillViewConfig": {"BounceConfig":
            {"ParticlePlay": {"ParticlePrefab": "FX_)" +
                     id + R"("}}}})";
    } else if (!kind.empty()) {
        components = R"({"type": ")" + kind + R"("})";
    }
    shelf.AddBody("parts/" + id, R"({"objects": [{"name": ")" + id + R"(", "components": [)" + components +
                                     R"(]}, {"name": "FX_)" + id +
                                     R"(", "components": [{"type": "EffectObject"}]}]})");
    shelf.AddResource(id, "parts/" + id);
}

}  // namespace Brennic::AssetBundle::Testing
